#include "metagame/MetagameController.h"

#include <algorithm>
#include <utility>

#include "common/build/BuildService.h"
#include "common/time/TimeService.h"
#include "config/EnergyConfig.h"
#include "config/FasterShotTimerConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/IslandConfig.h"
#include "config/LevelConfig.h"
#include "config/RootConfig.h"
#include "config/SimpleLevelConfig.h"
#include "config/SpellConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "metagame/CurrencyRules.h"
#include "metagame/EnergyRules.h"
#include "metagame/FasterShotsRules.h"
#include "metagame/MetagameEvents.h"
#include "metagame/RewardPackRules.h"
#include "metagame/RewardTrackRules.h"
#include "metagame/SceneSwitch.h"
#include "metagame/ShopRules.h"
#include "metagame/StarterPackRules.h"
#include "metagame/TrainingRules.h"
#include "metagame/TutorialProgressRules.h"
#include "metagame/UnlockRules.h"
#include "metagame/UpgradeRules.h"
#include "save/PlayerSaveData.h"
#include "config/GiveUsFeedbackConfig.h"
#include "config/RateThisAppConfig.h"
#include "services/audio/GameAudioMixer.h"
#include "services/links/LinkOpener.h"
#include "services/localization/LocalizationService.h"
#include "services/remote/RemoteConfigService.h"

namespace fern {

namespace {

// A number without a name is returned as digits, so a log line stays readable. A negative value
// becomes a huge index in the cast and takes the same way out.
std::string StatName(StatConfig::Stat stat) {
    const auto names = FernEnumNames(stat);
    const auto index = static_cast<std::size_t>(stat);
    return index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(stat));
}

// Prints the raw indices: island 1, level 4 gives "1-4" for what a player would count as island 2,
// level 5.
std::string ZeroBasedId(const LevelId& levelId) {
    return std::to_string(levelId.islandIdx) + "-" + std::to_string(levelId.levelIdx);
}

// The enabled controllers, oldest first. Normally there is one; while one metagame scene replaces
// another both may be enabled for a moment, and then only the newest acts, so that no event is
// carried out twice.
std::vector<MetagameController*>& EnabledControllers() {
    // Holds plain pointers without owning them, so OnDisable has to take a controller out before
    // it goes away.
    static std::vector<MetagameController*> controllers;
    return controllers;
}

} // namespace

MetagameController::MetagameController() {
    // The fixed order in which events are offered; no two modules handle the same event.
    // Currencies and energy, then rewards, unlocks and upgrades; the shop and the reward track
    // come last, since their purchases and claims grant through the modules before them.
    rules.push_back(std::make_unique<CurrencyRules>());
    rules.push_back(std::make_unique<EnergyRules>());
    rules.push_back(std::make_unique<RewardPackRules>());
    rules.push_back(std::make_unique<UnlockRules>());
    rules.push_back(std::make_unique<UpgradeRules>());
    rules.push_back(std::make_unique<TrainingRules>());
    rules.push_back(std::make_unique<FasterShotsRules>());
    rules.push_back(std::make_unique<ShopRules>());
    rules.push_back(std::make_unique<StarterPackRules>());
    rules.push_back(std::make_unique<RewardTrackRules>());
    rules.push_back(std::make_unique<TutorialProgressRules>());
}

MetagameController::~MetagameController() = default;

// If the object were active from the start, Awake would only log the missing root config and
// OnEnable would return before preparing the save.
MetagameController& MetagameController::AddTo(engine::Scene& scene, engine::Ref<RootConfig> root) {
    engine::GameObject& object = scene.CreateGameObject("Metagame Controller");
    // Inactive while wiring, so that Awake and OnEnable already see the root config.
    object.SetActive(false);
    MetagameController& controller = object.AddComponent<MetagameController>();
    controller.rootConfig = std::move(root);
    object.SetActive(true);
    return controller;
}

