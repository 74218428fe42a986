#pragma once
#include <optional>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace fern {

class SfxConfig;

/// Plays the sounds that animation events ask for (a swing, a footstep) through the audio bus.
/// With isSpatialSound they are heard from where the object is; otherwise everywhere alike.
class AnimationAudioEventListener : public engine::Component {
public:
    bool isSpatialSound = false;
    FERN_COMPONENT(AnimationAudioEventListener, engine::Component, isSpatialSound)

    void PlayClip(const engine::AudioRef& clip);
    void PlaySfx(const SfxConfig* sfx);

private:
    std::optional<engine::Vector3> Location() const;
};

} // namespace fern
