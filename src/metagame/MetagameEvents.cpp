#include "metagame/MetagameEvents.h"

#include <utility>

#include "config/UnlockableConfig.h"

namespace fern {

namespace {

void Send(MetagameEvent& event) { MetagameEventService::Instance().Send(event); }

template <class TEvent>
void SendEmpty() {
    TEvent event;
    Send(event);
}

} // namespace

// ---- Level flow ----

void MetagameEvents::ChooseLevel(LevelId levelId) {
    ChooseLevelEvent event;
    event.levelId = levelId;
    Send(event);
}

void MetagameEvents::LevelStart(LevelId levelId, std::vector<engine::Ref<SpellConfig>> spellBooster) {
    LevelStartEvent event;
    event.levelId = levelId;
    event.spellBooster = std::move(spellBooster);
    Send(event);
}

void MetagameEvents::IntroLevelStart(LevelId levelId) {
    IntroLevelStartEvent event;
    event.levelId = levelId;
    Send(event);
}

void MetagameEvents::LevelCompleted(bool isWon, LevelId levelId, const engine::Ref<LevelConfig>& level,
                                    int oldStars, int newStars, std::vector<StarChestConfig> rewardChests,
                                    int coinBonus, int gatesDestroyed, int completionTime) {
    LevelCompletedEvent event;
    event.isWon = isWon;
    event.levelId = levelId;
    event.level = level;
    event.oldStars = oldStars;
    event.newStars = newStars;
    event.rewardChests = std::move(rewardChests);
    event.coinBonus = coinBonus;
    event.gatesDestroyed = gatesDestroyed;
    event.completionTime = completionTime;
    Send(event);
}

void MetagameEvents::NewMaxLevelId(LevelId maxLevelId) {
    NewMaxLevelEvent event;
    event.maxLevelId = maxLevelId;
    Send(event);
}

void MetagameEvents::GotoWorldMap() { SendEmpty<GotoWorldMapEvent>(); }
void MetagameEvents::GotoStartScreen() { SendEmpty<GotoStartScreenEvent>(); }

// ---- Currencies and boosters ----

void MetagameEvents::GainCoins(int coins, AnalyticsCurrencySource source, std::string item, bool needsClaiming) {
    GainCoinsEvent event;
    event.coins = coins;
    event.analyticsSource = source;
    event.analyticsItem = std::move(item);
    event.needsClaiming = needsClaiming;
    Send(event);
}

void MetagameEvents::GainDiamonds(int diamonds, AnalyticsCurrencySource source, std::string item,
                                  bool needsClaiming) {
    GainDiamondsEvent event;
    event.diamonds = diamonds;
    event.analyticsSource = source;
    event.analyticsItem = std::move(item);
    event.needsClaiming = needsClaiming;
    Send(event);
}

void MetagameEvents::GainEnergy(int energy, AnalyticsCurrencySource source, std::string item, bool needsClaiming) {
    GainEnergyEvent event;
    event.energy = energy;
    event.analyticsSource = source;
    event.analyticsItem = std::move(item);
    event.needsClaiming = needsClaiming;
    Send(event);
}

void MetagameEvents::GainAnalyticsResource(AnalyticsCurrency currency, int amount, AnalyticsCurrencySource source,
                                           std::string item, bool needsClaiming) {
    GainAnalyticsResourceEvent event;
    event.analyticsCurrency = currency;
    event.amount = amount;
    event.analyticsSource = source;
    event.analyticsItem = std::move(item);
    event.needsClaiming = needsClaiming;
    Send(event);
}

void MetagameEvents::SpendCoins(int coins, AnalyticsCurrencySink sink, std::string item) {
    SpendCoinsEvent event;
    event.coins = coins;
    event.analyticsSink = sink;
    event.analyticsItem = std::move(item);
    Send(event);
}

void MetagameEvents::SpendDiamonds(int diamonds, AnalyticsCurrencySink sink, std::string item) {
    SpendDiamondsEvent event;
    event.diamonds = diamonds;
    event.analyticsSink = sink;
    event.analyticsItem = std::move(item);
    Send(event);
}

void MetagameEvents::SpendEnergy() { SendEmpty<SpendEnergyEvent>(); }

void MetagameEvents::SpendSpellBooster(const engine::Ref<SpellConfig>& spellConfig) {
    SpendSpellBoosterEvent event;
    event.spellConfig = spellConfig;
    Send(event);
}

void MetagameEvents::GainAdReward(const engine::Ref<AdRewardConfig>& adRewardConfig) {
    GainAdRewardEvent event;
    event.adRewardConfig = adRewardConfig;
    Send(event);
}

void MetagameEvents::CheatAddCurrency(const CurrencySaveData& currency) {
    CheatAddCurrencyEvent event;
    event.currency = currency;
    Send(event);
}

void MetagameEvents::CheatAddBooster(const engine::Ref<SpellConfig>& spell) {
    CheatAddBoosterEvent event;
    event.spell = spell;
    Send(event);
}

// ---- Chests, packs, unlocks and islands ----

void MetagameEvents::GainChest(const engine::Ref<ChestUnlockConfig>& chestUnlock, AnalyticsCurrencySource source,
                               std::string analyticsItemName, bool needsClaiming) {
    GainChestEvent event;
    event.chest = chestUnlock;
    event.source = source;
    event.analyticsItemName = std::move(analyticsItemName);
    event.needsClaiming = needsClaiming;
    Send(event);
}

void MetagameEvents::OpenChest(const engine::Ref<ChestUnlockConfig>& chest, AnalyticsCurrencySource source,
                               std::string analyticsItemName, bool needsClaiming) {
    OpenChestEvent event;
    event.chest = chest;
    event.source = source;
    event.analyticsItemName = std::move(analyticsItemName);
    event.needsClaiming = needsClaiming;
    Send(event);
}

void MetagameEvents::ClaimRewardPack(const engine::Ref<RewardPackConfig>& rewardPack) {
    ClaimRewardPackEvent event;
    event.rewardPack = rewardPack;
    Send(event);
}

void MetagameEvents::ClaimDinoCards(const engine::Ref<DinoUnitConfig>& dinoUnitConfig, int cardCount) {
    ClaimDinoCardsEvent event;
    event.dinoUnitConfig = dinoUnitConfig;
    event.cardCount = cardCount;
    Send(event);
}

void MetagameEvents::ClaimShotCards(const engine::Ref<ShotConfig>& shotConfig, int cardCount) {
    ClaimShotCardsEvent event;
    event.shotConfig = shotConfig;
    event.cardCount = cardCount;
    Send(event);
}

void MetagameEvents::ClaimUnlockable(const engine::Ref<UnlockableConfig>& unlockable,
                                     AnalyticsCurrencySource source) {
    ClaimUnlockableEvent event;
    event.unlockable = unlockable;
    event.source = source;
    Send(event);
}

void MetagameEvents::ClaimIslandChest(const engine::Ref<ChestUnlockConfig>& chest) {
    ClaimUnlockable(chest, AnalyticsCurrencySource::IslandChest);
}

void MetagameEvents::Cheat_Unlock(const engine::Ref<UnlockableConfig>& unlockable) {
    Cheat_UnlockEvent event;
    event.unlockable = unlockable;
    Send(event);
}

void MetagameEvents::ClaimIsland(const engine::Ref<IslandConfig>& islandConfig, bool wasPurchased) {
    ClaimIslandEvent event;
    event.islandConfig = islandConfig;
    event.wasPurchased = wasPurchased;
    Send(event);
}

void MetagameEvents::UnlockIsland(const engine::Ref<IslandConfig>& islandConfig) {
    PurchaseIslandEvent event;
    event.islandConfig = islandConfig;
    Send(event);
}

void MetagameEvents::CheatUnlockLevel(LevelId levelId) {
    CheatUnlockLevelEvent event;
    event.levelId = levelId;
    Send(event);
}

// ---- Upgrades and timers ----

namespace {

template <class TEvent, class TConfig>
void SendDino(const engine::Ref<TConfig>& dino) {
    TEvent event;
    event.dinoConfig = dino;
    Send(event);
}

template <class TEvent, class TConfig>
void SendStat(const engine::Ref<TConfig>& stat) {
    TEvent event;
    event.statConfig = stat;
    Send(event);
}

template <class TEvent, class TConfig>
void SendShot(const engine::Ref<TConfig>& shot) {
    TEvent event;
    event.shotConfig = shot;
    Send(event);
}

template <class TEvent>
void SendTimer(const engine::Ref<ITimeBasedEvent>& timer) {
    TEvent event;
    event.timerConfig = timer;
    Send(event);
}

} // namespace

void MetagameEvents::LevelUpHeroStat(const engine::Ref<StatConfig>& stat) { SendStat<LevelUpHeroStatEvent>(stat); }
void MetagameEvents::LevelUpDino(const engine::Ref<DinoUnitConfig>& dino) { SendDino<LevelUpDinoEvent>(dino); }
void MetagameEvents::LevelUpShot(const engine::Ref<ShotConfig>& shot) { SendShot<LevelUpShotEvent>(shot); }
void MetagameEvents::StartTrainingDino(const engine::Ref<DinoUnitConfig>& dino) {
    SendDino<StartTrainingDinoEvent>(dino);
}
void MetagameEvents::StartTrainingHeroStat(const engine::Ref<StatConfig>& stat) {
    SendStat<StartTrainingHeroStatEvent>(stat);
}
void MetagameEvents::FinishTrainingDino(const engine::Ref<DinoUnitConfig>& dino) {
    SendDino<FinishTrainingDinoEvent>(dino);
}
void MetagameEvents::FinishTrainingHeroStat(const engine::Ref<StatConfig>& stat) {
    SendStat<FinishTrainingHeroStatsEvent>(stat);
}
void MetagameEvents::EquipDinoItem(const engine::Ref<DinoUnitConfig>& dino) { SendDino<EquipDinoItemEvent>(dino); }
void MetagameEvents::DinoUpgradeNotificationSeen(const engine::Ref<DinoUnitConfig>& dinoConfig) {
    SendDino<DinoUpgradeNotificationSeenEvent>(dinoConfig);
}
void MetagameEvents::ShotUpgradeNotificationSeen(const engine::Ref<ShotConfig>& shotConfig) {
    SendShot<ShotUpgradeNotificationSeenEvent>(shotConfig);
}
void MetagameEvents::StartFasterShotsTimer(const engine::Ref<ITimeBasedEvent>& timer) {
    SendTimer<StartFasterShotsTimerEvent>(timer);
}
void MetagameEvents::StopFasterShotsTimer(const engine::Ref<ITimeBasedEvent>& timer) {
    SendTimer<StopFasterShotsTimerEvent>(timer);
}

// ---- Shop ----

void MetagameEvents::BuyShopItem(const engine::Ref<ShopItemConfig>& shopItemConfig,
                                 std::optional<int> dailyOfferSlot) {
    BuyShopItemEvent event;
    event.shopItemConfig = shopItemConfig;
    event.dailyOfferSlot = dailyOfferSlot;
    Send(event);
}

void MetagameEvents::ShopItemPurchase(const engine::Ref<ShopItemConfig>& shopItemConfig, bool wasSuccessful) {
    ShopItemPurchaseEvent event;
    event.wasSuccessful = wasSuccessful;
    event.shopItemConfig = shopItemConfig;
    Send(event);
}

void MetagameEvents::HandleMissingCurrency(ShopCurrency missingCurrency) {
    HandleMissingCurrencyEvent event;
    event.missingCurrency = missingCurrency;
    Send(event);
}

// ---- Reward track ----

void MetagameEvents::ClaimRewardTrackItem(const engine::Ref<RewardTrackItemConfig>& item, bool isPremium,
                                          int segmentIndex) {
    ClaimRewardTrackItemEvent event;
    event.item = item;
    event.isPremium = isPremium;
    event.segmentIndex = segmentIndex;
    Send(event);
}

void MetagameEvents::ClaimRewardTrackProgress() { SendEmpty<ClaimRewardTrackProgressEvent>(); }
void MetagameEvents::ClaimAutoCollectedRewardTrackItems() { SendEmpty<ClaimAutoCollectedRewardTrackItemsEvent>(); }

// ---- Windows ----

void MetagameEvents::ShowDinoUnlockWindow(const engine::Ref<DinoUnitConfig>& dino) {
    ShowDinoUnlockWindowEvent event;
    event.dinoUnitConfig = dino;
    Send(event);
}

void MetagameEvents::ShowUnlockWindow(const engine::Ref<UnlockableConfig>& unlockable) {
    ShowUnlockWindowEvent event;
    event.unlockableConfig = unlockable;
    Send(event);
}

void MetagameEvents::ShowSpecialOfferWindow(const engine::Ref<SpecialOfferBundleShopItemConfig>& bundle) {
    ShowSpecialOfferWindowEvent event;
    event.specialOfferBundle = bundle;
    Send(event);
}

void MetagameEvents::ShowRewardTrackWindow() { SendEmpty<ShowRewardTrackWindowEvent>(); }
void MetagameEvents::ShowOutOfEnergyWindow() { SendEmpty<ShowOutOfEnergyWindowEvent>(); }
void MetagameEvents::ShowUpgradeWindow() { SendEmpty<ShowUpgradeWindowEvent>(); }
void MetagameEvents::ShowDinoUpgradeWindow(const engine::Ref<DinoUnitConfig>& dino) {
    SendDino<ShowDinoUpgradeWindowEvent>(dino);
}
void MetagameEvents::ShowShotUpgradeWindow(const engine::Ref<ShotConfig>& shot) {
    SendShot<ShowShotUpgradeWindowEvent>(shot);
}

void MetagameEvents::ShowShopWindow(const engine::Ref<ShopGroupConfig>& gotoGroup, bool pushWindow) {
    ShowShopWindowEvent event;
    event.gotoGroup = gotoGroup;
    event.pushWindow = pushWindow;
    Send(event);
}

void MetagameEvents::ShowSeasonPassShopWindow() { SendEmpty<ShowSeasonPassShopWindowEvent>(); }

void MetagameEvents::ShowStarterPackWindow(const engine::Ref<StarterPackConfig>& config) {
    ShowPackWindowEvent event;
    event.starterPackConfig = config;
    Send(event);
}

void MetagameEvents::ShowGiveUsFeedbackWindow() { SendEmpty<ShowGiveUsFeedbackWindowEvent>(); }
void MetagameEvents::ShowRateThisAppWindow() { SendEmpty<ShowRateThisAppWindowEvent>(); }

void MetagameEvents::ShowQuickBuyWindow(const engine::Ref<ShopItemConfig>& item) {
    ShowQuickBuyWindowEvent event;
    event.shopItemConfig = item;
    Send(event);
}

void MetagameEvents::ShowMetagameHint(MetagameHint hint) {
    ShowMetagameHintEvent event;
    event.hint = hint;
    Send(event);
}

// ---- Settings, prompts, debug, tutorials ----

void MetagameEvents::ChangeSettings(std::optional<bool> music, std::optional<bool> sound,
                                    std::optional<std::string> language) {
    ChangeSettingsEvent event;
    event.music = music;
    event.sound = sound;
    event.language = std::move(language);
    Send(event);
}

void MetagameEvents::ChangeVolumes(std::optional<float> musicVolume, std::optional<float> soundVolume) {
    ChangeSettingsEvent event;
    event.musicVolume = musicVolume;
    event.soundVolume = soundVolume;
    Send(event);
}

void MetagameEvents::EnableDebugCheats(bool areEnabled) {
    EnableDebugCheatsEvent event;
    event.areEnabled = areEnabled;
    Send(event);
}

void MetagameEvents::FeedbackClicked() { SendEmpty<FeedbackClickedEvent>(); }
void MetagameEvents::RateThisAppClicked() { SendEmpty<RateThisAppClickedEvent>(); }

void MetagameEvents::TutorialTrigger(MetagameTutorialTrigger trigger) {
    MetagameTutorialTriggerEvent event;
    event.trigger = trigger;
    Send(event);
}

void MetagameEvents::MetagameTutorialStep(std::string topicName, std::string stepName) {
    MetagameTutorialStepEvent event;
    event.topicName = std::move(topicName);
    event.stepName = std::move(stepName);
    Send(event);
}

void MetagameEvents::IngameTutorialStep(LevelId levelId, std::string stepName) {
    IngameTutorialStepEvent event;
    event.levelId = levelId;
    event.stepName = std::move(stepName);
    Send(event);
}

void MetagameEvents::IngameTutorialFinished(LevelId levelId) {
    IngameTutorialFinishedEvent event;
    event.levelId = levelId;
    Send(event);
}

void MetagameEvents::MetagameTutorialQueued(std::string topicName) {
    MetagameTutorialQueuedEvent event;
    event.topicName = std::move(topicName);
    Send(event);
}

void MetagameEvents::MetagameTutorialFinished(std::string topicName) {
    MetagameTutorialFinishedEvent event;
    event.topicName = std::move(topicName);
    Send(event);
}

} // namespace fern