// Prefers the save record taken over in OnEnable and falls back to the root config's own before
// that. Everything a context holds by reference is checked here, so callers may use those members
// without testing them; the three service pointers may still be null.
MetagameContext MetagameController::Context() {
    if (!rootConfig) throw engine::GameError("MetagameController has no root config");
    PlayerSaveData* save = playerSaveData ? playerSaveData.get() : rootConfig->playerSaveData.get();
    if (!save) throw engine::GameError("the root config has no player save data");
    if (!rootConfig->timeService) throw engine::GameError("the root config has no time service");
    MetagameContext context{*rootConfig, *save, *rootConfig->timeService, rootConfig->buildService.get(), this};
    context.remoteConfig = remoteConfigService;
    context.localization = localizationService;
    context.linkOpener = linkOpener;
    return context;
}

// The temporary context is gone on return, but the reference stays good because it points to the
// record itself.
PlayerSaveData& MetagameController::Save() { return Context().playerSaveData; }

// ---- Lifecycle ----

void MetagameController::Awake() {
    if (!rootConfig) {
        engine::Log::Error("MetagameController has no root config");
        return;
    }
    UpdateEnergy();
}

// The last entry is the controller enabled most recently; a disabled controller is not in the list
// and never acts.
bool MetagameController::IsActing() const {
    const auto& enabled = EnabledControllers();
    return !enabled.empty() && enabled.back() == this;
}

void MetagameController::OnEnable() {
    // Joining the list first makes this the acting controller before it starts listening and
    // before the modules are enabled.
    EnabledControllers().push_back(this);
    MetagameEventListenerComponent::OnEnable();
    MetagameEventService::EnableOncePerFrameDispatching(true);
    StartRoutine(DispatchMetagameEventsAtEndOfFrames());
    // Without a root config the component stays registered and listening, but HandleEvent and
    // Update return at once.
    if (!rootConfig) return;
    playerSaveData = rootConfig->playerSaveData;
    // Context throws when there is no save record, so the pointer can be used without a test on
    // the next line.
    MetagameContext context = Context();
    playerSaveData->PrepareSaveData(context.World(), context.timeService, context.AreCheatsEnabled());
    // Modules come last because they may read the save, which must be prepared by then.
    for (const auto& module : rules) module->OnEnabled(context);
}

void MetagameController::Start() {
    // A mixer that was already set is kept; the current audio system's mixer is only the fallback.
    if (!audioMixer)
        if (engine::AudioSystem* audio = engine::AudioSystem::Current()) audioMixer = &audio->Mixer();
    // The volumes come from the save record, and reading that through Context would throw without
    // a root config.
    if (rootConfig) UpdateAudioMixer();
    if (rootConfig && localizationService) {
        const PlayerSaveData* save = playerSaveData ? playerSaveData.get() : rootConfig->playerSaveData.get();
        if (save) localizationService->Initialize(save->settings.language);
    }
    timerConfigs.clear();
    if (rootConfig && rootConfig->fasterShotTimer) timerConfigs.push_back(rootConfig->fasterShotTimer);
}

// Refills, finished trainings and timer ends are dealt with before the modules' own updates, so
// those work on a record that is current for this frame. A controller that is not acting does
// nothing, which keeps clocks from being advanced twice.
void MetagameController::Update() {
    if (!rootConfig || !IsActing()) return;
    UpdateEnergy();
    UpdateTrainingDinos();
    UpdateTrainingHeroStat();
    UpdateIRealtimeTimer();
    UpdateRemoteValues();
    MetagameContext context = Context();
    for (const auto& module : rules) module->Update(context);
}

void MetagameController::OnDisable() {
    MetagameEventListenerComponent::OnDisable();
    auto& enabled = EnabledControllers();
    // The order of the others is kept, so an older controller that is still enabled moves to the
    // back and acts again.
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
    // The dispatch routine stops with the component; a change still pending stays pending
    // until the next dispatch (of a controller enabled later).
    if (enabled.empty()) MetagameEventService::EnableOncePerFrameDispatching(false);
}

// ---- Event dispatch ----

