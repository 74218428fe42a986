/*
 * Changes the player record when chests and reward packs are gained, opened or claimed. A gained
 * chest takes two steps: ResolveChest settles its contents and sends OpenChestEvent, and handling
 * that event applies the packs without drawing again. Granting and claiming are separate paths,
 * ApplyRewardPack for the first and the Claim methods for the second, and both choose what to do
 * by the pack's dynamic type. The save data and the world come from the context, and the class
 * keeps no state between events.
 */
#include "metagame/RewardPackRules.h"

#include "config/ChestConfig.h"
#include "config/DinoUnitConfig.h"
#include "config/RewardPackConfig.h"
#include "config/RootConfig.h"
#include "config/ShotConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "metagame/CurrencyRules.h"
#include "metagame/MetagameEvents.h"
#include "metagame/RandomChoicePool.h"
#include "metagame/RewardPackResolver.h"
#include "save/PlayerSaveData.h"

namespace fern {

bool RewardPackRules::HandleEvent(MetagameEvent& event, MetagameContext& context) {
    if (auto* gain = dynamic_cast<GainChestEvent*>(&event)) {
        if (!gain->chest) throw engine::GameError("GainChestEvent without a chest");
        ResolveChest(context, gain->chest, gain->source, gain->analyticsItemName, gain->needsClaiming);
    } else if (auto* open = dynamic_cast<OpenChestEvent*>(&event)) {
        if (!open->chest) throw engine::GameError("OpenChestEvent without a chest");
        ApplyRewardPacks(context, open->chest->contents.rewardPacks, open->source, open->analyticsItemName,
                         open->needsClaiming);
    } else if (auto* claim = dynamic_cast<ClaimRewardPackEvent*>(&event)) {
        // A claim that lacks its pack or config does nothing but still counts as handled, whereas
        // the chest events above throw. The return value therefore says only that the event type
        // belongs to this class, not that something changed.
        if (claim->rewardPack) ClaimRewardPack(context, *claim->rewardPack);
    } else if (auto* dinoCards = dynamic_cast<ClaimDinoCardsEvent*>(&event)) {
        if (dinoCards->dinoUnitConfig) ClaimDinoCards(context, *dinoCards->dinoUnitConfig, dinoCards->cardCount);
    } else if (auto* shotCards = dynamic_cast<ClaimShotCardsEvent*>(&event)) {
        if (shotCards->shotConfig) ClaimShotCards(context, *shotCards->shotConfig, shotCards->cardCount);
    } else {
        return false;
    }
    return true;
}

void RewardPackRules::ResolveChest(MetagameContext& context, const engine::Ref<ChestUnlockConfig>& chestUnlock,
                                   AnalyticsCurrencySource source, const std::string& analyticsItemName,
                                   bool needsClaiming) {
    // The pack list is overwritten below. Writing it into the authored chest would freeze the
    // first player's draw into the asset, and later openings would find nothing random left to
    // resolve.
    auto chest = ConfigAssetExtensions::CreateWorkingCopy(chestUnlock);
    // One pool serves the whole chest, and it is built from the records as they stand before this
    // chest's packs are applied.
    RandomChoicePool pool = RandomChoicePool::CreateChoices(context.playerSaveData, context.World());
    // Combining runs first, on the authored packs. Were it to run on the resolved ones, two random
    // packs that landed on the same dino could merge into one card.
    chest->contents.rewardPacks = RewardPackResolver::ResolveRandomlyChosenRewards(
        RewardPackConfig::CombinePacks(chest->contents.rewardPacks), pool);
    // Still opened: the claim that led here is recorded already, and the chest window expects
    // its chest; it simply shows nothing.
    if (chest->contents.rewardPacks.empty())
        engine::Log::Warning("Chest '" + chestUnlock->name + "' resolved to no reward packs; it opens empty.");
    // Nothing has been granted yet. The packs are applied when this event reaches HandleEvent,
    // which takes the list as it is, so resolution has to be finished by now.
    MetagameEvents::OpenChest(chest, source, analyticsItemName, needsClaiming);
}

void RewardPackRules::ApplyRewardPacks(MetagameContext& context,
                                       const std::vector<engine::Ref<RewardPackConfig>>& packs,
                                       AnalyticsCurrencySource source, const std::string& item, bool needsClaiming) {
    // Null entries are passed over silently, and a pack that is logged and skipped does not stop
    // the ones after it.
    for (const auto& pack : packs)
        if (pack) ApplyRewardPack(context, *pack, source, item, needsClaiming);
}

// The first matching cast wins, and the final branch takes whatever no earlier one recognised. A
// new pack type needs its own branch before that one, or it will be offered to the shot and spell
// records.
void RewardPackRules::ApplyRewardPack(MetagameContext& context, const RewardPackConfig& rewardPack,
                                      AnalyticsCurrencySource source, const std::string& item, bool needsClaiming) {
    PlayerSaveData& save = context.playerSaveData;
    if (dynamic_cast<const CoinPackConfig*>(&rewardPack)) {
        MetagameEvents::GainCoins(rewardPack.amount, source, item, needsClaiming);
    } else if (dynamic_cast<const DiamondPackConfig*>(&rewardPack)) {
        MetagameEvents::GainDiamonds(rewardPack.amount, source, item, needsClaiming);
    } else if (auto* skin = dynamic_cast<const PremiumSkinPackConfig*>(&rewardPack)) {
        if (skin->skinnedDino)
            UnlockPremiumSkin(context, *skin->skinnedDino);
        else
            engine::Log::Error("trying to apply premium skin reward pack without a dino: " + rewardPack.name);
    } else if (auto* dino = dynamic_cast<const DinoPackConfig*>(&rewardPack)) {
        // A random pack that reached this point was never resolved (a star chest with a random
        // pack is an authoring error): skipping it keeps the rest of the reward.
        if (!dino->dino) {
            engine::Log::Error("trying to apply unresolved dino reward pack: " + rewardPack.name);
            return;
        }
        // The unlock is requested for every dino pack, including one for a dino the player already
        // has, and comes before the cards so that they are added to an unlocked dino.
        save.dinos.UnlockDino(*dino->dino);
        save.dinos.AddCards(*dino->dino, rewardPack.amount, needsClaiming);
    } else if (auto* dinoItem = dynamic_cast<const DinoItemPackConfig*>(&rewardPack)) {
        // The item level is set to the level in the pack, not raised by it, and the pack's amount
        // plays no part. A pack with level 3 passes 3 whatever the dino had before.
        if (dinoItem->dino)
            save.dinos.SetItemLevel(*dinoItem->dino, dinoItem->level);
        else
            engine::Log::Error("trying to apply unresolved dino item reward pack: " + rewardPack.name);
    } else {
        auto* shot = dynamic_cast<const ShotPackConfig*>(&rewardPack);
        auto* spell = dynamic_cast<const SpellBoosterPackConfig*>(&rewardPack);
        // Both casts are checked before either record is touched. A pack that is neither shot nor
        // spell leaves both pointers null, passes this test and goes on to both records.
        if ((shot && !shot->shot) || (spell && !spell->spell)) {
            engine::Log::Error("trying to apply unresolved reward pack: " + rewardPack.name);
            return;
        }
        // The two records each receive the pack whatever its type, so each has to pick out what
        // concerns it. Only the shots are told about needsClaiming.
        save.shots.ApplyRewardPack(rewardPack, needsClaiming);
        save.spells.ApplyRewardPack(rewardPack);
    }
}

// Counterpart of ApplyRewardPack for amounts granted with needsClaiming set. A pack of 50 coins is
// first sent as GainCoins(50) and later arrives here as ClaimCoins(50), so the amount must be the
// one granted. Spell, item and skin packs match no branch and change nothing.
void RewardPackRules::ClaimRewardPack(MetagameContext& context, const RewardPackConfig& rewardPack) {
    if (auto* dino = dynamic_cast<const DinoPackConfig*>(&rewardPack)) {
        if (dino->dino) ClaimDinoCards(context, *dino->dino, rewardPack.amount);
    } else if (auto* shot = dynamic_cast<const ShotPackConfig*>(&rewardPack)) {
        if (shot->shot) ClaimShotCards(context, *shot->shot, rewardPack.amount);
    } else if (dynamic_cast<const CoinPackConfig*>(&rewardPack)) {
        CurrencyRules::ClaimCoins(context, rewardPack.amount);
    } else if (dynamic_cast<const DiamondPackConfig*>(&rewardPack)) {
        CurrencyRules::ClaimDiamonds(context, rewardPack.amount);
    }
}

void RewardPackRules::ClaimDinoCards(MetagameContext& context, const DinoUnitConfig& dino, int cardCount) {
    context.playerSaveData.dinos.ClaimCards(dino, cardCount);
}

void RewardPackRules::ClaimShotCards(MetagameContext& context, const ShotConfig& shot, int cardCount) {
    context.playerSaveData.shots.ClaimCards(shot, cardCount);
}

void RewardPackRules::UnlockPremiumSkin(MetagameContext& context, const DinoUnitConfig& dinoConfig) {
    context.playerSaveData.dinos.UnlockPremiumSkin(dinoConfig);
}

} // namespace fern
