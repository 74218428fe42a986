#pragma once
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/ui/windows/WindowController.h"

namespace fern::engine {

/// Placed on a window animator's play-in state (windowState Open) and play-out state
/// (windowState Closed): tells the window on the animated object when the animation starts and,
/// once per entry into the state, when one full play of its clip is over (normalized time
/// strictly past 1).
class WindowAnimationBehaviour : public StateMachineBehaviour {
public:
    WindowController::WindowState windowState = WindowController::WindowState::Open;
    FERN_STATE_BEHAVIOUR(WindowAnimationBehaviour, StateMachineBehaviour, windowState)

    /// The window found on the animated object when the state was entered (none: ignored).
    WindowController* controller = nullptr;
    bool isAnimationFinished = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace fern::engine
