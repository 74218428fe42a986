/*
 * Links a small catalogue into the test world and lets tests buy from it as the game does, by
 * sending a buy event. The constructor just connects configs, so a test still has to call Enable
 * and set the balances in the save before it buys. Buy sends the request, the rules change the
 * save, and an EventRecorder on the same event service copies what was announced on the way. A
 * test can thus compare the final save with the events that led to it. The recorder sees events
 * from its construction on, so it belongs after the setup.
 */
#pragma once
// The controller fixture with a small shop: items of each kind, a daily-offer week group, the
// starter and legendary packs, and a reward track of two seasons. Records the events the
// listeners after the controller see.
#include <memory>
#include <string>
#include <vector>

#include "config/RewardTrackConfig.h"
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"
#include "config/StarterPackConfig.h"
#include "metagame/MetagameControllerFixture.h"

namespace fern::test {

/// Every event but the save announcements, in the order the listeners see them.
class EventRecorder : public MetagameEventListener {
public:
    // Recording lasts exactly as long as the object lives, so its scope in a test decides which
    // events are seen.
    EventRecorder() { MetagameEventService::Instance().AddListener(*this); }
    ~EventRecorder() override { MetagameEventService::Instance().RemoveListener(*this); }
    // A copy would not have registered itself, yet its destructor would still unregister, so
    // copying is ruled out.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // Events are stored by value, so tests can inspect them after dispatch has ended. They keep
    // the field values they had when this listener was called.
    void HandleEvent(MetagameEvent& event) override {
        // Leaving here keeps save announcements out of othersThanBuy as well as out of the lists.
        if (dynamic_cast<SaveDataWasUpdatedEvent*>(&event)) return;
        if (auto* e = dynamic_cast<SpendCoinsEvent*>(&event)) coinSpends.push_back(*e);
        if (auto* e = dynamic_cast<SpendDiamondsEvent*>(&event)) diamondSpends.push_back(*e);
        if (auto* e = dynamic_cast<GainCoinsEvent*>(&event)) coinGains.push_back(*e);
        if (auto* e = dynamic_cast<GainChestEvent*>(&event)) gainedChests.push_back(*e);
        if (auto* e = dynamic_cast<OpenChestEvent*>(&event)) openedChests.push_back(*e);
        if (auto* e = dynamic_cast<GainAnalyticsResourceEvent*>(&event)) analytics.push_back(*e);
        if (auto* e = dynamic_cast<ShopItemPurchaseEvent*>(&event)) purchases.push_back(*e);
        if (auto* e = dynamic_cast<ShowUnlockWindowEvent*>(&event)) unlockWindows.push_back(*e);
        // Events without a list of their own are counted too. Zero therefore means that a buy
        // request led to nothing but, at most, save announcements.
        if (!dynamic_cast<BuyShopItemEvent*>(&event)) ++othersThanBuy;
    }

    int othersThanBuy = 0;
    std::vector<SpendCoinsEvent> coinSpends;
    std::vector<SpendDiamondsEvent> diamondSpends;
    std::vector<GainCoinsEvent> coinGains;
    std::vector<GainChestEvent> gainedChests;
    std::vector<OpenChestEvent> openedChests;
    std::vector<GainAnalyticsResourceEvent> analytics;
    std::vector<ShopItemPurchaseEvent> purchases;
    std::vector<ShowUnlockWindowEvent> unlockWindows;
};

class ShopTestFixture : public MetagameControllerFixture {
public:
    // Works for any item type with a currency and a cost. It is static because the member
    // initializers below call it while the fixture is still being built.
    template <class T>
    static engine::Ref<T> Item(const std::string& name, ShopCurrency currency, int cost) {
        auto item = Named<T>(name);
        item->currency = currency;
        item->cost = cost;
        return item;
    }
    // A chest with a single coin pack lets the credited amount show which chests were opened: 300
    // + 7 can only be the two starter chests.
    static engine::Ref<ChestUnlockConfig> CoinChest(const std::string& name, int coins) {
        auto chest = Named<ChestUnlockConfig>(name);
        chest->contents.rewardPacks = {Coins(coins)};
        return chest;
    }

    // Members are initialized before this body runs, so the items and packs declared further down
    // already exist. Configs are shared by reference, so a test can still change them after they
    // are attached to the world.
    ShopTestFixture() {
        shop->featureUnlock = Named<FeatureUnlockConfig>("Shop Feature");
        shop->shopChest = Named<ChestConfig>("Shop Chest Look");
        world.root->shop = shop;

        starterPack->featureUnlock = Named<FeatureUnlockConfig>("Starter Feature");
        // This reference connects the pack with the item sold for it. The chest paid for hangs on
        // the item, the extra one on the pack.
        starterPack->starterPackShopItem = starterItem;
        starterPack->extraChestShopItem = CoinChest("Starter Extra", 7);
        starterItem->chest = CoinChest("Starter Chest", 300);
        world.root->starterPack = starterPack;
        legendaryPack->featureUnlock = Named<FeatureUnlockConfig>("Legendary Feature");
        legendaryPack->starterPackShopItem = legendaryItem;
        legendaryPack->extraChestShopItem = CoinChest("Legendary Extra", 9);
        legendaryItem->chest = CoinChest("Legendary Chest", 900);
        world.root->legendaryPack = legendaryPack;

        track->featureUnlock = Named<FeatureUnlockConfig>("Track Feature");
        for (int s = 0; s < 2; ++s) {
            auto season = Named<RewardTrackSeasonConfig>("Season " + std::to_string(s));
            for (int i = 0; i < 3; ++i) {
                RewardTrackSegmentConfig segment;
                segment.progressCost = 10;
                // The amounts identify lane and segment: standard gives 10 to 12 coins, premium
                // 100 to 102. Both seasons use the same amounts, so an amount alone does not tell
                // the season.
                segment.standardItem = TrackCoins("Standard " + std::to_string(i), 10 + i);
                segment.premiumItem = TrackCoins("Premium " + std::to_string(i), 100 + i);
                season->segments.push_back(segment);
            }
            track->seasons.push_back(season);
        }
        world.root->rewardTrack = track;
    }

    static engine::Ref<RewardTrackItemConfig> TrackCoins(const std::string& name, int coins) {
        auto item = Named<RewardTrackPackItemConfig>(name);
        item->rewardPack = Coins(coins);
        return item;
    }

    // Without a slot the purchase is an ordinary one. Daily-offer tests pass the item's position
    // in the day's group.
    void Buy(const engine::Ref<ShopItemConfig>& item, std::optional<int> slot = std::nullopt) {
        MetagameEvents::BuyShopItem(item, slot);
    }

    engine::Ref<ShopConfig> shop = Named<ShopConfig>("Shop");
    engine::Ref<StarterPackConfig> starterPack = Named<StarterPackConfig>("Starter Pack Offer");
    engine::Ref<StarterPackConfig> legendaryPack = Named<StarterPackConfig>("Legendary Pack Offer");
    engine::Ref<ChestShopItemConfig> starterItem = Item<ChestShopItemConfig>("Starter Pack", ShopCurrency::Diamonds, 50);
    engine::Ref<ChestShopItemConfig> legendaryItem =
        Item<ChestShopItemConfig>("Legendary Pack", ShopCurrency::Diamonds, 250);
    engine::Ref<RewardTrackConfig> track = Named<RewardTrackConfig>("Reward Track");
};

} // namespace fern::test
