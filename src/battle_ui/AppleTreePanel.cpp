#include "battle_ui/AppleTreePanel.h"

#include <algorithm>
#include "services/localization/LocalizedText.h"
#include <cmath>
#include <string>

#include "battle/IngameEvents.h"
#include "battle_ui/PopAnimation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fern {

namespace {

// Rounding up gives at least one step for a positive dt: from 10 towards 100 with dt 0.016 the
// step is 10.8, shown as 11. The minimum stops at the target and also makes a lower target apply
// at once.
int CountTowards(int shown, int target, float dt) {
    float step = static_cast<float>(shown) + AppleTreePanel::kCountUpSpeed * dt;
    return static_cast<int>(std::ceil(std::min(step, static_cast<float>(target))));
}

} // namespace

void AppleTreePanel::UpdateModel(const Model& newModel, bool animated) {
    if (animated && countPop && newModel.currentAppleCount != model.currentAppleCount) countPop->Play();
    model = newModel;
    if (IsActiveAndEnabled()) Listen(true);
    if (!animated) {
        animatedAppleCount = model.currentAppleCount;
        animatedAppleLimit = model.appleLimit;
    }
    if (levelText) LocalizedText::Attach(*levelText, "hud", "apple-tree.level").SetArguments({std::to_string(model.level)});
    if (upgradeCostText) {
        bool hasCost = model.upgradeCost > 0;
        upgradeCostText->SetText(hasCost ? std::to_string(model.upgradeCost) : std::string());
        engine::Transform* parent = upgradeCostText->transform().parent();
        (parent ? parent->gameObject() : upgradeCostText->gameObject()).SetActive(hasCost);
    }
    if (upgradeButton) upgradeButton->SetInteractable(model.isUpgradeAvailable);
    if (buttonIcon && upgradeButton)
        buttonIcon->color =
            model.isUpgradeAvailable ? upgradeButton->colors.normalColor : upgradeButton->colors.disabledColor;
    ShowNumbers();
}

void AppleTreePanel::Advance(float dt) {
    animatedAppleLimit = CountTowards(animatedAppleLimit, model.appleLimit, dt);
    animatedAppleCount = CountTowards(animatedAppleCount, model.currentAppleCount, dt);
    ShowNumbers();
}

void AppleTreePanel::ShowNumbers() {
    if (currentAppleCountText) currentAppleCountText->SetText(std::to_string(animatedAppleCount));
    if (maxAppleCountText) maxAppleCountText->SetText('/' + std::to_string(animatedAppleLimit));
}

void AppleTreePanel::Update() { Advance(engine::Time::deltaTime()); }

void AppleTreePanel::PlayApplePopAnimation() {
    if (animation) animation->SetTrigger("Apple Icon Pop");
    if (applePop) applePop->Play();
}

void AppleTreePanel::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void AppleTreePanel::OnUpgradeButton() {
    // Checked again because this method is public and can be called without the button.
    if (model.isUpgradeAvailable) IngameEvents::UpgradeAppleTree(false);
}

void AppleTreePanel::OnEnable() { Listen(true); }
void AppleTreePanel::OnDisable() { Listen(false); }

void AppleTreePanel::Listen(bool listen) {
    // The flag keeps the handler from being added twice. Without a button it stays false, so a
    // later UpdateModel can still attach.
    if (!upgradeButton || listen == isListening) return;
    isListening = listen;
    if (listen)
        upgradeButton->onClick.Add([this] { OnUpgradeButton(); }, this);
    else
        upgradeButton->onClick.Remove(this);
}

} // namespace fern
