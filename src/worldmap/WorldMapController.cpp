#include "worldmap/WorldMapController.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "common/build/BuildService.h"
#include "common/scenes/SceneNames.h"
#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/EnergyConfig.h"
#include "config/GiveUsFeedbackConfig.h"
#include "config/IslandConfig.h"
#include "config/RateThisAppConfig.h"
#include "config/RewardTrackConfig.h"
#include "config/RootConfig.h"
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"
#include "config/StarterPackConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Text.h"
#include "metagame/EnergyRules.h"
#include "metagame/MetagameEvents.h"
#include "metagame/SceneSwitch.h"
#include "save/PlayerSaveData.h"
#include "services/audio/MusicService.h"
#include "worldmap/IslandController.h"
#include "worldmap/IslandsController.h"
#include "worldmap/LevelDotsPanel.h"
#include "worldmap/MainUIController.h"
#include "worldmap/PlayerResourcesPanel.h"
#include "worldmap/UnlockWindow.h"
#include "worldmap/WorldMapCameraController.h"
#include "worldmap/WorldMapMainButtonsPanel.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/popups/PromptWindow.h"
#include "worldmap/shop/StarterPackWindow.h"

namespace fern {

namespace {

std::string DescribeException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

bool IsInWorld(const WorldConfig& world, const LevelId& id) {
    if (id.islandIdx < 0 || id.islandIdx >= static_cast<int>(world.islands.size())) return false;
    const auto& island = world.islands[static_cast<std::size_t>(id.islandIdx)];
    return island && id.levelIdx >= 0 && id.levelIdx < static_cast<int>(island->levels.size());
}

} // namespace

PlayerSaveData* WorldMapController::Save() const {
    return config.rootConfig ? config.rootConfig->playerSaveData.get() : nullptr;
}

void WorldMapController::EnqueueTask(MetagameTask task) {
    const int ordering = task.GetOrdering();
    pqueue.Enqueue(std::move(task), ordering);
}

// ---- lookups ----

bool WorldMapController::IsRewardTrackUnlocked() const {
    const RootConfig* root = config.rootConfig.get();
    PlayerSaveData* save = Save();
    return root && save && root->rewardTrack && root->rewardTrack->featureUnlock &&
           save->unlockables.HasUnlocked(*root->rewardTrack->featureUnlock);
}

bool WorldMapController::IsShopUnlocked() const {
    const RootConfig* root = config.rootConfig.get();
    PlayerSaveData* save = Save();
    return root && save && root->shop && root->shop->featureUnlock && save->unlockables.HasUnlocked(*root->shop->featureUnlock);
}

bool WorldMapController::IsUpgradesUnlocked() const {
    PlayerSaveData* save = Save();
    if (!featureUnlocks.upgrades) return true;
    return save && save->unlockables.HasUnlocked(*featureUnlocks.upgrades);
}

bool WorldMapController::IsStarterPackAvailable() const {
    const RootConfig* root = config.rootConfig.get();
    PlayerSaveData* save = Save();
    return root && save && root->starterPack && root->timeService &&
           save->starterPack.IsAvailable(*root->timeService, root->starterPack->daysAvailable);
}

bool WorldMapController::IsLegendaryPackAvailable() const {
    const RootConfig* root = config.rootConfig.get();
    PlayerSaveData* save = Save();
    return root && save && root->legendaryPack && root->timeService &&
           save->legendaryPack.IsAvailable(*root->timeService, root->legendaryPack->daysAvailable);
}

bool WorldMapController::DebugCheatsEnabled() const {
    const RootConfig* root = config.rootConfig.get();
    if (!root || !root->buildService || !root->buildService->buildConfig) return false;
    try {
        return root->buildService->CurrentBuild().AreCheatsEnabled();
    } catch (const std::exception&) {
        return false;
    }
}

int WorldMapController::CountRewardTrackNotifications() const {
    const RootConfig* root = config.rootConfig.get();
    PlayerSaveData* save = Save();
    if (!root || !save || !root->rewardTrack) return 0;
    return root->rewardTrack->CountUnclaimedRewards(save->rewardTrack, save->timer);
}

int WorldMapController::CountShopNotifications() const {
    const RootConfig* root = config.rootConfig.get();
    PlayerSaveData* save = Save();
    if (!root || !save || !root->shop || !root->timeService) return 0;
    return root->shop->CountUnclaimedFreeItems(*root->timeService, save->dailyOffers);
}

int WorldMapController::CountUpgradeNotifications() const {
    PlayerSaveData* save = Save();
    return save ? save->dinos.CountUpgradeNotifications() + save->shots.CountUpgradeNotifications() : 0;
}

// ---- start ----

void WorldMapController::Start() { StartRoutine(StartAsync()); }

engine::Task WorldMapController::StartAsync() {
    try {
        BuildMap();
    } catch (...) {
        engine::Log::Error("WorldMapController: the map could not be built: " + DescribeException(std::current_exception()));
        co_return;
    }
    if (view.debugTerminal) StartRoutine(DebugPrinter());
    co_await UpdateTasksAsync();
}

void WorldMapController::BuildMap() {
    RootConfig* root = config.rootConfig.get();
    PlayerSaveData* save = Save();
    if (!root || !root->world || !save) throw engine::GameError("the world map needs the root config, its world and the player record");
    if (view.debugTerminal) view.debugTerminal->gameObject().SetActive(DebugCheatsEnabled());
    WarnAboutProgressOutsideTheWorld();
    justUnlockedIslandChestIsland = FindJustUnlockedIslandChestIsland();
    if (view.islandsController) view.islandsController->UpdateIslands(*root->world, *save, justUnlockedIslandChestIsland);
    if (justUnlockedIslandChestIsland) ShowUnlockIslandChestAnimation(justUnlockedIslandChestIsland);
    if (view.islandsController) view.islandsController->PositionIslands(*root->world);
    UpdateResourcesPanel();
    UpdateMainButtonPanel();
    UpdateMainUI();
    CheckForStarterPack();
    UpdateWindowManager();
    CreateLevelDots();
    InitializeCameraPosition();
    if (config.musicService) config.musicService->PlayWorldMapMusic();
    built = true;
}

void WorldMapController::WarnAboutProgressOutsideTheWorld() const {
    const WorldConfig& world = *config.rootConfig->world;
    const WorldMapSaveData& map = Save()->worldMap;
    // The map is built from the world; progress it does not know is left alone and named once.
    std::string unknown;
    for (std::size_t i = 0; i < map.islands.size(); ++i) {
        const IslandConfig* island = i < world.islands.size() ? world.islands[i].get() : nullptr;
        if (!island) {
            unknown += (unknown.empty() ? "" : ", ") + std::string("island ") + std::to_string(i + 1);
            continue;
        }
        if (map.islands[i].levels.size() > island->levels.size())
            unknown += (unknown.empty() ? "" : ", ") + std::string("levels ") + std::to_string(i + 1) + "-" +
                       std::to_string(island->levels.size() + 1) + " and on";
    }
    if (!IsInWorld(world, map.lastPlayedLevelId) && map.lastPlayedLevelId != LevelId{})
        unknown += (unknown.empty() ? "" : ", ") + std::string("last played level ") + map.lastPlayedLevelId.ToString();
    if (!unknown.empty()) engine::Log::Warning("World map: the save names progress the world does not have (" + unknown + "); it is not shown");
}

engine::Ref<IslandConfig> WorldMapController::FindJustUnlockedIslandChestIsland() const {
    const WorldConfig& world = *config.rootConfig->world;
    const WorldMapSaveData& map = Save()->worldMap;
    const LevelId last = map.lastPlayedLevelId;
    if (!IsInWorld(world, last)) return nullptr;
    const engine::Ref<IslandConfig>& island = world.islands[static_cast<std::size_t>(last.islandIdx)];
    if (!island->HasAquiredAllAvailableStars(map.GetIslandSaveData(last.islandIdx))) return nullptr;
    const LevelSaveData level = map.GetLevelSaveDataById(last);
    if (level.claimedStars < level.acquiredStars) {
        engine::Log::Info(island->name + ": island chest was just unlocked");
        return island;
    }
    engine::Log::Info(island->name + ": island chest not just unlocked");
    return nullptr;
}

// ---- panels ----

void WorldMapController::UpdateResourcesPanel() {
    if (!view.mainUIController || !view.mainUIController->view.playerResourcesPanel) return;
    RootConfig& root = *config.rootConfig;
    PlayerSaveData& save = *Save();
    PlayerResourcesPanel::Model model;
    model.stars = save.worldMap.CountAcquiredStars();
    engine::Ref<IslandConfig> next = save.worldMap.GetNextIslandToUnlock(*root.world);
    model.starsRequired = next ? next->StarsToUnlock() : model.stars;
    model.energy = save.currency.energy - save.unclaimedCurrency.energy;
    model.diamonds = save.currency.diamonds - save.unclaimedCurrency.diamonds;
    model.coins = save.currency.coins - save.unclaimedCurrency.coins;
    if (root.energy) model.energyRefreshTime = EnergyRules::GetEnergyTimerEndTime(*root.energy, save.timer);
    model.timeService = root.timeService;
    model.isShopUnlocked = IsShopUnlocked();
    view.mainUIController->view.playerResourcesPanel->UpdateModel(std::move(model), false);
}

void WorldMapController::UpdateMainButtonPanel() {
    if (!view.mainUIController || !view.mainUIController->view.mainButtonsPanel) return;
    WorldMapMainButtonsPanel::Model model;
    model.isShopUnlocked = IsShopUnlocked();
    model.isUpgradesUnlocked = IsUpgradesUnlocked();
    model.isRewardTrackUnlocked = IsRewardTrackUnlocked();
    model.shopNotifications = CountShopNotifications();
    model.upgradesNotifications = CountUpgradeNotifications();
    model.rewardTrackNotifications = CountRewardTrackNotifications();
    view.mainUIController->view.mainButtonsPanel->UpdateModel(std::move(model));
}

void WorldMapController::UpdateMainUI() {
    if (!view.mainUIController) return;
    MainUIController::Model model;
    model.showStarterPackPanel = IsStarterPackAvailable();
    model.starterPackConfig = config.rootConfig->starterPack;
    model.showLegendaryPackPanel = IsLegendaryPackAvailable();
    model.legendaryPackConfig = config.rootConfig->legendaryPack;
    view.mainUIController->UpdateModel(std::move(model));
}

void WorldMapController::UpdateWindowManager() {
    if (view.windowsManager) view.windowsManager->UpdateModel({config.rootConfig, IsShopUnlocked(), IsUpgradesUnlocked()});
}

void WorldMapController::CheckForStarterPack() {
    if (!IsStarterPackAvailable() && !IsLegendaryPackAvailable()) return;
    RootConfig& root = *config.rootConfig;
    engine::Ref<StarterPackConfig> pack = IsLegendaryPackAvailable() ? root.legendaryPack : root.starterPack;
    if (!pack || !pack->featureUnlock) return;
    const UnlockableSaveData* record = Save()->unlockables.FindUnlock(*pack->featureUnlock);
    if (record && Save()->unlockables.HasClaimed(*pack->featureUnlock) && !root.oncePerAppStart.didShowStarterPack) {
        MetagameEvents::ShowStarterPackWindow(pack);
        root.oncePerAppStart.didShowStarterPack = true;
    }
}

void WorldMapController::CreateLevelDots() {
    if (!view.levelDotsPanel) return;
    PlayerSaveData& save = *Save();
    const LevelSaveData last = save.worldMap.GetLevelSaveDataById(save.worldMap.lastPlayedLevelId);
    if (last.claimedStars < last.acquiredStars) {
        MetagameTask wait;
        wait.layer = MetagameTask::Layer::LevelStars;
        wait.blockInput = true;
        wait.source = "WaitForLevelDotAnimHack";
        wait.action = [] { return engine::SecondsScaled(kStarWaitSeconds); };
        EnqueueTask(std::move(wait));
    }
    view.levelDotsPanel->UpdateModel({config.rootConfig->world, &save.worldMap, &save.unlockables, view.islandsController});
    if (save.rewardTrack.isUnlocked && save.rewardTrack.unclaimedProgress > 0) MetagameEvents::ClaimRewardTrackProgress();
}

void WorldMapController::InitializeCameraPosition() {
    if (view.cameraController) view.cameraController->LookAtLevelDot(Save()->worldMap.lastPlayedLevelId);
}

// ---- events ----

void WorldMapController::HandleEvent(MetagameEvent& e) {
    WorldMapWindowsManager* windows = view.windowsManager;
    if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e)) {
        if (built) {
            UpdateMainUI();
            UpdateResourcesPanel();
            if (view.islandsController)
                view.islandsController->UpdateIslands(*config.rootConfig->world, *Save(), justUnlockedIslandChestIsland);
            UpdateMainButtonPanel();
            UpdateWindowManager();
        }
    } else if (dynamic_cast<GotoStartScreenEvent*>(&e)) {
        SwitchScene(&gameObject().scene(), SceneNames::Start);
    } else if (dynamic_cast<ShowOutOfEnergyWindowEvent*>(&e)) {
        if (windows) windows->ShowOutOfEnergyWindow();
    } else if (dynamic_cast<ShowRewardTrackWindowEvent*>(&e)) {
        if (windows) windows->ShowRewardTrackWindow();
    } else if (auto* pack = dynamic_cast<ShowPackWindowEvent*>(&e)) {
        ShowPackWindow(pack->starterPackConfig);
    } else if (dynamic_cast<ShowGiveUsFeedbackWindowEvent*>(&e)) {
        ShowGiveUsFeedbackWindow();
    } else if (dynamic_cast<ShowRateThisAppWindowEvent*>(&e)) {
        ShowRateThisAppWindow();
    } else if (auto* dino = dynamic_cast<ShowDinoUnlockWindowEvent*>(&e)) {
        ShowDinoUnlockWindow(dino->dinoUnitConfig);
    } else if (auto* claim = dynamic_cast<ClaimUnlockableEvent*>(&e)) {
        const UnlockableConfig* unlockable = claim->unlockable.get();
        if (dynamic_cast<const DinoUnlockConfig*>(unlockable) || dynamic_cast<const ShotUnlockConfig*>(unlockable) ||
            dynamic_cast<const SpellUnlockConfig*>(unlockable))
            ShowUnlockWindow(claim->unlockable);
        else if (auto* feature = dynamic_cast<const FeatureUnlockConfig*>(unlockable))
            HandleFeatureUnlock(*feature);
        else if (auto* offer = dynamic_cast<const SpecialOfferUnlockConfig*>(unlockable);
                 offer && offer->specialOfferBundle && IsSpecialOfferValid(*offer->specialOfferBundle))
            ShowSpecialOfferWindow(offer->specialOfferBundle);
    } else if (auto* chest = dynamic_cast<OpenChestEvent*>(&e)) {
        if (chest->needsClaiming) ShowUnlockWindow(chest->chest);
    } else if (auto* show = dynamic_cast<ShowUnlockWindowEvent*>(&e)) {
        // A chest shown on request presents what was already granted (a bought pack).
        ShowUnlockWindow(show->unlockableConfig, false);
    } else if (auto* island = dynamic_cast<ClaimIslandEvent*>(&e)) {
        engine::Log::Warning("Claim Event in World Map Controller");
        const WorldConfig& world = *config.rootConfig->world;
        const LevelId last = Save()->worldMap.lastPlayedLevelId;
        engine::Ref<IslandConfig> previous = IsInWorld(world, last) ? world.GetIslandByLevelId(last) : nullptr;
        if (island->wasPurchased)
            ShowUnlockIslandByPurchaseAnimation(island->islandConfig);
        else
            ShowUnlockIslandAnimation(island->islandConfig, previous);
    } else if (dynamic_cast<PurchaseIslandEvent*>(&e)) {
        CreateLevelDots();
    } else if (auto* missing = dynamic_cast<HandleMissingCurrencyEvent*>(&e)) {
        if (windows) windows->ShowShopWindow(windows->GroupSelling(missing->missingCurrency), true, missing->missingCurrency);
    } else if (dynamic_cast<ShowMissingCurrencyDialogEvent*>(&e)) {
        engine::Log::Error("Deprecated");
    } else if (auto* quick = dynamic_cast<ShowQuickBuyWindowEvent*>(&e)) {
        if (windows) windows->ShowQuickbuyWindow(quick->shopItemConfig);
    }

    if (!windows) return;
    if (auto* choose = dynamic_cast<ChooseLevelEvent*>(&e))
        windows->ShowDeckSelectionWindow(choose->levelId);
    else if (dynamic_cast<ShowUpgradeWindowEvent*>(&e))
        windows->ShowUpgradeWindow();
    else if (auto* dino = dynamic_cast<ShowDinoUpgradeWindowEvent*>(&e))
        windows->ShowDinoUpgradeWindow(dino->dinoConfig);
    else if (auto* shot = dynamic_cast<ShowShotUpgradeWindowEvent*>(&e))
        windows->ShowShotUpgradeWindow(shot->shotConfig);
    else if (auto* shop = dynamic_cast<ShowShopWindowEvent*>(&e))
        windows->ShowShopWindow(shop->gotoGroup, shop->pushWindow);
    else if (dynamic_cast<ShowSeasonPassShopWindowEvent*>(&e))
        windows->ShowShopWindow(nullptr, true, std::nullopt, true);
}

