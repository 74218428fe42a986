#include "worldmap/PlayerResourcesPanel.h"

#include <string>

#include "battle_ui/ButtonController.h"
#include "common/time/TimeService.h"
#include "common/utils/TollekComponentExtensions.h"
#include "config/ShopConfig.h"
#include "battle_ui/TutorialArrowController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "worldmap/SlidingPanel.h"

namespace fern {

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void ShowButton(ButtonController* button, bool show, std::function<void()> onClick) {
    if (!button) return;
    SetActive(&button->gameObject(), show);
    ButtonController::Model model = button->model;
    model.onClick = std::move(onClick);
    button->UpdateModel(std::move(model));
}

void Write(engine::Text* text, int value) {
    if (text) text->SetText(std::to_string(value));
}

} // namespace

void PlayerResourcesPanel::UpdateModel(Model newModel, bool) {
    model = std::move(newModel);
    if (!hasShownValues) {
        // The first model is shown as it is; later ones are counted towards.
        coinsAnimated = model.coins;
        diamondsAnimated = model.diamonds;
        starsAnimated = model.stars;
        energyAnimated = model.energy;
        hasShownValues = true;
    }
    WriteStars();
    Write(view.energyText, energyAnimated);
    Write(view.diamondsText, diamondsAnimated);
    Write(view.coinsText, coinsAnimated);
    const bool shop = model.isShopUnlocked;
    engine::Ref<ShopGroupConfig> coins = config.coinsShopGroup;
    engine::Ref<ShopGroupConfig> diamonds = config.diamondsShopGroup;
    ShowButton(view.coinsButton, shop, [coins] { MetagameEvents::ShowShopWindow(coins, false); });
    ShowButton(view.diamondsButton, shop, [diamonds] { MetagameEvents::ShowShopWindow(diamonds, false); });
    ShowButton(view.energyButton, shop, [] { MetagameEvents::ShowOutOfEnergyWindow(); });
    UpdateEnergyTimer();
    if (view.starPanelTutorialArrow && view.starPanelTutorialArrow->IsShown() != model.showStarPanelTutorialHighlight)
        view.starPanelTutorialArrow->Show(model.showStarPanelTutorialHighlight, true);
}

void PlayerResourcesPanel::WriteStars() {
    if (view.starsText) view.starsText->SetText(std::to_string(starsAnimated) + " / " + std::to_string(model.starsRequired));
}

void PlayerResourcesPanel::UpdateEnergyTimer() {
    const bool show = model.energyRefreshTime.has_value() && model.timeService;
    SetActive(view.energyTimer ? view.energyTimer : view.energyTimeText ? &view.energyTimeText->gameObject() : nullptr, show);
    if (show && view.energyTimeText) view.energyTimeText->SetText(model.timeService->HumanTimeMinutesSecondsRemaining(*model.energyRefreshTime));
}

void PlayerResourcesPanel::Update() {
    using Ext = TollekComponentExtensions;
    Ext::AnimateNumber(coinsAnimated, model.coins, kCountSpeed, [this](int v) { Write(view.coinsText, v); });
    Ext::AnimateNumber(diamondsAnimated, model.diamonds, kCountSpeed, [this](int v) { Write(view.diamondsText, v); });
    Ext::AnimateNumber(energyAnimated, model.energy, kCountSpeed, [this](int v) { Write(view.energyText, v); });
    Ext::AnimateNumber(starsAnimated, model.stars, kCountSpeed, [this](int) { WriteStars(); });
    UpdateEnergyTimer();
}

bool PlayerResourcesPanel::IsShown() const { return !view.slider || view.slider->IsShown(); }

void PlayerResourcesPanel::Show(bool show, bool animated) {
    engine::Log::Info("PlayerResourcesPanel show = " + std::string(show ? "True" : "False") +
                      " (isShown = " + std::string(IsShown() ? "True" : "False") + ")");
    if (view.slider) view.slider->Show(show, animated);
}

void PlayerResourcesPanel::PushShow(bool show, bool animated) {
    isShownPrevious = IsShown();
    Show(show, animated);
}

void PlayerResourcesPanel::PopShow(bool animated) { Show(isShownPrevious, animated); }

} // namespace fern