void MetagameController::HandleEvent(MetagameEvent& metagameEvent) {
    if (!rootConfig || !IsActing()) return;
    // Level flow gets the first chance; an event it recognises never reaches the modules.
    if (HandleLevelFlowEvent(metagameEvent)) return;
    DispatchToRules(metagameEvent);
}

// Stops at the first module that accepts the event and returns false when none does.
bool MetagameController::DispatchToRules(MetagameEvent& metagameEvent) {
    MetagameContext context = Context();
    for (const auto& module : rules)
        if (module->HandleEvent(metagameEvent, context)) return true;
    return false;
}

bool MetagameController::HandleLevelFlowEvent(MetagameEvent& e) {
    PlayerSaveData& save = Save();
    if (dynamic_cast<GotoWorldMapEvent*>(&e)) {
        SwitchScene(&gameObject().scene(), "WorldMapScene");
    } else if (auto* start = dynamic_cast<LevelStartEvent*>(&e)) {
        StartLevel(start->levelId, start->spellBooster);
    } else if (auto* booster = dynamic_cast<SpendSpellBoosterEvent*>(&e)) {
        if (booster->spellConfig) save.spells.SpendBooster(*booster->spellConfig);
    } else if (auto* completed = dynamic_cast<LevelCompletedEvent*>(&e)) {
        LevelCompleted(*completed, true);
    } else if (auto* claimIsland = dynamic_cast<ClaimIslandEvent*>(&e)) {
        if (auto index = Context().World().FindIslandIdxForIsland(claimIsland->islandConfig.get()))
            save.worldMap.ClaimIsland(*index);
    } else if (auto* cheatLevel = dynamic_cast<CheatUnlockLevelEvent*>(&e)) {
        Cheat_UnlockLevel(cheatLevel->levelId);
    } else if (auto* hint = dynamic_cast<ShowMetagameHintEvent*>(&e)) {
        ShowHint(hint->hint);
    } else if (auto* dinoSeen = dynamic_cast<DinoUpgradeNotificationSeenEvent*>(&e)) {
        if (dinoSeen->dinoConfig)
            save.dinos.ClearUpgradeNotification(*dinoSeen->dinoConfig);
        else
            save.dinos.ClearAllUpgradeNotifications();
    } else if (auto* shotSeen = dynamic_cast<ShotUpgradeNotificationSeenEvent*>(&e)) {
        if (shotSeen->shotConfig)
            save.shots.ClearUpgradeNotification(*shotSeen->shotConfig);
        else
            save.shots.ClearAllUpgradeNotifications();
    } else if (auto* settings = dynamic_cast<ChangeSettingsEvent*>(&e)) {
        save.settings.ChangeFromEvent(*settings);
        // Moving a volume slider is no toggle: it leaves the hidden gesture's count alone.
        if (settings->music || settings->sound || settings->language) UpdateDebug(settings->music, settings->sound);
        UpdateAudioMixer();
    } else if (auto* cheats = dynamic_cast<EnableDebugCheatsEvent*>(&e)) {
        // Not stored: the hidden cheats last for this run only.
        if (SingleBuildConfig* build = Context().CurrentBuild()) build->hiddenDebugCheatsEnabled = cheats->areEnabled;
    } else if (dynamic_cast<FeedbackClickedEvent*>(&e)) {
        save.giveUsFeedback.MarkAsClicked();
        OpenPromptLink("feedback", giveUsFeedbackConfig ? giveUsFeedbackConfig->url : std::string());
    } else if (dynamic_cast<RateThisAppClickedEvent*>(&e)) {
        save.rateThisApp.MarkAsClicked();
        OpenPromptLink("rating", rateThisAppConfig ? rateThisAppConfig->googlePlayStoreUrl : std::string());
    } else if (auto* cheatUnlock = dynamic_cast<Cheat_UnlockEvent*>(&e)) {
        if (Context().AreCheatsEnabled() && cheatUnlock->unlockable) {
            engine::Log::Info("Cheat unlocked " + cheatUnlock->unlockable->name);
            Unlock(*cheatUnlock->unlockable);
        }
    } else {
        return false;
    }
    return true;
}