void WorldMapController::HandleFeatureUnlock(const FeatureUnlockConfig& feature) {
    const RootConfig& root = *config.rootConfig;
    if (root.starterPack && root.starterPack->featureUnlock.get() == &feature) MetagameEvents::ShowStarterPackWindow(root.starterPack);
    if (root.legendaryPack && root.legendaryPack->featureUnlock.get() == &feature)
        MetagameEvents::ShowStarterPackWindow(root.legendaryPack);
    const PlayerSaveData& save = *Save();
    if (const GiveUsFeedbackConfig* feedback = config.giveUsFeedback.get();
        feedback && (feedback->featureUnlock.get() == &feature || feedback->featureSecondTimeUnlock.get() == &feature) &&
        !save.giveUsFeedback.WasAlreadyClicked())
        MetagameEvents::ShowGiveUsFeedbackWindow();
    if (const RateThisAppConfig* rate = config.rateThisApp.get(); rate && !save.rateThisApp.WasReviewAlreadyGiven()) {
        for (const FeatureUnlockConfig* moment : {rate->featureUnlock1.get(), rate->featureUnlock2.get(), rate->featureUnlock3.get(),
                                                  rate->featureUnlock4.get(), rate->featureUnlock5.get(), rate->featureUnlock6.get()})
            if (moment == &feature) {
                MetagameEvents::ShowRateThisAppWindow();
                break;
            }
    }
    // A new part of the map (shop, reward track, upgrades) is announced with the unlock window.
    if (UnlockWindow::IsPresentedFeature(feature) && view.windowsManager && view.windowsManager->windows.unlockWindow) {
        engine::Ref<UnlockableConfig> ref;
        if (root.shop && root.shop->featureUnlock.get() == &feature) ref = root.shop->featureUnlock;
        else if (root.rewardTrack && root.rewardTrack->featureUnlock.get() == &feature) ref = root.rewardTrack->featureUnlock;
        else if (featureUnlocks.upgrades.get() == &feature) ref = featureUnlocks.upgrades;
        if (ref) ShowUnlockWindow(ref);
    }
}

