#include "battle_ui/BuyDinosPanel.h"

#include <algorithm>
#include <utility>

#include "battle/IngameEvents.h"
#include "battle_ui/BuyDinoButton.h"
#include "battle_ui/TutorialArrowController.h"
#include "config/DinoUnitConfig.h"
#include "config/HintsConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fern {

// Picks the dearest dino within the limit first and tests the stock afterwards, with no fallback
// to a cheaper one. With a limit of 30, costs of 10, 20 and 40 and a buffer of 5, the 40 is
// skipped and the 20 is hinted once 25 apples are there.
engine::Ref<DinoUnitConfig> BuyDinosPanel::HintDino() const {
    if (!model.hintsConfig) return nullptr;
    engine::Ref<DinoUnitConfig> best;
    for (const auto& dino : model.dinos) {
        if (!dino || static_cast<float>(dino->appleCost) > model.maxAvailableApples) continue;
        if (!best || dino->appleCost > best->appleCost) best = dino;  // ties: the earlier one
    }
    if (best && model.availableApples >= static_cast<float>(best->appleCost + model.hintsConfig->extraAppleBuffer))
        return best;
    return nullptr;
}

void BuyDinosPanel::UpdateModel(const Model& newModel, bool animated) {
    // The apple tree refreshes the panel with its own model every frame.
    if (&newModel != &model) model = newModel;
    if (IsActiveAndEnabled()) Subscribe(true);
    engine::Ref<DinoUnitConfig> hintDino = HintDino();
    std::size_t shown = std::min(model.dinos.size(), view.buyButtons.size());
    // The idle wait first, so that the purchase that resets it also hides the arrow now.
    bool isHintDinoReady = false;
    for (std::size_t i = 0; i < shown; ++i)
        if (hintDino && model.dinos[i] == hintDino && !dinoCooldowns.contains(view.buyButtons[i])) isHintDinoReady = true;
    if (isHintDinoReady && model.hintsConfig && dinoCooldowns.empty()) {
        if (!showHintTimer.HasStarted()) showHintTimer.Start(model.hintsConfig->idleBuyDinosTime);
    } else {
        showHintTimer.Stop();
    }
    for (std::size_t i = shown; i-- > 0;) {
        BuyDinoButton* button = view.buyButtons[i];
        const auto& dino = model.dinos[i];
        if (!button || !dino) continue;
        button->gameObject().SetActive(true);
        // Refreshed every frame: the button's own model is reused, so its records' strings keep
        // their buffers instead of being copied three times over.
        BuyDinoButton::Model slot = std::move(button->model);
        slot.dinoConfig = dino;
        slot.cheats = model.cheats;
        int cost = dino->CalcAppleCost(model.cheats);
        slot.appleFill = cost < 1 ? 1.f : std::min(model.availableApples / static_cast<float>(cost), 1.f);
        auto cooling = dinoCooldowns.find(button);
        float cooldown = dino->CalcBuyCooldown(model.cheats);
        bool isSlotReady = cooling == dinoCooldowns.end();
        slot.coolDownFill = isSlotReady || cooldown <= 0.f ? 1.f : 1.f - cooling->second / cooldown;
        slot.isMaxAppleLocked = model.maxAvailableApples < static_cast<float>(cost);
        if (const DinoSaveData* record = model.dinosSaveData.FindDinoByName(dino->name))
            slot.dinoSaveData = *record;
        else
            slot.dinoSaveData = DinoSaveData(dino->name);
        bool isHintSlot = isSlotReady && hintDino && dino == hintDino;
        if (!showTutorialArrow) slot.showHintArrow = isHintSlot && showHintTimer.HasFinished();
        button->UpdateModel(std::move(slot), animated);
    }
    for (std::size_t i = shown; i < view.buyButtons.size(); ++i)
        if (view.buyButtons[i]) view.buyButtons[i]->gameObject().SetActive(false);
}

void BuyDinosPanel::ShowHints(const engine::Ref<HintsConfig>& hintsConfig) {
    engine::Log::Info("buy dino panels hints = " + (hintsConfig ? hintsConfig->name : std::string("none")));
    model.hintsConfig = hintsConfig;
    // The arrows are cleared here because this method does not redraw the panel; one owned by a
    // tutorial stays.
    if (!hintsConfig && !showTutorialArrow) {
        for (BuyDinoButton* button : view.buyButtons) {
            if (!button) continue;
            BuyDinoButton::Model slot = button->model;
            slot.showHintArrow = false;
            button->UpdateModel(slot, false);
        }
    }
}

