#pragma once
// Buying from the shop: the price is checked and paid first, and only a paid item is granted.
// Granting goes through the metagame events and the reward modules, so every currency change is
// announced and labelled for analytics with the authored item's name.
#include <optional>
#include <string>

#include "engine/assets/Asset.h"
#include "metagame/AnalyticsLabels.h"
#include "metagame/MetagameRules.h"

namespace fern {

class IslandConfig;
class RewardPackConfig;
class ShopItemConfig;
struct CurrencySaveData;

/// How a buy button offers an item.
enum class BuyButtonState { Active = 0, Inactive = 1, GotoShop = 2 };

/// Carries out BuyShopItemEvent and PurchaseIslandEvent.
class ShopRules : public MetagameRules {
public:
    bool HandleEvent(MetagameEvent& event, MetagameContext& context) override;

    /// Free items always; otherwise whether the balance of the item's currency covers its cost.
    static bool CanAffordShopItem(const ShopItemConfig& shopItem, const CurrencySaveData& currencySaveData);
    /// Active when affordable; GotoShop when not, but the shop is open and the price is in coins or
    /// diamonds (the button leads to where the missing currency is sold); Inactive otherwise.
    static BuyButtonState GetBuyButtonState(const ShopItemConfig& shopItem, const CurrencySaveData& currencySaveData,
                                            bool isShopUnlocked);

    /// Pays, records a daily-offer slot as bought today, grants the item and sends
    /// ShopItemPurchaseEvent. An item the player cannot afford sends nothing at all.
    static void BuyShopItem(MetagameContext& context, const engine::Ref<ShopItemConfig>& shopItemConfig,
                            std::optional<int> dailyOfferSlot);
    /// False, without sending anything, when the item is not affordable; else sends the spend
    /// event of its price (none for free items) and returns true.
    static bool PayForShopItem(MetagameContext& context, const ShopItemConfig& shopItemConfig);
    /// Grants what the item's kind describes, with `rootShopItemName` as the analytics item of
    /// everything granted (bundle contents included). The starter and legendary packs' items
    /// also mark their pack as bought and grant its extra chest.
    static void GainShopItem(MetagameContext& context, const engine::Ref<ShopItemConfig>& shopItemConfig,
                             const std::string& rootShopItemName);
    /// Presents a bought pack: an in-memory chest with just this pack, in the shop's chest look.
    static void ShowRewardPackShopItemGainedWindow(MetagameContext& context,
                                                   const engine::Ref<RewardPackConfig>& rewardPack);
    /// Unlocks the island and marks it purchased; logs an island that is not in the world.
    static void PurchaseIsland(MetagameContext& context, const IslandConfig* islandConfig);
};

} // namespace fern