// ---- task producers ----

void WorldMapController::ShowUnlockWindow(const engine::Ref<UnlockableConfig>& unlockable, bool needsClaiming) {
    MetagameTask task;
    task.layer = MetagameTask::Layer::LevelUnlockWindow;
    task.source = "ShowUnlockWindow (" + (unlockable ? unlockable->name : std::string()) + ")";
    WorldMapWindowsManager* windows = view.windowsManager;
    task.action = [windows, unlockable, needsClaiming]() -> engine::Task {
        if (windows) co_await windows->ShowUnlockWindowAsync(unlockable, needsClaiming);
    };
    EnqueueTask(std::move(task));
}

void WorldMapController::ShowDinoUnlockWindow(const engine::Ref<DinoUnitConfig>& dino) {
    MetagameTask task;
    task.layer = MetagameTask::Layer::LevelUnlockWindow;
    task.source = "ShowDinoUnlockWindow (" + (dino ? dino->name : std::string()) + ")";
    WorldMapWindowsManager* windows = view.windowsManager;
    task.action = [windows, dino]() -> engine::Task {
        if (windows) co_await windows->ShowDinoUnlockWindowAsync(dino);
    };
    EnqueueTask(std::move(task));
}

void WorldMapController::ShowUnlockIslandAnimation(const engine::Ref<IslandConfig>& island,
                                                   const engine::Ref<IslandConfig>& previous) {
    engine::Log::Info("ShowUnlockIslandAnimation for island: " + (island ? island->name : std::string()));
    IslandController* controller = view.islandsController ? view.islandsController->FindIslandControllerByConfig(island.get()) : nullptr;
    if (!controller) return;
    if (controller->islandPanel) {
        controller->islandPanel->model.isUnlockAnimWaitingHack = true;
        controller->islandPanel->RefreshModel();
    }
    MetagameTask task;
    task.layer = MetagameTask::Layer::IslandUnlocked;
    task.blockInput = true;
    task.source = "ShowUnlockIslandAnimation " + island->name;
    task.action = [this, island, previous] { return UnlockIslandTask(island, previous, false); };
    EnqueueTask(std::move(task));
}

