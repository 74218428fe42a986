#pragma once
#include <optional>

#include "engine/core/Vector.h"

namespace fern {

struct AudioConfig;

/// Plays the battle's sound descriptions on the audio bus.
struct BattleSounds {
    /// Clip: the plain clip; Sfx: the effect config when set; Muted: nothing.
    static void Play(const AudioConfig& sound, std::optional<engine::Vector3> location = std::nullopt);
};

} // namespace fern
