#include "battle_ui/BuyDinoButton.h"

#include <string>

#include "battle_ui/HudIcons.h"
#include "battle_ui/PopAnimation.h"
#include "battle_ui/TutorialArrowController.h"
#include "config/DinoUnitConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fern {

bool BuyDinoButton::IsReady() const {
    return model.dinoConfig && !model.isMaxAppleLocked && model.coolDownFill >= 1.f && model.appleFill >= 1.f;
}

bool BuyDinoButton::IsInteractable() const { return view.button && view.button->interactable; }

void BuyDinoButton::UpdateModel(Model newModel, bool animate) {
    model = std::move(newModel);
    // A model may arrive before the builder wired the view.
    if (IsActiveAndEnabled()) Listen(true);
    bool ready = IsReady();
    if (animate && hasDrawn && ready && !wasReady && view.animation) view.animation->Play();
    wasReady = ready;
    hasDrawn = true;

    if (view.appleCountText)
        view.appleCountText->SetText(model.dinoConfig ? std::to_string(model.dinoConfig->appleCost) : std::string());
    if (view.iconImage && model.dinoConfig)
        view.iconImage->sprite = HudIcons::OrMissing(model.dinoConfig->GetPossiblySkinnedIcon(model.dinoSaveData));
    if (view.button) view.button->SetInteractable(ready);

    if (view.fillImage) view.fillImage->SetFillAmount(1.f - model.coolDownFill);
    if (view.appleIcon) view.appleIcon->SetActive(!model.isMaxAppleLocked);
    if (view.appleCountText) view.appleCountText->gameObject().SetActive(!model.isMaxAppleLocked);
    if (view.gateLockIcon) view.gateLockIcon->SetActive(model.isMaxAppleLocked);
    if (view.appleFillImage) view.appleFillImage->SetFillAmount(model.isMaxAppleLocked ? 1.f : 1.f - model.appleFill);

    if (view.iconImage && view.button)
        view.iconImage->color = ready ? view.button->colors.normalColor : view.button->colors.disabledColor;
    if (view.tutorialArrow && view.tutorialArrow->IsShown() != model.showHintArrow)
        view.tutorialArrow->Show(model.showHintArrow, true);
    if (view.fireSkillIcon)
        view.fireSkillIcon->SetActive(model.dinoConfig && model.dinoConfig->attack.fireDamageMultiplier > 1.f);
}

void BuyDinoButton::OnEnable() { Listen(true); }
void BuyDinoButton::OnDisable() { Listen(false); }

void BuyDinoButton::Listen(bool listen) {
    if (!view.button || listen == isListening) return;
    isListening = listen;
    if (listen)
        view.button->onClick.Add([this] { OnClick(); }, this);
    else
        view.button->onClick.Remove(this);
}

void BuyDinoButton::OnClick() {
    // The button is interactable only while ready; a press from code must not skip that.
    if (IsReady()) onBuyDino.Invoke(*this);
}

} // namespace fern