void WorldMapController::ShowUnlockIslandByPurchaseAnimation(const engine::Ref<IslandConfig>& island) {
    engine::Log::Info("ShowUnlockIslandByPurchaseAnimation for island: " + (island ? island->name : std::string()));
    IslandController* controller = view.islandsController ? view.islandsController->FindIslandControllerByConfig(island.get()) : nullptr;
    if (!controller) return;
    if (controller->islandPanel) {
        controller->islandPanel->model.isUnlockAnimWaitingHack = true;
        controller->islandPanel->RefreshModel();
    }
    MetagameTask task;
    task.layer = MetagameTask::Layer::IslandUnlocked;
    task.blockInput = true;
    task.source = "ShowUnlockIslandByPurchaseAnimation" + island->name;
    task.action = [this, island] { return UnlockIslandTask(island, nullptr, true); };
    EnqueueTask(std::move(task));
}

void WorldMapController::ShowUnlockIslandChestAnimation(const engine::Ref<IslandConfig>& island) {
    engine::Log::Info("ShowUnlockIslandChestAnimation for island: " + (island ? island->name : std::string()));
    IslandController* controller = view.islandsController ? view.islandsController->FindIslandControllerByConfig(island.get()) : nullptr;
    if (!controller) return;
    MetagameTask task;
    task.layer = MetagameTask::Layer::IslandChestUnlocked;
    task.blockInput = true;
    task.source = "ShowUnlockIslandChestAnimation " + island->name;
    task.action = [this, island] { return IslandChestTask(island); };
    EnqueueTask(std::move(task));
}

