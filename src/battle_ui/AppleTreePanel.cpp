#include "battle_ui/AppleTreePanel.h"

#include "battle/IngameEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace fern {

void AppleTreePanel::UpdateModel(const Model& newModel, bool) { model = newModel; }

void AppleTreePanel::PlayApplePopAnimation() {
    if (animation) animation->SetTrigger("Apple Icon Pop");
}

void AppleTreePanel::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void AppleTreePanel::OnUpgradeButton() {
    if (model.isUpgradeAvailable) IngameEvents::UpgradeAppleTree(false);
}

} // namespace fern