void MetagameController::OpenPromptLink(const std::string& what, const std::string& url) {
    if (url.empty()) {
        engine::Log::Warning("No " + what + " link is configured; nothing to open");
        return;
    }
    if (!linkOpener) {
        engine::Log::Warning("No link opener in this scene; the " + what + " link " + url + " is not opened");
        return;
    }
    linkOpener->Open(url);
}

// ---- Level flow ----

void MetagameController::StartLevel(LevelId levelId, const std::vector<engine::Ref<SpellConfig>>& spellBooster) {
    // Starts a level in a fixed order: validate, record it as last played, place it in the root
    // config, pay the energy and switch the scene last. By the time the switch is requested, the
    // root config already names the island, level and boosters.
    MetagameContext context = Context();
    WorldConfig& world = context.World();
    // Checked first so that a bad request leaves the record as it was.
    const bool isInWorld = levelId.islandIdx >= 0 && levelId.islandIdx < static_cast<int>(world.islands.size()) &&
                           world.islands[static_cast<std::size_t>(levelId.islandIdx)] && levelId.levelIdx >= 0 &&
                           levelId.levelIdx < static_cast<int>(
                                                  world.islands[static_cast<std::size_t>(levelId.islandIdx)]->levels.size());
    if (!isInWorld) throw engine::GameError("Level " + levelId.AsIdString() + " is not in the world");
    UpdateLastPlayedLevel(levelId);
    InitLevel(*rootConfig, levelId, spellBooster);
    EnergyRules::SpendEnergy(context);
    SwitchScene(&gameObject().scene(), "IngameScene");
}

// Fills in the root config it is given rather than the controller's own state. It relies on
// levelId being inside the world, which StartLevel checks beforehand.
void MetagameController::InitLevel(RootConfig& root, LevelId levelId,
                                   const std::vector<engine::Ref<SpellConfig>>& spellBooster) {
    if (!root.world) throw engine::GameError("the root config has no world");
    root.island = root.world->GetIslandByLevelId(levelId);
    root.level = root.world->GetLevelById(levelId).levelConfig;
    root.chosenBoosters = spellBooster;
}

void MetagameController::UpdateLastPlayedLevel(LevelId levelId) {
    PlayerSaveData& save = Save();
    // Copied by value because StoreLastPlayedLevel may raise the stored maximum, and the old value
    // is needed for the comparison. Replaying an earlier level leaves the maximum as it was and
    // sends no event.
    const LevelId oldMax = save.worldMap.maxPlayedLevelId;
    save.worldMap.StoreLastPlayedLevel(levelId);
    if (oldMax < save.worldMap.maxPlayedLevelId) MetagameEvents::NewMaxLevelId(save.worldMap.maxPlayedLevelId);
}