engine::Task WorldMapController::UnlockIslandTask(engine::Ref<IslandConfig> island, engine::Ref<IslandConfig> previous,
                                                  bool purchased) {
    IslandController* controller = view.islandsController ? view.islandsController->FindIslandControllerByConfig(island.get()) : nullptr;
    if (view.cameraController) co_await view.cameraController->PanToIslandAsync(island.get(), kIslandPanSpeed, 0.f);
    if (!purchased) co_await engine::SecondsUnscaled(0.5f);  // the stars fly over to the lock
    if (controller && controller->islandPanel) co_await controller->islandPanel->PlayUnlockAnimationAsync();
    if (view.levelDotsPanel) co_await view.levelDotsPanel->ShowNewDotsAnimatedAsync(island.get());
    if (view.windowsManager) co_await view.windowsManager->ShowIslandUnlockWindowAsync(island);
    if (!purchased && previous && view.cameraController)
        co_await view.cameraController->PanToIslandAsync(previous.get(), kIslandPanSpeed, 0.f);
}

engine::Task WorldMapController::IslandChestTask(engine::Ref<IslandConfig> island) {
    IslandController* controller = view.islandsController ? view.islandsController->FindIslandControllerByConfig(island.get()) : nullptr;
    if (view.cameraController) co_await view.cameraController->PanToIslandAsync(island.get(), kIslandPanSpeed, 0.f);
    if (controller && controller->islandPanel) co_await controller->islandPanel->PlayIslandChestUnlockAnimationAsync();
}

