/*
 * Turns reward packs whose content is chosen at random into packs with a fixed dino, shot, spell
 * or item level. ResolveRandomlyChosenReward picks the resolver by pack type; each one fills in a
 * working copy, so the pack passed in keeps its random setting. All draws go through the caller's
 * RandomChoicePool and shrink it, so earlier packs limit what later ones can get. When the pool
 * has nothing suitable left, the resolver throws GameError.
 */
#include "metagame/RewardPackResolver.h"

#include <algorithm>
#include <string>

#include "config/DinoUnitConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "metagame/RandomChoicePool.h"
#include "save/DinoSaveData.h"

namespace fern {

namespace {

// A value outside the named range, negative ones included, is printed as its number, so building
// an error message can't index past the names.
std::string RarityName(CardRarity rarity) {
    auto names = FernEnumNames(rarity);
    auto index = static_cast<std::size_t>(rarity);
    return index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(rarity));
}

// Tests the level the dino would get next, not the one it has. With maxLevel 3, a dino at item
// level 2 fits (next is 3) and one at 3 does not (next is 4).
std::vector<DinoModel> WithNextItemLevelUpTo(const std::vector<DinoModel>& dinos, int maxLevel) {
    std::vector<DinoModel> fitting;
    for (const DinoModel& dino : dinos) {
        const int nextLevel = dino.saveData->aquiredItemLevel + 1;
        if (nextLevel >= 0 && nextLevel <= maxLevel) fitting.push_back(dino);
    }
    return fitting;
}

engine::Ref<RewardPackConfig> ResolveDinoPack(const engine::Ref<DinoPackConfig>& pack, RandomChoicePool& pool) {
    auto copy = ConfigAssetExtensions::CreateWorkingCopy(pack);
    std::optional<DinoModel> chosen = pool.PopRandomDino(pack->rarity);
    // Unused dinos come first; a repeat is allowed only when none of this rarity is left. The
    // throw below therefore means that the pool has neither a fresh nor a used dino of the rarity.
    if (!chosen) chosen = pool.RecycleRandomUsedDino(pack->rarity);
    if (!chosen)
        throw engine::GameError("No dinos available with rarity " + RarityName(pack->rarity) +
                                " to randomly resolve pack " + pack->name);
    copy->dino = chosen->config;
    copy->chooseDinoRandomly = false;
    return copy;
}

engine::Ref<RewardPackConfig> ResolveShotPack(const engine::Ref<ShotPackConfig>& pack, RandomChoicePool& pool) {
    auto copy = ConfigAssetExtensions::CreateWorkingCopy(pack);
    std::optional<ShotModel> chosen = pool.PopRandomShot(pack->rarity);
    // Unlike dinos, shots are not recycled, so a second random pack of a rarity with a single shot
    // in the pool ends here.
    if (!chosen) throw engine::GameError("No shots available.");
    copy->shot = chosen->config;
    copy->chooseShotRandomly = false;
    return copy;
}

engine::Ref<RewardPackConfig> ResolveSpellPack(const engine::Ref<SpellBoosterPackConfig>& pack,
                                               RandomChoicePool& pool) {
    auto copy = ConfigAssetExtensions::CreateWorkingCopy(pack);
    if (pool.spells.empty()) throw engine::GameError("No spells available.");
    copy->spell = pool.PopRandomSpell().config;
    copy->chooseSpellRandomly = false;
    return copy;
}

// Draws from the unused dinos only. The chosen dino leaves the pool, so two item packs resolved
// with one pool never upgrade the same dino.
engine::Ref<RewardPackConfig> ResolveItemPack(const engine::Ref<DinoItemPackConfig>& pack, RandomChoicePool& pool) {
    auto copy = ConfigAssetExtensions::CreateWorkingCopy(pack);
    std::vector<DinoModel> candidates = RewardPackResolver::FindCandidatesForItem(pool.dinos, pack->rarity);
    // The candidate search falls back to the whole list, so this happens only when no unused dino
    // is left at all.
    if (candidates.empty()) throw engine::GameError("No dinos available.");
    const DinoModel chosen =
        candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    pool.RemoveDinoByName(chosen.saveData->name);
    copy->dino = chosen.config;
    copy->chooseDinoRandomly = false;
    // The level is at least the rarity's minimum and always above what the dino has. If that
    // minimum were 4, a dino at level 1 would get 4, and one at level 6 would get 7.
    copy->level =
        std::max(DinoItemPackConfig::GetMinLevelForRarity(pack->rarity), chosen.saveData->aquiredItemLevel + 1);
    // The level may lie beyond the requested rarity after a fallback, so the rarity is derived
    // again to match it.
    copy->rarity = DinoItemPackConfig::GetRarityFromLevel(copy->level);
    return copy;
}

} // namespace

