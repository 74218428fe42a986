#pragma once
// Events of the metagame bus and their send operations. Each send operation builds one event
// from its arguments and sends it on MetagameEventService::Instance(); the metagame controller
// (the bus's main handler) sees it first and carries out every request that changes the player
// record, so every other listener already sees the changed record.
#include <optional>
#include <string>
#include <vector>

#include "common/events/MetagameEventService.h"
#include "config/LevelId.h"
#include "config/StarChestConfig.h"
#include "engine/assets/Asset.h"
#include "metagame/AnalyticsLabels.h"
#include "metagame/MetagameHint.h"
#include "metagame/MetagameTutorialTrigger.h"
#include "config/ShopCurrency.h"
#include "save/CurrencySaveData.h"

namespace fern {

class AdRewardConfig;
class ChestUnlockConfig;
class DinoUnitConfig;
class ITimeBasedEvent;
class IslandConfig;
class LevelConfig;
class RewardPackConfig;
class RewardTrackItemConfig;
class ShopGroupConfig;
class ShopItemConfig;
class ShotConfig;
class SpecialOfferBundleShopItemConfig;
class SpellConfig;
class StarterPackConfig;
class StatConfig;
class UnlockableConfig;

// ---- Level flow ----

/// A level dot was tapped.
struct ChooseLevelEvent : MetagameEvent {
    LevelId levelId;
};

/// The deck selection starts a level with the chosen spell boosters (one entry per booster).
struct LevelStartEvent : MetagameEvent {
    LevelId levelId;
    std::vector<engine::Ref<SpellConfig>> spellBooster;
};

/// A level ended, won or lost. Sent once per level by the level driver.
struct LevelCompletedEvent : MetagameEvent {
    bool isWon = false;
    LevelId levelId;
    engine::Ref<LevelConfig> level;
    int newStars = 0;
    int oldStars = 0;
    /// Star chests earned for the first time, in the order chest1, chest2, chest3.
    std::vector<StarChestConfig> rewardChests;
    /// Coins for the gates destroyed (paid on a loss too).
    int coinBonus = 0;
    int gatesDestroyed = 0;
    /// Seconds on the star timer, rounded to a whole number (halves to even).
    int completionTime = 0;
};

/// A level beyond every level played so far was started.
/// The intro led a new player straight into a level: it was set up without a LevelStartEvent
/// (no energy spent), and the analytics still count the play as started.
struct IntroLevelStartEvent : MetagameEvent {
    LevelId levelId;
};

struct NewMaxLevelEvent : MetagameEvent {
    LevelId maxLevelId;
};

struct GotoWorldMapEvent : MetagameEvent {};
struct GotoStartScreenEvent : MetagameEvent {};

// ---- Currencies and boosters ----

struct GainCoinsEvent : MetagameEvent {
    int coins = 0;
    AnalyticsCurrencySource analyticsSource = AnalyticsCurrencySource::Shop;
    std::string analyticsItem;
    /// The amount is also recorded as unclaimed until the interface shows it flying in.
    bool needsClaiming = false;
};

struct GainDiamondsEvent : MetagameEvent {
    int diamonds = 0;
    AnalyticsCurrencySource analyticsSource = AnalyticsCurrencySource::Shop;
    std::string analyticsItem;
    bool needsClaiming = false;
};

/// Energy has no unclaimed part: needsClaiming is carried for the listeners only.
struct GainEnergyEvent : MetagameEvent {
    int energy = 0;
    AnalyticsCurrencySource analyticsSource = AnalyticsCurrencySource::Shop;
    std::string analyticsItem;
    bool needsClaiming = false;
};

/// A gain of something that is not coins, diamonds or energy; for the analytics only.
struct GainAnalyticsResourceEvent : MetagameEvent {
    AnalyticsCurrency analyticsCurrency = AnalyticsCurrency::Coins;
    int amount = 0;
    AnalyticsCurrencySource analyticsSource = AnalyticsCurrencySource::Shop;
    std::string analyticsItem;
    bool needsClaiming = false;
};

struct SpendCoinsEvent : MetagameEvent {
    int coins = 0;
    AnalyticsCurrencySink analyticsSink = AnalyticsCurrencySink::Shop;
    std::string analyticsItem;
};

struct SpendDiamondsEvent : MetagameEvent {
    int diamonds = 0;
    AnalyticsCurrencySink analyticsSink = AnalyticsCurrencySink::Shop;
    std::string analyticsItem;
};

/// Spends one energy.
struct SpendEnergyEvent : MetagameEvent {};

/// One chosen spell booster was taken into the level and is to be removed from the stock.
struct SpendSpellBoosterEvent : MetagameEvent {
    engine::Ref<SpellConfig> spellConfig;
};

/// A rewarded ad was watched to the end.
struct GainAdRewardEvent : MetagameEvent {
    engine::Ref<AdRewardConfig> adRewardConfig;
};

struct CheatAddCurrencyEvent : MetagameEvent {
    CurrencySaveData currency;
};

struct CheatAddBoosterEvent : MetagameEvent {
    engine::Ref<SpellConfig> spell;
};

// ---- Chests, packs, unlocks and islands ----

/// A chest was gained; the controller resolves it and sends OpenChestEvent.
struct GainChestEvent : MetagameEvent {
    engine::Ref<ChestUnlockConfig> chest;
    AnalyticsCurrencySource source = AnalyticsCurrencySource::Shop;
    std::string analyticsItemName;
    bool needsClaiming = false;
};

/// A resolved chest is opened: `chest` is the resolved working copy, not the authored asset.
struct OpenChestEvent : MetagameEvent {
    engine::Ref<ChestUnlockConfig> chest;
    AnalyticsCurrencySource source = AnalyticsCurrencySource::Shop;
    std::string analyticsItemName;
    bool needsClaiming = false;
};

struct ClaimRewardPackEvent : MetagameEvent {
    engine::Ref<RewardPackConfig> rewardPack;
};

struct ClaimDinoCardsEvent : MetagameEvent {
    engine::Ref<DinoUnitConfig> dinoUnitConfig;
    int cardCount = 0;
};

struct ClaimShotCardsEvent : MetagameEvent {
    engine::Ref<ShotConfig> shotConfig;
    int cardCount = 0;
};

struct ClaimUnlockableEvent : MetagameEvent {
    engine::Ref<UnlockableConfig> unlockable;
    AnalyticsCurrencySource source = AnalyticsCurrencySource::LevelChest;
};

/// Debug: unlocks only while the build's cheats are on.
struct Cheat_UnlockEvent : MetagameEvent {
    engine::Ref<UnlockableConfig> unlockable;
};

struct ClaimIslandEvent : MetagameEvent {
    engine::Ref<IslandConfig> islandConfig;
    bool wasPurchased = false;
};

struct PurchaseIslandEvent : MetagameEvent {
    engine::Ref<IslandConfig> islandConfig;
};

struct CheatUnlockLevelEvent : MetagameEvent {
    LevelId levelId;
};

// ---- Upgrades and timers ----

struct LevelUpHeroStatEvent : MetagameEvent {
    engine::Ref<StatConfig> statConfig;
};
struct LevelUpDinoEvent : MetagameEvent {
    engine::Ref<DinoUnitConfig> dinoConfig;
};
struct LevelUpShotEvent : MetagameEvent {
    engine::Ref<ShotConfig> shotConfig;
};
struct StartTrainingDinoEvent : MetagameEvent {
    engine::Ref<DinoUnitConfig> dinoConfig;
};
struct StartTrainingHeroStatEvent : MetagameEvent {
    engine::Ref<StatConfig> statConfig;
};
struct FinishTrainingDinoEvent : MetagameEvent {
    engine::Ref<DinoUnitConfig> dinoConfig;
};
struct FinishTrainingHeroStatsEvent : MetagameEvent {
    engine::Ref<StatConfig> statConfig;
};
struct EquipDinoItemEvent : MetagameEvent {
    engine::Ref<DinoUnitConfig> dinoConfig;
};
/// No dino: every dino's badge.
struct DinoUpgradeNotificationSeenEvent : MetagameEvent {
    engine::Ref<DinoUnitConfig> dinoConfig;
};
/// No shot: every shot's badge.
struct ShotUpgradeNotificationSeenEvent : MetagameEvent {
    engine::Ref<ShotConfig> shotConfig;
};
struct StartFasterShotsTimerEvent : MetagameEvent {
    engine::Ref<ITimeBasedEvent> timerConfig;
};
struct StopFasterShotsTimerEvent : MetagameEvent {
    engine::Ref<ITimeBasedEvent> timerConfig;
};

// ---- Shop ----

struct BuyShopItemEvent : MetagameEvent {
    engine::Ref<ShopItemConfig> shopItemConfig;
    /// The item's slot in today's daily offers, when it is one.
    std::optional<int> dailyOfferSlot;
};

struct ShopItemPurchaseEvent : MetagameEvent {
    bool wasSuccessful = false;
    engine::Ref<ShopItemConfig> shopItemConfig;
};

struct HandleMissingCurrencyEvent : MetagameEvent {
    ShopCurrency missingCurrency = ShopCurrency::Coins;
};

struct ShowMissingCurrencyDialogEvent : MetagameEvent {
    ShopCurrency missingCurrency = ShopCurrency::Coins;
    bool pushShopWindow = false;
};

// ---- Reward track ----

struct ClaimRewardTrackItemEvent : MetagameEvent {
    engine::Ref<RewardTrackItemConfig> item;
    bool isPremium = false;
    int segmentIndex = 0;
};
struct ClaimRewardTrackProgressEvent : MetagameEvent {};
struct ClaimAutoCollectedRewardTrackItemsEvent : MetagameEvent {};

// ---- Windows (requests to the world map) ----

struct ShowDinoUnlockWindowEvent : MetagameEvent {
    engine::Ref<DinoUnitConfig> dinoUnitConfig;
};
struct ShowUnlockWindowEvent : MetagameEvent {
    engine::Ref<UnlockableConfig> unlockableConfig;
};
struct ShowSpecialOfferWindowEvent : MetagameEvent {
    engine::Ref<SpecialOfferBundleShopItemConfig> specialOfferBundle;
};
struct ShowRewardTrackWindowEvent : MetagameEvent {};
struct ShowOutOfEnergyWindowEvent : MetagameEvent {};
struct ShowUpgradeWindowEvent : MetagameEvent {};
struct ShowDinoUpgradeWindowEvent : MetagameEvent {
    engine::Ref<DinoUnitConfig> dinoConfig;
};
struct ShowShotUpgradeWindowEvent : MetagameEvent {
    engine::Ref<ShotConfig> shotConfig;
};
struct ShowShopWindowEvent : MetagameEvent {
    engine::Ref<ShopGroupConfig> gotoGroup;
    bool pushWindow = false;
};
struct ShowSeasonPassShopWindowEvent : MetagameEvent {};
struct ShowPackWindowEvent : MetagameEvent {
    engine::Ref<StarterPackConfig> starterPackConfig;
};
struct ShowGiveUsFeedbackWindowEvent : MetagameEvent {};
struct ShowRateThisAppWindowEvent : MetagameEvent {};
struct ShowQuickBuyWindowEvent : MetagameEvent {
    engine::Ref<ShopItemConfig> shopItemConfig;
};
struct ShowMetagameHintEvent : MetagameEvent {
    MetagameHint hint = MetagameHint::None;
};

// ---- Settings, prompts, debug, tutorials ----

/// Unset values stay as they are.
struct ChangeSettingsEvent : MetagameEvent {
    std::optional<bool> music;
    std::optional<bool> sound;
    std::optional<std::string> language;
    /// The volume sliders (0 to 1); unset = unchanged.
    std::optional<float> musicVolume;
    std::optional<float> soundVolume;
};
struct EnableDebugCheatsEvent : MetagameEvent {
    bool areEnabled = false;
};
struct FeedbackClickedEvent : MetagameEvent {};
struct RateThisAppClickedEvent : MetagameEvent {};
struct MetagameTutorialTriggerEvent : MetagameEvent {
    MetagameTutorialTrigger trigger = MetagameTutorialTrigger::None;
};
struct MetagameTutorialStepEvent : MetagameEvent {
    std::string topicName;
    std::string stepName;
};
struct IngameTutorialStepEvent : MetagameEvent {
    LevelId levelId;
    std::string stepName;
};
/// The battle tutorial of the level has run to its end (its progress is no longer kept).
struct IngameTutorialFinishedEvent : MetagameEvent {
    LevelId levelId;
};
/// A world-map topic was queued; it is kept in the save until it finishes.
struct MetagameTutorialQueuedEvent : MetagameEvent {
    std::string topicName;
};
/// A world-map topic ran to its end, or was dropped.
struct MetagameTutorialFinishedEvent : MetagameEvent {
    std::string topicName;
};

/// The send operations of the metagame bus: each creates one event, copies its arguments into
/// the fields of the same name and sends it.
struct MetagameEvents {
    // Level flow
    static void ChooseLevel(LevelId levelId);
    static void LevelStart(LevelId levelId, std::vector<engine::Ref<SpellConfig>> spellBooster);
    static void IntroLevelStart(LevelId levelId);
    static void LevelCompleted(bool isWon, LevelId levelId, const engine::Ref<LevelConfig>& level, int oldStars,
                               int newStars, std::vector<StarChestConfig> rewardChests, int coinBonus,
                               int gatesDestroyed, int completionTime);
    /// Sends NewMaxLevelEvent.
    static void NewMaxLevelId(LevelId maxLevelId);
    static void GotoWorldMap();
    static void GotoStartScreen();

