#include "engine/ui/windows/MainWindowController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace fern::engine {

void MainWindowController::Awake() {
    if (!stateMachine) stateMachine = GetComponent<Animator>();
}

void MainWindowController::Open(bool withTitle) {
    gameObject().SetActive(true);
    if (stateMachine) stateMachine->SetTrigger(withTitle ? "Open" : "OpenNoTitle");
}

void MainWindowController::HideTitle(bool) {
    if (stateMachine) stateMachine->SetTrigger("TitleOut");
}

void MainWindowController::Reset() {
    gameObject().SetActive(false);
    // Our animators keep their state while disabled: Rebind is what starts them afresh.
    if (stateMachine) stateMachine->Rebind();
}

} // namespace fern::engine