// Widens the search step by step until some dino fits: Rare tries its own limit, the next
// rarity's, Legendary's, then takes every dino; Epic skips the Legendary retry; other rarities go
// from their own limit straight to every dino. The result is empty only for an empty input.
std::vector<DinoModel> RewardPackResolver::FindCandidatesForItem(const std::vector<DinoModel>& dinos,
                                                                 DinoItemPackConfig::Rarity rarity) {
    using Rarity = DinoItemPackConfig::Rarity;
    std::vector<DinoModel> candidates = WithNextItemLevelUpTo(dinos, DinoItemPackConfig::GetMaxLevelForRarity(rarity));
    if (candidates.empty() && (rarity == Rarity::Rare || rarity == Rarity::Epic)) {
        // Adding one depends on the order in which the rarities are declared.
        const auto nextRarity = static_cast<Rarity>(static_cast<int>(rarity) + 1);
        candidates = WithNextItemLevelUpTo(dinos, DinoItemPackConfig::GetMaxLevelForRarity(nextRarity));
    }
    if (candidates.empty() && rarity == Rarity::Rare)
        candidates = WithNextItemLevelUpTo(dinos, DinoItemPackConfig::GetMaxLevelForRarity(Rarity::Legendary));
    if (candidates.empty()) candidates = dinos;
    return candidates;
}

engine::Ref<RewardPackConfig> RewardPackResolver::ResolveRandomlyChosenReward(
    const engine::Ref<RewardPackConfig>& rewardPack, RandomChoicePool& choicePool) {
    // Null and already fixed packs come back as the same reference, not as a copy.
    if (!rewardPack || !rewardPack->IsChosenRandomly()) return rewardPack;
    if (auto dino = std::dynamic_pointer_cast<DinoPackConfig>(rewardPack)) return ResolveDinoPack(dino, choicePool);
    if (auto shot = std::dynamic_pointer_cast<ShotPackConfig>(rewardPack)) return ResolveShotPack(shot, choicePool);
    if (auto spell = std::dynamic_pointer_cast<SpellBoosterPackConfig>(rewardPack))
        return ResolveSpellPack(spell, choicePool);
    if (auto item = std::dynamic_pointer_cast<DinoItemPackConfig>(rewardPack)) return ResolveItemPack(item, choicePool);
    return rewardPack;
}

std::vector<engine::Ref<RewardPackConfig>> RewardPackResolver::ResolveRandomlyChosenRewards(
    const std::vector<engine::Ref<RewardPackConfig>>& rewardPacksToResolve, RandomChoicePool& choicePool) {
    std::vector<engine::Ref<RewardPackConfig>> resolved;
    resolved.reserve(rewardPacksToResolve.size());
    // Resolves in list order and keeps one result per entry, null entries included. If a pack
    // throws, the draws made before it stay removed from the pool.
    for (const auto& pack : rewardPacksToResolve) resolved.push_back(ResolveRandomlyChosenReward(pack, choicePool));
    return resolved;
}

} // namespace fern
