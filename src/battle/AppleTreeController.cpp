/*
 * Runs a battle's apple tree: apples grow on a timer up to the level's limit, come in from pickups
 * and are spent on costs and upgrades. Init has to come first, since CurrentLevel and the methods
 * built on it read the config unchecked. Update grows the tree and then pushes its state to the
 * panels, either of which may be null. The level is an index from 0 and is shown to the player as
 * one more.
 */
#include "battle/AppleTreeController.h"

#include <algorithm>

#include "battle/PickupController.h"
#include "battle_ui/AppleTreePanel.h"
#include "battle_ui/BuyDinosPanel.h"
#include "config/AppleTreeConfig.h"
#include "config/PickupConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Time.h"

namespace fern {

void AppleTreeController::Init(const engine::Ref<AppleTreeConfig>& appleTreeConfig) {
    // Index 0 is read from here on, so at least one level must exist. Checking before the
    // assignments means a throw leaves the earlier state untouched.
    if (!appleTreeConfig || appleTreeConfig->levels.empty()) throw engine::GameError("The apple tree has no levels");
    config = appleTreeConfig;
    currentLevel = 0;
    currentAppleCount = 0;
    growTimer = 0.f;
    aboutToUpgrade = false;
}

const AppleTreeLevelConfig& AppleTreeController::CurrentLevel() const {
    return config->levels[static_cast<std::size_t>(currentLevel)];
}

bool AppleTreeController::IsAtLevelLimit() const { return currentAppleCount >= CurrentLevel().appleLimit; }

bool AppleTreeController::IsAtLastLevel() const {
    return currentLevel + 1 >= static_cast<int>(config->levels.size());
}

void AppleTreeController::Grow(float dt) {
    // Nothing grows at the limit, and the timer keeps its value there.
    if (currentAppleCount >= CurrentLevel().appleLimit) return;
    growTimer += dt;
    if (growTimer >= CurrentLevel().appleGrowTime) {
        // Time beyond the grow time is dropped, so a call adds at most one apple: with a grow time
        // of 2, a timer at 1.5 and dt 1, one apple appears and the timer restarts at 0.
        growTimer = 0.f;
        ++currentAppleCount;
    }
}

void AppleTreeController::Update(AppleTreePanel* appleTreePanel, BuyDinosPanel* buyDinosPanel) {
    if (!config) return;
    Grow(engine::Time::deltaTime());
    const AppleTreeLevelConfig& level = CurrentLevel();
    if (appleTreePanel) {
        AppleTreePanel::Model model;
        model.level = currentLevel + 1;
        model.currentAppleCount = currentAppleCount;
        model.appleLimit = level.appleLimit;
        // The cost goes out as 0 when there is no upgrade to buy, at the last level or in gate
        // mode; isUpgradeAvailable is false in both cases.
        model.upgradeCost = IsAtLastLevel() || config->isGateMode ? 0 : level.upgradeCost;
        model.isUpgradeAvailable = !config->isGateMode && !IsAtLastLevel() && currentAppleCount >= level.upgradeCost;
        appleTreePanel->UpdateModel(model, true);
    }
    if (buyDinosPanel) {
        buyDinosPanel->model.maxAvailableApples = static_cast<float>(level.appleLimit);
        // The running timer counts as a fraction of the next apple: 3 apples and 1 of 4 seconds
        // give 3.25. The test on the grow time avoids dividing by zero.
        buyDinosPanel->model.availableApples =
            static_cast<float>(currentAppleCount) + (level.appleGrowTime > 0.f ? growTimer / level.appleGrowTime : 0.f);
        buyDinosPanel->RefreshModel();
    }
}

void AppleTreeController::UpgradeTree(bool isFreeUpgrade) {
    if (config && !IsAtLastLevel()) {
        // Read before the level goes up, because CurrentLevel would then return the next level's
        // cost.
        int cost = CurrentLevel().upgradeCost;
        ++currentLevel;
        if (!isFreeUpgrade) currentAppleCount = std::max(0, currentAppleCount - cost);
    }
    // Cleared even when the tree was already at its last level and did not grow.
    aboutToUpgrade = false;
}

void AppleTreeController::GateDestroyedUpgrade(GateController&, AppleTreePanel* appleTreePanel) {
    aboutToUpgrade = true;
    UpgradeTree(true);
    if (appleTreePanel) appleTreePanel->PlayApplePopAnimation();
}

void AppleTreeController::PayApples(int cost) { currentAppleCount = std::max(0, currentAppleCount - cost); }

void AppleTreeController::GiveApples(int count) {
    // Apples above the limit are lost: 8 held, 5 given and a limit of 10 leave 10.
    currentAppleCount = std::min(CurrentLevel().appleLimit, currentAppleCount + count);
}

bool AppleTreeController::Pickup(PickupController& pickup, AppleTreePanel* appleTreePanel) {
    if (!config) return false;
    const PickupConfig* pickupConfig = pickup.pickupConfig.get();
    // A dynamic_cast of a null pointer gives null, so a pickup without a config falls through to
    // the final false.
    if (auto* apples = dynamic_cast<const ApplePickupConfig*>(pickupConfig)) {
        // At the limit the apple stays on the ground for later.
        if (IsAtLevelLimit() && !aboutToUpgrade) return false;
        int count = apples->appleCount;
        // The apples are credited when the callback runs, not here. It holds this controller and
        // the panel as plain pointers, so both must live until then.
        pickup.PickupAnimated(appleTreePanel ? appleTreePanel->appleIcon : nullptr, [this, count, appleTreePanel] {
            GiveApples(count);
            if (appleTreePanel) appleTreePanel->PlayApplePopAnimation();
        });
        return true;
    }
    if (dynamic_cast<const AppleTreeLevelUpPickupConfig*>(pickupConfig)) {
        // The tree grows at once (never beyond its last level); the icon flies for show and the
        // pickup is gone, so that a hero standing on it does not grow the tree every frame.
        UpgradeTree(true);
        pickup.PickupAnimated(appleTreePanel ? appleTreePanel->appleIcon : nullptr, nullptr);
        return true;
    }
    return false;
}

} // namespace fern
