#pragma once
#include "app/utils/BasicTimer.h"
#include "engine/core/Component.h"

namespace fern::engine {
class Animator;
}

namespace fern {

/// The warning that the egg is being hit out of view; it hides itself after its timer.
class EggInDangerNotifier : public engine::Component {
public:
    /// Optional: bool "eggTakesDamage".
    engine::Animator* animation = nullptr;
    BasicTimer fadeOutTimer;
    bool isShown = false;

    void Show(bool isShown);
    void Update() override;
};

} // namespace fern
