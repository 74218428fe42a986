/*
 * Sells shop items in a fixed order: check the price, pay, mark the daily offer, deliver, announce
 * the purchase. GainShopItem does the delivery by the item's dynamic type, sending events, calling
 * the reward pack and reward track rules or writing to the save, and it calls itself for the parts
 * of a bundle. It checks no price, so payment must be settled before it is called. The buy button
 * and the payment use the same affordability test, which keeps them in agreement. Islands bought
 * by event take a separate, shorter path through the world map record.
 */
#include "metagame/ShopRules.h"

#include "config/DinoUnitConfig.h"
#include "config/FasterShotTimerConfig.h"
#include "config/IslandConfig.h"
#include "config/RewardPackConfig.h"
#include "config/RootConfig.h"
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"
#include "config/StarterPackConfig.h"
#include "config/StatConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Log.h"
#include "metagame/MetagameEvents.h"
#include "metagame/RewardPackRules.h"
#include "metagame/RewardTrackRules.h"
#include "save/PlayerSaveData.h"

namespace fern {

bool ShopRules::HandleEvent(MetagameEvent& event, MetagameContext& context) {
    if (auto* buy = dynamic_cast<BuyShopItemEvent*>(&event)) {
        BuyShopItem(context, buy->shopItemConfig, buy->dailyOfferSlot);
    } else if (auto* island = dynamic_cast<PurchaseIslandEvent*>(&event)) {
        PurchaseIsland(context, island->islandConfig.get());
    } else {
        return false;
    }
    return true;
}

bool ShopRules::CanAffordShopItem(const ShopItemConfig& shopItem, const CurrencySaveData& currencySaveData) {
    switch (shopItem.currency) {
    case ShopCurrency::Free:
        // The cost field is not looked at for a free item, so a number left in it has no effect.
        return true;
    case ShopCurrency::Coins:
        // An exact balance is enough: 100 coins pay a cost of 100, and 99 do not.
        return currencySaveData.coins >= shopItem.cost;
    case ShopCurrency::Diamonds:
        return currencySaveData.diamonds >= shopItem.cost;
    }
    // A currency number no price uses: nothing can pay it.
    return false;
}

BuyButtonState ShopRules::GetBuyButtonState(const ShopItemConfig& shopItem, const CurrencySaveData& currencySaveData,
                                            bool isShopUnlocked) {
    if (CanAffordShopItem(shopItem, currencySaveData)) return BuyButtonState::Active;
    const bool isPaid = shopItem.currency == ShopCurrency::Coins || shopItem.currency == ShopCurrency::Diamonds;
    // Only a lack of coins or diamonds can be cured in the shop. With 80 diamonds and a cost of
    // 100 the button leads to the shop if that is unlocked and is inactive otherwise. A currency
    // number outside the enum gives Inactive in both cases.
    return isShopUnlocked && isPaid ? BuyButtonState::GotoShop : BuyButtonState::Inactive;
}

void ShopRules::BuyShopItem(MetagameContext& context, const engine::Ref<ShopItemConfig>& shopItemConfig,
                            std::optional<int> dailyOfferSlot) {
    if (!shopItemConfig) {
        engine::Log::Error("Trying to buy a missing shop item");
        return;
    }
    engine::Log::Info("Buying shop item: " + shopItemConfig->name);
    // Everything after this depends on payment. On failure the daily offer stays unmarked, nothing
    // is gained and no purchase event is sent.
    if (!PayForShopItem(context, *shopItemConfig)) {
        engine::Log::Info("Purchase failed not enough resources.");
        return;
    }
    // The test is for the presence of a slot, not its value, so slot 0 is marked like the others.
    // Items bought outside the daily offers carry no slot.
    if (dailyOfferSlot) context.playerSaveData.dailyOffers.MarkAsPurchased(context.timeService, *dailyOfferSlot);
    // The authored item's name is used as the label, so a working copy is reported under the same
    // name as its original.
    GainShopItem(context, shopItemConfig, shopItemConfig->Original().name);
    MetagameEvents::ShopItemPurchase(shopItemConfig, true);
}

bool ShopRules::PayForShopItem(MetagameContext& context, const ShopItemConfig& shopItemConfig) {
    // The balance is tested before any event is sent. This also turns away unknown currencies, so
    // what passes both branches below without spending can only be a free item.
    if (!CanAffordShopItem(shopItemConfig, context.playerSaveData.currency)) return false;
    if (shopItemConfig.currency == ShopCurrency::Coins)
        MetagameEvents::SpendCoins(shopItemConfig.cost, AnalyticsCurrencySink::Shop, shopItemConfig.name);
    else if (shopItemConfig.currency == ShopCurrency::Diamonds)
        MetagameEvents::SpendDiamonds(shopItemConfig.cost, AnalyticsCurrencySink::Shop, shopItemConfig.name);
    return true;
}

// rootShopItemName is the item the player bought and is handed down unchanged, so each part of a
// bundle is reported under the bundle's name. A null part is logged here and returns only from its
// own call, and the remaining parts are still gained.
void ShopRules::GainShopItem(MetagameContext& context, const engine::Ref<ShopItemConfig>& shopItemConfig,
                             const std::string& rootShopItemName) {
    if (!shopItemConfig) {
        engine::Log::Error("Trying to buy unhandled shop item (missing)");
        return;
    }
    const ShopItemConfig& item = *shopItemConfig;
    RootConfig& root = context.rootConfig;
    PlayerSaveData& save = context.playerSaveData;

    // The source is local to each call. A bundle part starts again from Shop and is tested for the
    // starter and legendary packs on its own, without taking over a source from the bundle.
    AnalyticsCurrencySource source = AnalyticsCurrencySource::Shop;
    const bool isStarterPack = root.starterPack && root.starterPack->IsPackItem(item);
    const bool isLegendaryPack = root.legendaryPack && root.legendaryPack->IsPackItem(item);
    if (isStarterPack) {
        // The sale of the pack itself is reported under Shop, and only afterwards does the source
        // change, so that what the pack contains is reported under StarterPack. Swapping these
        // steps would make the pack its own source. The legendary pack below follows the same
        // order.
        MetagameEvents::GainAnalyticsResource(AnalyticsCurrency::StarterPack, 1, source, rootShopItemName, false);
        save.starterPack.MarkAsPurchased(context.timeService);
        source = AnalyticsCurrencySource::StarterPack;
    }
    if (isLegendaryPack) {
        MetagameEvents::GainAnalyticsResource(AnalyticsCurrency::LegendaryPack, 1, source, rootShopItemName, false);
        save.legendaryPack.MarkAsPurchased(context.timeService);
        source = AnalyticsCurrencySource::LegendaryPack;
    }

    if (auto* coins = dynamic_cast<const CoinsShopItemConfig*>(&item)) {
        MetagameEvents::GainCoins(coins->coins, source, rootShopItemName, false);
    } else if (auto* diamonds = dynamic_cast<const DiamondsShopItemConfig*>(&item)) {
        MetagameEvents::GainDiamonds(diamonds->diamonds(), source, rootShopItemName, false);
    } else if (auto* energy = dynamic_cast<const EnergyShopItemConfig*>(&item)) {
        MetagameEvents::GainEnergy(energy->energy, source, rootShopItemName, false);
    } else if (auto* pack = dynamic_cast<const RewardPackShopItemConfig*>(&item)) {
        if (!pack->rewardPack) {
            engine::Log::Error("Trying to buy reward pack shop item without a pack: " + item.name);
            return;
        }
        // The pack is applied directly, without the resolver, so it has to name its dino, shot,
        // spell or item. A random pack would be logged and skipped. It is granted with nothing
        // left to claim, and the window that follows only displays it.
        RewardPackRules::ApplyRewardPack(context, *pack->rewardPack, source, rootShopItemName, false);
        ShowRewardPackShopItemGainedWindow(context, pack->rewardPack);
    } else if (auto* chest = dynamic_cast<const ChestShopItemConfig*>(&item)) {
        // Unlike the direct gains above, a chest is granted with needsClaiming set, because its
        // window presents the contents and they are claimed afterwards.
        RewardPackRules::ResolveChest(context, chest->chest, source, rootShopItemName, true);
        // The extra chest belongs to this branch alone, so a starter or legendary item of another
        // type brings none. It is sent as an event of its own and is therefore resolved
        // separately, with its own pool.
        if (isStarterPack)
            MetagameEvents::GainChest(root.starterPack->extraChestShopItem, AnalyticsCurrencySource::StarterPack,
                                      "Starter Pack Extra Chest", true);
        if (isLegendaryPack)
            MetagameEvents::GainChest(root.legendaryPack->extraChestShopItem, AnalyticsCurrencySource::LegendaryPack,
                                      "Legendary Pack Extra Chest", true);
    } else if (auto* skin = dynamic_cast<const PremiumSkinShopItemConfig*>(&item)) {
        // Tested before anything is sent, so a skin without a dino is neither reported nor shown.
        // The window below receives the skin, while the record is keyed by the dino that wears it.
        if (!skin->skinnedDino) {
            engine::Log::Error("Trying to buy premium skin shop item without a dino: " + item.name);
            return;
        }
        MetagameEvents::GainAnalyticsResource(AnalyticsCurrency::PremiumSkin, 1, source, rootShopItemName, false);
        MetagameEvents::ShowDinoUnlockWindow(skin->skinnedDino->premiumSkin);
        save.dinos.UnlockPremiumSkin(*skin->skinnedDino);
    } else if (dynamic_cast<const SeasonPassShopItemConfig*>(&item)) {
        MetagameEvents::GainAnalyticsResource(AnalyticsCurrency::SeasonPass, 1, source, rootShopItemName, false);
        RewardTrackRules::ActivateSeasonPass(context);
    } else if (auto* bundle = dynamic_cast<const SpecialOfferBundleShopItemConfig*>(&item)) {
        // The bundle's price was paid once; the items' own prices are not.
        for (const auto& bundleItem : bundle->bundleItems) GainShopItem(context, bundleItem, rootShopItemName);
    } else if (dynamic_cast<const IslandUnlockShopItemConfig*>(&item)) {
        // The shop item names no island. The world map record picks the next one at the moment of
        // delivery.
        MetagameEvents::UnlockIsland(save.worldMap.GetNextIslandToUnlock(context.World()));
    } else if (auto* dinoSkip = dynamic_cast<const SkipDinoTrainingTimerShopItemConfig*>(&item)) {
        MetagameEvents::FinishTrainingDino(dinoSkip->dinoUnitConfig);
    } else if (auto* statSkip = dynamic_cast<const SkipHeroStatTrainingTimerShopItem*>(&item)) {
        MetagameEvents::FinishTrainingHeroStat(statSkip->statConfig);
    } else if (dynamic_cast<const FasterShotsShopItemConfig*>(&item)) {
        MetagameEvents::StartFasterShotsTimer(root.fasterShotTimer);
    } else {
        engine::Log::Error("Trying to buy unhandled shop item " + item.name);
    }
}

void ShopRules::ShowRewardPackShopItemGainedWindow(MetagameContext& context,
                                                   const engine::Ref<RewardPackConfig>& rewardPack) {
    engine::Log::Info("ShowRewardPackShopItemGainedWindow " + (rewardPack ? rewardPack->name : std::string()));
    // Only for presenting: the window shows the pack inside the shop's chest and grants nothing.
    auto chest = std::make_shared<ChestUnlockConfig>();
    chest->name = rewardPack ? rewardPack->name : std::string();
    // Without a shop config the chest has no visual, and the window is still requested.
    chest->chestVisual = context.rootConfig.shop ? context.rootConfig.shop->shopChest : nullptr;
    chest->contents.rewardPacks = {rewardPack};
    // This must not become OpenChest: handling that event applies the contents, and the pack has
    // been applied already. A pack of 100 coins would then give 200.
    MetagameEvents::ShowUnlockWindow(chest);
}

void ShopRules::PurchaseIsland(MetagameContext& context, const IslandConfig* islandConfig) {
    // The result is an optional because 0 is a valid index. The test below asks only whether the
    // island was found.
    const std::optional<int> index = context.World().FindIslandIdxForIsland(islandConfig);
    if (!index) {
        engine::Log::Error("Trying to unlock island that is not in the world.");
        return;
    }
    // The same index is used for both steps, unlocking first and then purchasing. They go straight
    // into the record, and this method sends no spend event of its own.
    context.playerSaveData.worldMap.UnlockIsland(*index);
    context.playerSaveData.worldMap.PurchaseIsland(*index);
}

} // namespace fern
