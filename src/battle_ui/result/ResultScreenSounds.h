#pragma once
#include "config/AudioConfig.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern {

/// The result screen's sounds, authored in the template ui/result/result-sounds.json so that
/// they name the game's sound configs.
class ResultScreenSounds : public engine::Component {
public:
    /// A star filling up.
    engine::Ref<SfxConfig> starSound;
    /// The chests opening.
    engine::Ref<SfxConfig> chestOpenSound;
    /// A reward card showing.
    engine::Ref<SfxConfig> cardSound;
    FERN_COMPONENT(ResultScreenSounds, engine::Component, starSound, chestOpenSound, cardSound)
};

} // namespace fern
