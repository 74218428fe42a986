#pragma once
#include "common/utils/BasicTimer.h"
#include "engine/core/Component.h"

namespace fern::engine {
class Animator;
class CanvasGroup;
class GameObject;
} // namespace fern::engine

namespace fern {

/// The warning that the egg is being hit out of view; it pulses while shown and hides itself
/// when its timer runs out. Each new hit restarts the timer.
class EggInDangerNotifier : public engine::Component {
public:
    /// Optional: bool "eggTakesDamage".
    engine::Animator* animation = nullptr;
    /// The warning's picture, shown while the warning is on; it pulses through its group.
    engine::GameObject* warning = nullptr;
    engine::CanvasGroup* pulseGroup = nullptr;
    BasicTimer fadeOutTimer;
    bool isShown = false;

    void Show(bool isShown);
    void Update() override;

private:
    float pulseTime = 0.f;
};

} // namespace fern
