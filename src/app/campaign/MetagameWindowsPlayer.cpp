#include "app/campaign/MetagameWindowsPlayer.h"

#include <vector>

#include "app/campaign/BotFinger.h"
#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/RewardTrackConfig.h"
#include "config/RootConfig.h"
#include "config/ShotConfig.h"
#include "config/StatConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/windows/WindowController.h"
#include "metagame/TrainingSkipOffer.h"
#include "save/PlayerSaveData.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/rewardtrack/RewardTrackItemController.h"
#include "worldmap/rewardtrack/RewardTrackWindow.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"
#include "worldmap/upgrade/UpgradeDetailsDialog.h"
#include "worldmap/upgrade/UpgradeWindow.h"

namespace fern {

namespace {

const char* StatPanelName(StatConfig::Stat stat) {
    switch (stat) {
    case StatConfig::Stat::Attack: return "Stat Panel Attack";
    case StatConfig::Stat::Health: return "Stat Panel Health";
    case StatConfig::Stat::Magic: return "Stat Panel Magic";
    case StatConfig::Stat::SpawnLevel: break;
    }
    return "";
}

bool IsActive(const ShopDetailsBuyButton* button) {
    return button && button->gameObject().ActiveInHierarchy() && button->model.buttonState == BuyButtonState::Active;
}

} // namespace

bool MetagameWindowsPlayer::Press(engine::Scene& scene, BotFinger& finger, const std::string& name) {
    engine::Button* button = BotFinger::FindButton(scene, name);
    if (!button || !finger.Tap(*button)) return false;
    engine::Log::Info("Campaign: pressed " + name);
    framesWaited = 0;
    return true;
}

MetagameWindowsPlayer::Goal MetagameWindowsPlayer::NextGoal() const {
    Goal goal;
    const RootConfig& root = *rootConfig;
    PlayerSaveData& save = *root.playerSaveData;
    if (root.rewardTrack && root.rewardTrack->featureUnlock && save.unlockables.HasUnlocked(*root.rewardTrack->featureUnlock) &&
        root.rewardTrack->CountUnclaimedRewards(save.rewardTrack, save.timer) > 0 && !givenUp.count("track")) {
        goal.kind = Goal::Kind::Track;
        return goal;
    }
    const TimeService* time = root.timeService.get();
    if (!root.world) return goal;
    for (const auto& dino : root.world->DeployedDinos()) {
        DinoSaveData* record = dino ? save.dinos.FindDinoByName(dino->name) : nullptr;
        if (!record || !record->isUnlocked || givenUp.count(dino->name)) continue;
        const bool training = record->HasTrainingTimerStarted();
        if (training && (!time || TrainingSkipOffer::ForDino(*dino, *record, *time).price > save.currency.diamonds)) continue;
        if (!training && !save.dinos.CanUpgrade(*dino, save.currency)) continue;
        return {Goal::Kind::Dino, dino->name, "Dinos Tab Button", "Upgrade Card " + dino->name, training};
    }
    for (const auto& shot : root.world->DeployedShots()) {
        const ShotSaveData* record = shot ? save.shots.FindShotByName(shot->name) : nullptr;
        if (!record || !record->isUnlocked || givenUp.count(shot->name) || !save.shots.CanUpgrade(*shot, save.currency)) continue;
        return {Goal::Kind::Shot, shot->name, "Shots Tab Button", "Upgrade Card " + shot->name, false};
    }
    const HeroUnitConfig* hero = root.game ? root.game->hero.get() : nullptr;
    for (const auto& stat : hero ? hero->upgrade.stats : std::vector<engine::Ref<StatConfig>>{}) {
        if (!stat || stat->stat == StatConfig::Stat::SpawnLevel || givenUp.count(stat->name)) continue;
        const bool training = save.hero.HasTrainingTimerStarted(stat->stat);
        if (training && (!time || TrainingSkipOffer::ForHeroStat(*hero, save.hero, *stat, *time).price > save.currency.diamonds))
            continue;
        if (!training && !save.hero.CanUpgradeStat(*hero, *stat, save.currency)) continue;
        return {Goal::Kind::HeroStat, stat->name, "Hero Tab Button", StatPanelName(stat->stat), training};
    }
    return goal;
}

bool MetagameWindowsPlayer::HasWindows(engine::Scene& scene) {
    return scene.FindObjectOfType<UpgradeWindow>(true) && scene.FindObjectOfType<RewardTrackWindow>(true);
}

bool MetagameWindowsPlayer::IsMapPresenting(engine::Scene& scene) {
    const auto* map = scene.FindObjectOfType<WorldMapController>();
    if (!map) return false;
    // A tutorial topic asks for the map's buttons itself.
    if (map->currentTask) return !map->currentTask->source.starts_with("StartTutorial");
    return map->pqueue.Count() > 0;
}

bool MetagameWindowsPlayer::Play(engine::Scene& scene, BotFinger& finger) {
    constexpr int kPressesPerVisit = 3000;
    if (!rootConfig || !rootConfig->playerSaveData || pressesThisVisit >= kPressesPerVisit) return false;
    ++pressesThisVisit;
    if (!HasWindows(scene)) return false;  // a map without the windows
    if (IsMapPresenting(scene)) return false;
    auto* upgrade = scene.FindObjectOfType<UpgradeWindow>(true);
    auto* track = scene.FindObjectOfType<RewardTrackWindow>(true);
    // Another window first (a chest presenting what a claim gave, an unlock): the map's own
    // presses see it through before these windows are touched again.
    std::vector<engine::WindowController*> windows;
    scene.FindObjectsOfType(windows);
    for (engine::WindowController* window : windows)
        if (window->IsOpen() && window != upgrade && window != track) return false;
    const Goal goal = NextGoal();
    if (goal.kind == Goal::Kind::Track) {
        if (upgrade && upgrade->IsOpen()) return Press(scene, finger, "Close Button") || true;
        return PlayTrack(scene, finger);
    }
    if (track && track->IsOpen()) return Press(scene, finger, "Close Button") || true;
    if (goal.kind == Goal::Kind::None) {
        if (!upgrade || !upgrade->IsOpen()) return false;
        // Done: the details, then the window, closed as a person closes them.
        return Press(scene, finger, "Details Close Button") || Press(scene, finger, "Close Button") || true;
    }
    return PlayUpgrade(scene, finger, goal);
}

bool MetagameWindowsPlayer::PlayTrack(engine::Scene& scene, BotFinger& finger) {
    auto* track = scene.FindObjectOfType<RewardTrackWindow>(true);
    if (!track) return false;
    if (!track->IsOpen()) {
        if (Press(scene, finger, "Reward Track Button")) return true;
        return WaitOrGiveUp("track");
    }
    if (Press(scene, finger, "Autocollect OK Button")) return true;
    for (const RewardTrackField& field : track->view.trackSegments)
        for (RewardTrackItemController* slot : {field.premiumItem, field.standardItem})
            if (slot && slot->IsReady() && slot->view.button && Press(scene, finger, slot->view.button->gameObject().name)) {
                ++actions.rewardTrack;
                return true;
            }
    // Nothing ready can be reached from here: closing and opening again scrolls to it; once.
    if (!givenUp.count("track scrolled")) {
        givenUp.insert("track scrolled");
    } else {
        givenUp.insert("track");
    }
    return Press(scene, finger, "Close Button") || true;
}

bool MetagameWindowsPlayer::PlayUpgrade(engine::Scene& scene, BotFinger& finger, const Goal& goal) {
    auto* upgrade = scene.FindObjectOfType<UpgradeWindow>(true);
    if (!upgrade) return false;
    if (!upgrade->IsOpen()) {
        if (Press(scene, finger, "Upgrade Button")) return true;
        return WaitOrGiveUp(goal.name);
    }
    UpgradeDetailsDialog* details = upgrade->view.detailsDialog;
    if (details && details->IsShown()) {
        const UpgradeDetailsDialog::Model& shown = details->model;
        const bool isGoal = (goal.kind == Goal::Kind::Dino && shown.dino && shown.dino->name == goal.name) ||
                            (goal.kind == Goal::Kind::Shot && shown.shot && shown.shot->name == goal.name) ||
                            (goal.kind == Goal::Kind::HeroStat && shown.subject == UpgradeDetailsDialog::Subject::HeroStat &&
                             goal.card == StatPanelName(shown.stat));
        if (!isGoal) return Press(scene, finger, "Details Close Button") || true;
        if (details->IsBuyLocked()) return true;  // the last purchase is on its way
        ShopDetailsBuyButton* button = goal.skip ? details->view.skipButton : details->view.buyButton;
        if (IsActive(button) && Press(scene, finger, goal.skip ? "Details Skip Button" : "Details Buy Button")) {
            ++actions.upgrade;
            return true;
        }
        // The window does not offer what the rules allow (or the tap missed): not again this visit.
        engine::Log::Warning("Campaign: the upgrade window offers no " + std::string(goal.skip ? "skip" : "level-up") +
                             " for " + goal.name);
        givenUp.insert(goal.name);
        return Press(scene, finger, "Details Close Button") || true;
    }
    // A tab just opened is looked at for a moment before a card on it is pressed.
    const int tab = static_cast<int>(upgrade->model.selectedTab);
    if (tab != lookedAtTab) {
        lookedAtTab = tab;
        framesOnTab = 0;
    }
    if (++framesOnTab < kTabLookFrames) return true;
    if (Press(scene, finger, goal.card)) return true;
    if (Press(scene, finger, goal.tab)) return true;
    return WaitOrGiveUp(goal.name);
}

bool MetagameWindowsPlayer::WaitOrGiveUp(const std::string& what) {
    // A button may be covered for a moment (a panel sliding in); a person waits, then gives up.
    constexpr int kPatienceFrames = 180;
    if (++framesWaited < kPatienceFrames) return true;
    framesWaited = 0;
    givenUp.insert(what);
    return false;
}

} // namespace fern