void BuyDinosPanel::ShowTutorialArrow(bool isShown) {
    // Set even when there is no first button, because UpdateModel reads the flag to leave the
    // arrows alone.
    showTutorialArrow = isShown;
    if (view.buyButtons.empty() || !view.buyButtons.front()) return;
    BuyDinoButton& first = *view.buyButtons.front();
    BuyDinoButton::Model slot = first.model;
    slot.showHintArrow = isShown;
    first.UpdateModel(slot, true);
}

void BuyDinosPanel::OnBuyButton(int slot) {
    if (slot < 0 || slot >= static_cast<int>(model.dinos.size())) return;
    if (slot < static_cast<int>(view.buyButtons.size()) && view.buyButtons[static_cast<std::size_t>(slot)]) {
        BuyDino(*view.buyButtons[static_cast<std::size_t>(slot)]);
        return;
    }
    const auto& dino = model.dinos[static_cast<std::size_t>(slot)];
    // A dino beyond the wired buttons is posted directly, and no cooldown is recorded as there is
    // no button to key it by.
    if (dino) IngameEvents::BuyDino(dino);
}

float BuyDinosPanel::RemainingCooldown(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(view.buyButtons.size())) return 0.f;
    auto found = dinoCooldowns.find(view.buyButtons[static_cast<std::size_t>(slot)]);
    return found == dinoCooldowns.end() ? 0.f : found->second;
}

void BuyDinosPanel::BuyDino(BuyDinoButton& button) {
    engine::Ref<DinoUnitConfig> dino = button.model.dinoConfig;
    if (!dino) return;
    // The cooldown is set first: the buy may rotate the deck and redraw the panel at once.
    dinoCooldowns[&button] = dino->CalcBuyCooldown(model.cheats);
    IngameEvents::BuyDino(dino);
    RefreshModel();
}

void BuyDinosPanel::OnEnable() {
    // Cooldowns do not survive switching the panel off and on, so the buttons are redrawn as full
    // too, without a pop.
    dinoCooldowns.clear();
    for (BuyDinoButton* button : view.buyButtons) {
        if (!button) continue;
        BuyDinoButton::Model slot = button->model;
        slot.coolDownFill = 1.f;
        button->UpdateModel(slot, false);
    }
    Subscribe(true);
}

void BuyDinosPanel::OnDisable() { Subscribe(false); }

void BuyDinosPanel::Subscribe(bool subscribe) {
    if (!subscribe) {
        // Goes through the recorded buttons and not the view, whose list may have been changed
        // since they were subscribed.
        for (BuyDinoButton* button : subscribedButtons) button->onBuyDino.Remove(this);
        subscribedButtons.clear();
        return;
    }
    // Buttons wired after the panel was enabled are picked up here too.
    for (BuyDinoButton* button : view.buyButtons) {
        if (!button || std::find(subscribedButtons.begin(), subscribedButtons.end(), button) != subscribedButtons.end())
            continue;
        button->onBuyDino.Add([this](BuyDinoButton& tapped) { BuyDino(tapped); }, this);
        subscribedButtons.push_back(button);
    }
}

void BuyDinosPanel::Update() {
    // The finished wait changes nothing in the model, so this redraw is what brings the arrow up.
    if (showHintTimer.IsRunning() && showHintTimer.UpdateScaled()) UpdateModel(model, true);
    if (dinoCooldowns.empty()) return;
    float dt = engine::Time::deltaTime();
    bool ticked = false;
    for (auto it = dinoCooldowns.begin(); it != dinoCooldowns.end();) {
        if (dt > 0.f) ticked = true;
        it->second = std::max(0.f, it->second - dt);
        if (it->second <= 0.f)
            it = dinoCooldowns.erase(it);
        else
            ++it;
    }
    // Redrawn after the loop, because UpdateModel reads the map that the loop erases from. With a
    // dt of 0 nothing has moved and the redraw is skipped.
    if (ticked) UpdateModel(model, true);
}

} // namespace fern