    // Currencies and boosters
    static void GainCoins(int coins, AnalyticsCurrencySource source, std::string item, bool needsClaiming);
    static void GainDiamonds(int diamonds, AnalyticsCurrencySource source, std::string item, bool needsClaiming);
    static void GainEnergy(int energy, AnalyticsCurrencySource source, std::string item, bool needsClaiming);
    static void GainAnalyticsResource(AnalyticsCurrency currency, int amount, AnalyticsCurrencySource source,
                                      std::string item, bool needsClaiming);
    static void SpendCoins(int coins, AnalyticsCurrencySink sink, std::string item);
    static void SpendDiamonds(int diamonds, AnalyticsCurrencySink sink, std::string item);
    static void SpendEnergy();
    static void SpendSpellBooster(const engine::Ref<SpellConfig>& spellConfig);
    static void GainAdReward(const engine::Ref<AdRewardConfig>& adRewardConfig);
    static void CheatAddCurrency(const CurrencySaveData& currency);
    static void CheatAddBooster(const engine::Ref<SpellConfig>& spell);

    // Chests, packs, unlocks and islands
    static void GainChest(const engine::Ref<ChestUnlockConfig>& chestUnlock, AnalyticsCurrencySource source,
                          std::string analyticsItemName, bool needsClaiming);
    static void OpenChest(const engine::Ref<ChestUnlockConfig>& chest, AnalyticsCurrencySource source,
                          std::string analyticsItemName, bool needsClaiming);
    static void ClaimRewardPack(const engine::Ref<RewardPackConfig>& rewardPack);
    static void ClaimDinoCards(const engine::Ref<DinoUnitConfig>& dinoUnitConfig, int cardCount);
    static void ClaimShotCards(const engine::Ref<ShotConfig>& shotConfig, int cardCount);
    static void ClaimUnlockable(const engine::Ref<UnlockableConfig>& unlockable, AnalyticsCurrencySource source);
    /// Sends ClaimUnlockableEvent with source IslandChest.
    static void ClaimIslandChest(const engine::Ref<ChestUnlockConfig>& chest);
    static void Cheat_Unlock(const engine::Ref<UnlockableConfig>& unlockable);
    static void ClaimIsland(const engine::Ref<IslandConfig>& islandConfig, bool wasPurchased);
    /// Sends PurchaseIslandEvent.
    static void UnlockIsland(const engine::Ref<IslandConfig>& islandConfig);
    static void CheatUnlockLevel(LevelId levelId);