// Books the result of a level. The id is looked up from the level config and not taken from the
// event, and a level outside the world is logged and changes nothing. A win grants chests, stars
// and unlocks, a loss is only marked as failed; the hint check, reward track progress and gate
// coins then apply to both. rewardsNeedClaiming affects the star chests alone.
void MetagameController::LevelCompleted(const LevelCompletedEvent& e, bool rewardsNeedClaiming) {
    MetagameContext context = Context();
    PlayerSaveData& save = context.playerSaveData;
    WorldConfig& world = context.World();
    const std::string levelName = e.level ? e.level->name : std::string();
    const std::optional<LevelId> found = world.FindLevelIdForLevel(e.level.get());
    if (!found) {
        engine::Log::Info("Level '" + levelName + "' (without id!) completed with " + std::to_string(e.newStars) +
                          " stars.");
        return;
    }
    const LevelId levelId = *found;
    engine::Log::Info("Level '" + levelName + "' with id " + ZeroBasedId(levelId) + " completed with " +
                      std::to_string(e.newStars) + " stars.");

    if (e.isWon) {
        // Before the stars are recorded: listeners of the gains still see the old star count.
        for (const StarChestConfig& chest : e.rewardChests)
            RewardPackRules::ApplyRewardPacks(context, chest.GetAggregatedRewardPacks(),
                                              AnalyticsCurrencySource::StarChest, levelId.AsIdString(),
                                              rewardsNeedClaiming);
        // Must come before the island chest test below, which reads the island's saved stars and
        // would otherwise miss the ones just won.
        save.worldMap.MarkLevelAsCompleted(levelId, e.newStars);
        for (const auto& unlockable : world.GetLevelById(levelId).unlockables)
            if (unlockable) Unlock(*unlockable);
        const auto& island = world.islands[static_cast<std::size_t>(levelId.islandIdx)];
        if (island && island->chest &&
            island->HasAquiredAllAvailableStars(save.worldMap.GetIslandSaveData(levelId.islandIdx))) {
            engine::Log::Info("Island chest '" + island->chest->name + "' is unlocked.");
            Unlock(*island->chest);
        }
    } else {
        save.worldMap.MarkLevelAsFailed(levelId);
    }
    CheckForUpgradeHint(levelId, *e.level, e.oldStars, e.newStars);
    // Destroyed gates count whether the level was won or lost.
    if (e.gatesDestroyed > 0) save.rewardTrack.MakeProgress(e.gatesDestroyed);
    // Sent as an event rather than written to the save, so the coins take the normal gain path;
    // false means that they are not added to the unclaimed amount.
    if (e.coinBonus > 0)
        MetagameEvents::GainCoins(e.coinBonus, AnalyticsCurrencySource::GateBonus, levelId.AsIdString(), false);
}

// Records the unlock, applies its direct effect and then tells every module. Unlike event
// dispatch, this loop does not stop at the first module that responds.
void MetagameController::Unlock(const UnlockableConfig& unlockable) {
    MetagameContext context = Context();
    PlayerSaveData& save = context.playerSaveData;
    save.unlockables.Unlock(unlockable);
    UnlockRules::ApplyUnlock(context, unlockable);
    // Feature unlocks start their feature in the module that owns it (reward track, packs).
    for (const auto& module : rules) module->OnUnlocked(unlockable, context);
}

void MetagameController::CheckForUpgradeHint(LevelId levelId, const LevelConfig& level, int oldStars,
                                             int newStars) {
    const bool isInBox = levelId.InRange(LevelId::Humanized(2, 2), LevelId::Humanized(5, 6));
    // Arms the hint for weak results in the chosen level range. Going from 1 star to 2 qualifies,
    // and so does 0 to 1; reaching 3 stars does not, nor does going straight from 0 to 2.
    const bool isArmed = oldStars <= 2 && newStars <= 2 && isInBox && !(oldStars == 0 && newStars == 2);
    // The search through the upgrades runs only when the hint is armed.
    const bool available = isArmed && AreUpgradesAvailable(level);
    HintsSaveData& hints = Save().hints;
    // Set on each call, so a hint offered by an earlier level is withdrawn when this one does not
    // qualify. The cooldown also drops each time, whatever the outcome.
    hints.SetUpgradeHintAvailable(available);
    hints.DecreaseCooldown();
}

// The hero is checked first and counts for any level. Dinos and shots count only when the level's
// inventory override lists them, so a level without an override depends on the hero alone. A dino
// also qualifies when an item can be equipped, even if no upgrade is affordable.
bool MetagameController::AreUpgradesAvailable(const LevelConfig& level) {
    PlayerSaveData& save = Save();
    if (rootConfig->game && rootConfig->game->hero && save.hero.CanUpgradeAny(*rootConfig->game->hero, save.currency))
        return true;
    if (!level.inventoryOverride) return false;
    for (const auto& dino : level.inventoryOverride->dinos)
        if (dino && (save.dinos.CanUpgrade(*dino, save.currency) || save.dinos.CanEquipItem(*dino))) return true;
    for (const auto& shot : level.inventoryOverride->shots)
        if (shot && save.shots.CanUpgrade(*shot, save.currency)) return true;
    return false;
}