void WorldMapController::EnqueueWindowTask(MetagameTask::Layer layer, std::string source, engine::WindowController* window,
                                           const char* what) {
    WorldMapWindowsManager* windows = view.windowsManager;
    if (!windows || !window) {
        engine::Log::Warning(std::string("WorldMapController: no ") + what + " window in this scene");
        return;
    }
    MetagameTask task;
    task.layer = layer;
    task.source = std::move(source);
    task.action = [windows, window, what] { return windows->ShowPluggedWindowAsync(window, what); };
    EnqueueTask(std::move(task));
}

void WorldMapController::ShowPackWindow(const engine::Ref<StarterPackConfig>& pack) {
    WorldMapWindowsManager* windows = view.windowsManager;
    if (!pack || !windows) return;
    MetagameTask task;
    task.layer = MetagameTask::Layer::StartPackWindow;
    task.source = "ShowStarterPackWindow (" + pack->name + ")";
    task.action = [windows, pack] { return windows->ShowStarterPackWindowAsync(pack); };
    EnqueueTask(std::move(task));
}

bool WorldMapController::IsSpecialOfferValid(const SpecialOfferBundleShopItemConfig& bundle) const {
    const PlayerSaveData* save = Save();
    for (const auto& item : bundle.bundleItems)
        if (auto* skin = dynamic_cast<const PremiumSkinShopItemConfig*>(item.get());
            skin && skin->skinnedDino && save && save->dinos.IsPremiumSkinUnlocked(*skin->skinnedDino))
            return false;
    return true;
}

