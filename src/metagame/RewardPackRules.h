#pragma once
// Reward packs reaching the player record: opening chests (their random packs resolved against
// the player's collection first), applying packs, and claiming the amounts the interface has
// shown arriving.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "metagame/AnalyticsLabels.h"
#include "metagame/MetagameRules.h"

namespace fern {

class ChestUnlockConfig;
class DinoUnitConfig;
class RewardPackConfig;
class ShotConfig;

/// Carries out GainChest, OpenChest, ClaimRewardPack, ClaimDinoCards and ClaimShotCards events.
class RewardPackRules : public MetagameRules {
public:
    bool HandleEvent(MetagameEvent& event, MetagameContext& context) override;

    /// Resolves a working copy of the chest (contents combined, random packs drawn from a fresh
    /// pool of the player's collection) and sends OpenChestEvent with it, so the cards the chest
    /// window shows are exactly the ones granted. The authored chest is never changed.
    /// A random pack with nothing to draw throws GameError and the chest is not opened.
    static void ResolveChest(MetagameContext& context, const engine::Ref<ChestUnlockConfig>& chestUnlock,
                             AnalyticsCurrencySource source, const std::string& analyticsItemName,
                             bool needsClaiming);

    /// ApplyRewardPack for each pack, in order.
    static void ApplyRewardPacks(MetagameContext& context, const std::vector<engine::Ref<RewardPackConfig>>& packs,
                                 AnalyticsCurrencySource source, const std::string& item, bool needsClaiming);
    /// Coins and diamonds are granted through their gain events (so the resource panel and the
    /// analytics see them); cards, items, skins and boosters go straight into the records.
    /// Dinos and shots unlocked by a pack are left unclaimed; spells are claimed at once.
    /// A pack that does not name its dino, shot or spell (a random pack never resolved, as in a
    /// star chest) is a data error: it is logged and skipped, and the other packs still apply.
    static void ApplyRewardPack(MetagameContext& context, const RewardPackConfig& rewardPack,
                                AnalyticsCurrencySource source, const std::string& item, bool needsClaiming);

    /// The interface presented the pack: its unclaimed cards, coins or diamonds count as shown.
    static void ClaimRewardPack(MetagameContext& context, const RewardPackConfig& rewardPack);
    static void ClaimDinoCards(MetagameContext& context, const DinoUnitConfig& dino, int cardCount);
    static void ClaimShotCards(MetagameContext& context, const ShotConfig& shot, int cardCount);
    static void UnlockPremiumSkin(MetagameContext& context, const DinoUnitConfig& dinoConfig);
};

} // namespace fern