    // Upgrades and timers
    static void LevelUpHeroStat(const engine::Ref<StatConfig>& stat);
    static void LevelUpDino(const engine::Ref<DinoUnitConfig>& dino);
    static void LevelUpShot(const engine::Ref<ShotConfig>& shot);
    static void StartTrainingDino(const engine::Ref<DinoUnitConfig>& dino);
    static void StartTrainingHeroStat(const engine::Ref<StatConfig>& stat);
    static void FinishTrainingDino(const engine::Ref<DinoUnitConfig>& dino);
    /// Sends FinishTrainingHeroStatsEvent.
    static void FinishTrainingHeroStat(const engine::Ref<StatConfig>& stat);
    static void EquipDinoItem(const engine::Ref<DinoUnitConfig>& dino);
    static void DinoUpgradeNotificationSeen(const engine::Ref<DinoUnitConfig>& dinoConfig);
    static void ShotUpgradeNotificationSeen(const engine::Ref<ShotConfig>& shotConfig);
    static void StartFasterShotsTimer(const engine::Ref<ITimeBasedEvent>& timer);
    static void StopFasterShotsTimer(const engine::Ref<ITimeBasedEvent>& timer);

    // Shop
    static void BuyShopItem(const engine::Ref<ShopItemConfig>& shopItemConfig, std::optional<int> dailyOfferSlot);
    static void ShopItemPurchase(const engine::Ref<ShopItemConfig>& shopItemConfig, bool wasSuccessful);
    static void HandleMissingCurrency(ShopCurrency missingCurrency);