// Hints other than Booster and Upgrade leave the record unchanged.
void MetagameController::ShowHint(MetagameHint hint) {
    HintsSaveData& hints = Save().hints;
    if (hint == MetagameHint::Booster)
        hints.MarkBoosterHintAsShown();
    else if (hint == MetagameHint::Upgrade)
        hints.MarkUpgradeHintAsShown();
}

// Plays through everything before the target as perfect wins, leaving the target itself open. For
// island index 1 and level index 2, that is all of island 0 and levels 0 and 1 of island 1. A
// target of 0, 0 completes nothing, and an island index beyond the world ends at the last island.
void MetagameController::Cheat_UnlockLevel(LevelId target) {
    MetagameContext context = Context();
    WorldConfig& world = context.World();
    engine::Log::Info("Cheat_UnlockLevel: " + target.ToString());
    for (int i = 0; i <= target.islandIdx && i < static_cast<int>(world.islands.size()); ++i) {
        const auto& island = world.islands[static_cast<std::size_t>(i)];
        if (!island) continue;
        engine::Log::Info("Cheat_UnlockLevel - unlocking island : " + std::to_string(i + 1));
        for (int j = 0; j < static_cast<int>(island->levels.size()); ++j) {
            // Earlier islands run to their last level; only the target's own island is cut short.
            if (i == target.islandIdx && j >= target.levelIdx) break;
            engine::Log::Info("Cheat_UnlockLevel - unlocking level : " + std::to_string(j + 1));
            const IslandLevelConfig& islandLevel = island->levels[static_cast<std::size_t>(j)];
            // Builds the event of a first win with 3 stars, so the normal completion code grants
            // the rewards and no upgrade hint is armed.
            LevelCompletedEvent event;
            event.isWon = true;
            event.levelId = LevelId(i, j);
            event.level = islandLevel.levelConfig;
            event.oldStars = 0;
            event.newStars = 3;
            event.rewardChests = {islandLevel.chest1, islandLevel.chest2, islandLevel.chest3};
            if (auto* simple = dynamic_cast<const SimpleLevelConfig*>(islandLevel.levelConfig.get()))
                event.gatesDestroyed = static_cast<int>(simple->gates.size());
            // With 4 gates and a bonus of 5 per gate, the level pays 20 coins.
            event.coinBonus = islandLevel.gateCoinBonus * event.gatesDestroyed;
            event.completionTime = 0;
            // The false keeps the star chest rewards out of the unclaimed amounts, as no interface
            // will show them arriving.
            LevelCompleted(event, false);
            // LevelCompleted has only unlocked these, so they are claimed here as well. An island
            // chest it may have unlocked is not in this list and is not claimed by the loop.
            for (const auto& unlockable : islandLevel.unlockables)
                if (unlockable && context.playerSaveData.unlockables.CanClaim(*unlockable))
                    UnlockRules::ClaimUnlockable(context, unlockable, AnalyticsCurrencySource::LevelChest, false);
        }
    }
}

// ---- Per frame ----

void MetagameController::UpdateEnergy() {
    MetagameContext context = Context();
    EnergyRules::UpdateEnergy(context);
}

// Sends a finish event for each dino whose training time is over and leaves the change of the
// record to the handler of that event.
void MetagameController::UpdateTrainingDinos() {
    MetagameContext context = Context();
    PlayerSaveData& save = context.playerSaveData;
    const engine::DateTime now = context.Now();
    // Names first: finishing a training changes the records the pointers point into.
    std::vector<std::string> training;
    for (DinoSaveData* dino : save.dinos.GetTrainingDinos()) training.push_back(dino->name);
    for (const std::string& name : training) {
        engine::Ref<DinoUnitConfig> config = context.World().FindDinoConfigByName(name);
        if (!config) continue;
        // Looked up again for each name, since an earlier finish may have changed the records.
        DinoSaveData* record = save.dinos.FindDinoByName(name);
        if (!record) continue;
        const std::optional<bool> finished = record->CheckTrainingFinished(*config, now);
        // An empty result and a false one are both passed over; only a definite true finishes the
        // training.
        if (finished && *finished) {
            engine::Log::Info("Training finished for " + name);
            MetagameEvents::FinishTrainingDino(config);
        }
    }
}

