#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {

/// The ears of the scene, usually on the camera: 3D sources are attenuated and panned by their
/// offset from the listener's world position. While several listeners are enabled the one
/// enabled first is used; without any, the world origin listens.
class AudioListener : public Component {
public:
    FERN_COMPONENT(AudioListener, Component)

    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The listener in use, or nullptr.
    static AudioListener* Active();
};

} // namespace fern::engine