    // Reward track
    static void ClaimRewardTrackItem(const engine::Ref<RewardTrackItemConfig>& item, bool isPremium,
                                     int segmentIndex);
    static void ClaimRewardTrackProgress();
    static void ClaimAutoCollectedRewardTrackItems();

    // Windows
    static void ShowDinoUnlockWindow(const engine::Ref<DinoUnitConfig>& dino);
    static void ShowUnlockWindow(const engine::Ref<UnlockableConfig>& unlockable);
    static void ShowSpecialOfferWindow(const engine::Ref<SpecialOfferBundleShopItemConfig>& bundle);
    static void ShowRewardTrackWindow();
    static void ShowOutOfEnergyWindow();
    static void ShowUpgradeWindow();
    static void ShowDinoUpgradeWindow(const engine::Ref<DinoUnitConfig>& dino);
    static void ShowShotUpgradeWindow(const engine::Ref<ShotConfig>& shot);
    static void ShowShopWindow(const engine::Ref<ShopGroupConfig>& gotoGroup, bool pushWindow);
    static void ShowSeasonPassShopWindow();
    /// Sends ShowPackWindowEvent.
    static void ShowStarterPackWindow(const engine::Ref<StarterPackConfig>& config);
    static void ShowGiveUsFeedbackWindow();
    static void ShowRateThisAppWindow();
    static void ShowQuickBuyWindow(const engine::Ref<ShopItemConfig>& item);
    static void ShowMetagameHint(MetagameHint hint);

    // Settings, prompts, debug, tutorials
    static void ChangeSettings(std::optional<bool> music, std::optional<bool> sound,
                               std::optional<std::string> language);
    static void ChangeVolumes(std::optional<float> musicVolume, std::optional<float> soundVolume);
    static void EnableDebugCheats(bool areEnabled);
    static void FeedbackClicked();
    static void RateThisAppClicked();
    /// Sends MetagameTutorialTriggerEvent.
    static void TutorialTrigger(MetagameTutorialTrigger trigger);
    static void MetagameTutorialStep(std::string topicName, std::string stepName);
    static void IngameTutorialStep(LevelId levelId, std::string stepName);
    static void IngameTutorialFinished(LevelId levelId);
    static void MetagameTutorialQueued(std::string topicName);
    static void MetagameTutorialFinished(std::string topicName);
};

} // namespace fern