void WorldMapController::ShowSpecialOfferWindow(const engine::Ref<SpecialOfferBundleShopItemConfig>& bundle) {
    WorldMapWindowsManager* windows = view.windowsManager;
    if (!bundle || !windows) return;
    MetagameTask task;
    task.layer = MetagameTask::Layer::SpecialOfferWindow;
    task.source = "ShowSpecialOfferWindow " + bundle->name;
    task.action = [windows, bundle] { return windows->ShowSpecialOfferWindowAsync(bundle); };
    EnqueueTask(std::move(task));
}

void WorldMapController::ShowGiveUsFeedbackWindow() {
    EnqueueWindowTask(MetagameTask::Layer::GiveUsFeedbackWindow, "ShowGiveUsFeedbackWindow",
                      view.windowsManager ? view.windowsManager->windows.giveUsFeedbackWindow : nullptr, "feedback");
}

void WorldMapController::ShowRateThisAppWindow() {
    EnqueueWindowTask(MetagameTask::Layer::RateThisAppWindow, "ShowRateThisAppWindow",
                      view.windowsManager ? view.windowsManager->windows.rateThisAppWindow : nullptr, "rate-this-app");
}

// ---- the queue ----

engine::Task WorldMapController::UpdateTasksAsync() {
    for (;;) {
        MetagameTask task;
        int ordering = 0;
        if (!pqueue.TryDequeue(task, ordering)) {
            co_await engine::NextFrame();
            continue;
        }
        currentTask = task;
        engine::Log::Info("Starting Task for " + std::to_string(ordering));
        if (view.inputBlocker) view.inputBlocker->SetActive(task.blockInput);
        try {
            if (task.action) co_await task.action();
        } catch (...) {
            engine::Log::Error("Task " + task.GetDebugString() + " failed: " + DescribeException(std::current_exception()));
        }
        if (view.inputBlocker) view.inputBlocker->SetActive(false);
        engine::Log::Info("Finished Task for " + std::to_string(ordering));
        currentTask.reset();
        co_await engine::NextFrame();
    }
}

engine::Task WorldMapController::DebugPrinter() {
    for (;;) {
        if (view.debugTerminal && view.debugTerminal->gameObject().activeSelf()) {
            std::string text;
            if (currentTask) text += "<b>" + currentTask->GetDebugString() + "</b>\n";
            std::vector<TaskPriorityQueue<MetagameTask>::Entry> pending = pqueue.UnorderedItems();
            std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.priority < b.priority; });
            for (const auto& entry : pending) text += entry.element.GetDebugString() + "\n";
            view.debugTerminal->SetText(std::move(text));
        }
        co_await engine::NextFrame();
    }
}

} // namespace fern