void MetagameController::UpdateTrainingHeroStat() {
    if (!rootConfig->game || !rootConfig->game->hero) return;
    const HeroUnitConfig& hero = *rootConfig->game->hero;
    MetagameContext context = Context();
    const engine::DateTime now = context.Now();
    for (StatConfig::Stat stat : context.playerSaveData.hero.GetStatsInTraining()) {
        const std::optional<bool> finished = context.playerSaveData.hero.CheckTrainingFinished(hero, stat, now);
        if (!finished || !*finished) continue;
        engine::Log::Info("Training finished for " + StatName(stat));
        // Without a matching stat config there is nothing to send, so the stat stays in training
        // and the error is logged again on the next frame.
        if (engine::Ref<StatConfig> statConfig = hero.FindStatConfig(stat))
            MetagameEvents::FinishTrainingHeroStat(statConfig);
        else
            engine::Log::Error("StatConfig not found in hero config for enum " + StatName(stat));
    }
}

// Without a timer config the boost's duration is unknown, so nothing is checked. Once the duration
// has passed, the stop goes out as an event and FasterShotsRules clears the timer.
void MetagameController::UpdateIRealtimeTimer() {
    const engine::Ref<FasterShotTimerConfig>& timer = rootConfig->fasterShotTimer;
    if (!timer) return;
    MetagameContext context = Context();
    if (context.playerSaveData.fasterShotsSaveData.CheckTimerEnd(context.Now(), timer->TimerDuration()))
        MetagameEvents::StopFasterShotsTimer(timer);
}

void MetagameController::UpdateRemoteValues() {
    // Applied at most once per controller, as soon as the data is ready. A missing world returns
    // before the flag is set, so that case is tried again on later frames.
    if (remoteValuesApplied || !remoteConfigService || !remoteConfigService->IsRemoteDataReady()) return;
    if (!rootConfig->world) return;
    // Set first: a value that cannot be used is logged by the service and not retried each frame.
    remoteValuesApplied = true;
    remoteConfigService->ApplyRemoteData(*rootConfig->world);
}

// ---- Settings ----

void MetagameController::UpdateAudioMixer() {
    const SettingsSaveData& settings = Save().settings;
    EnableAudioParam(GameAudioMixer::kSoundVolume, settings.soundFx, settings.soundVolume);
    EnableAudioParam(GameAudioMixer::kMusicVolume, settings.music, settings.musicVolume);
}

void MetagameController::EnableAudioParam(const std::string& paramName, bool isEnabled, float volume) {
    // Without any audio system (tests, tools) there is nothing to switch.
    if (!audioMixer && !engine::AudioSystem::Current()) return;
    GameAudioMixer::EnableAudioParam(audioMixer, paramName, isEnabled, volume);
}

// Watches for the settings gesture that turns on the hidden cheats: exactly
// kDebugGestureToggleCount music changes in a row, followed by the same number of sound changes.
// Either direction of a switch counts. It applies only to builds whose cheats are hidden.
void MetagameController::UpdateDebug(std::optional<bool> music, std::optional<bool> sound) {
    const SingleBuildConfig* build = Context().CurrentBuild();
    if (!build || !build->debugCheatsHidden) return;
    if (music) {
        ++musicToggleCount;
        // Music in the middle of the sound part voids the gesture: the music count is now above
        // the required number, so the next sound change clears both counters.
        soundToggleCount = 0;
    } else if (sound && musicToggleCount == kDebugGestureToggleCount) {
        ++soundToggleCount;
        if (soundToggleCount == kDebugGestureToggleCount) {
            musicToggleCount = 0;
            soundToggleCount = 0;
            MetagameEvents::EnableDebugCheats(true);
        }
    } else {
        // Reached when sound comes after too few or too many music changes, or when the event
        // touched neither switch; the gesture starts over.
        musicToggleCount = 0;
        soundToggleCount = 0;
    }
}

} // namespace fern
