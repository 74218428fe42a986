/*
 * Merges reward packs for display, describes them as text, and supplies their portraits, titles
 * and checks. CombinePacks gives each pack a key from CardTypeId, sums packs with equal keys on
 * working copies and sorts the result by CardOrder. RenderOverview works separately on the list it
 * is given and adds up only coins and diamonds. These functions choose by concrete class through
 * chains of casts, so a new pack type needs a branch in CardOrder and RenderOverview, and one in
 * CardTypeId if packs of that type can differ in content.
 */
#include "config/RewardPackConfig.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "config/DinoUnitConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/assets/FieldIO.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace fern {

FERN_ABSTRACT_ASSET_IMPL(RewardPackConfig)
FERN_ASSET_IMPL(CoinPackConfig)
FERN_ASSET_IMPL(DiamondPackConfig)
FERN_ASSET_IMPL(DinoPackConfig)
FERN_ASSET_IMPL(ShotPackConfig)
FERN_ASSET_IMPL(DinoItemPackConfig)
FERN_ASSET_IMPL(SpellBoosterPackConfig)
FERN_ASSET_IMPL(PremiumSkinPackConfig)

namespace {

// A missing asset gives an empty name, so keys and text lines can still be built for an incomplete
// pack.
std::string NameOf(const engine::Ref<engine::Asset>& asset) { return asset ? asset->name : std::string(); }

// Uses the enum value as an index into its name list, which needs values that count up from 0 in
// list order. A value outside the list, including a negative one that wraps to a huge index, is
// shown as its number.
template <class E>
std::string EnumName(E value) {
    auto names = FernEnumNames(value);
    auto index = static_cast<std::size_t>(value);
    return index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(value));
}

/// A fresh random number as text: random packs must never combine with one another.
std::string RandomKey() {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, engine::Random::value());
    return std::string(buffer, result.ptr);
}

} // namespace

// Builds the key that decides which packs merge: the class name, followed by the name of the
// chosen asset. The class name keeps a dino pack and a shot pack apart even when their assets
// share a name. For a random pack each call draws a new number, so two calls for the same pack can
// differ; take the key once and keep it.
std::string RewardPackConfig::CardTypeId(const RewardPackConfig& rewardPack) {
    std::string id = rewardPack.TypeName();
    if (auto dino = dynamic_cast<const DinoPackConfig*>(&rewardPack))
        id += dino->chooseDinoRandomly ? RandomKey() : NameOf(dino->dino);
    else if (auto shot = dynamic_cast<const ShotPackConfig*>(&rewardPack))
        id += shot->chooseShotRandomly ? RandomKey() : NameOf(shot->shot);
    else if (auto spell = dynamic_cast<const SpellBoosterPackConfig*>(&rewardPack))
        id += spell->chooseSpellRandomly ? RandomKey() : NameOf(spell->spell);
    else if (auto item = dynamic_cast<const DinoItemPackConfig*>(&rewardPack))
        id += item->chooseDinoRandomly ? RandomKey() : NameOf(item->dino);
    else if (auto skin = dynamic_cast<const PremiumSkinPackConfig*>(&rewardPack))
        id += NameOf(skin->skinnedDino);
    // Coin and diamond packs match no branch above, so their key is the bare class name and all
    // packs of one currency fall into one group.
    return id;
}

// Gives the display position of a pack's type, lowest first. Only the relative order matters to
// the sort in CombinePacks, so the unused number 2 does no harm.
int RewardPackConfig::CardOrder(const RewardPackConfig& rewardPack) {
    if (dynamic_cast<const CoinPackConfig*>(&rewardPack)) return 0;
    if (dynamic_cast<const DiamondPackConfig*>(&rewardPack)) return 1;
    if (dynamic_cast<const DinoPackConfig*>(&rewardPack)) return 3;
    if (dynamic_cast<const ShotPackConfig*>(&rewardPack)) return 4;
    if (dynamic_cast<const DinoItemPackConfig*>(&rewardPack)) return 5;
    if (dynamic_cast<const SpellBoosterPackConfig*>(&rewardPack)) return 6;
    if (dynamic_cast<const PremiumSkinPackConfig*>(&rewardPack)) return 7;
    engine::Log::Error(std::string("unknown reward pack type: ") + rewardPack.TypeName());
    // An unknown type is logged but still shown, after all known types. RenderOverview is stricter
    // and throws for one.
    return 999;
}

// Returns one working copy per key, even for a pack that had nothing to merge with. Packs of 50
// coins, 2 of a dino and 30 coins become 80 coins followed by 2 of the dino. Only the amount is
// summed; the other fields come from the first pack of the group.
std::vector<engine::Ref<RewardPackConfig>> RewardPackConfig::CombinePacks(
    const std::vector<engine::Ref<RewardPackConfig>>& packs) {
    struct Group {
        std::string key;
        engine::Ref<RewardPackConfig> combined;
        int order = 0;
    };
    std::vector<Group> groups;
    for (const auto& pack : packs) {
        // Empty references are dropped here, since both CardTypeId and CreateWorkingCopy need a
        // real pack.
        if (!pack) continue;
        std::string key = CardTypeId(*pack);
        // A linear search keeps the groups in order of first appearance, which the stable sort
        // below relies on.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
        if (it != groups.end()) {
            it->combined->amount += pack->amount;
        } else {
            // A copy, so that summing never touches the authored pack.
            groups.push_back({std::move(key), ConfigAssetExtensions::CreateWorkingCopy(pack), 0});
        }
    }
    // The position is worked out once per group rather than in the comparison, which would repeat
    // the casts and log an unknown type many times.
    for (auto& group : groups) group.order = CardOrder(*group.combined);
    // Stable, so packs of the same type stay in the order in which they first appeared.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.order < b.order; });
    std::vector<engine::Ref<RewardPackConfig>> result;
    result.reserve(groups.size());
    for (auto& group : groups) result.push_back(std::move(group.combined));
    return result;
}

// Writes one line per pack in list order, then the coin and diamond totals. Packs of 50 coins, 3
// of a dino named Rex and 25 coins give "3 x Rex" and then "75 Coins". Two packs of the same dino
// give two lines unless the caller has combined them first. Problems with the list come back as an
// error text, whereas an unknown pack type throws.
std::string RewardPackConfig::RenderOverview(const std::vector<engine::Ref<RewardPackConfig>>& rewardPacks,
                                             int maxEntries) {
    std::vector<std::string> lines;
    int coins = 0;
    int diamonds = 0;
    for (const auto& pack : rewardPacks) {
        if (!pack) continue;
        std::string amount = std::to_string(pack->amount);
        if (dynamic_cast<const CoinPackConfig*>(pack.get())) {
            coins += pack->amount;
        } else if (dynamic_cast<const DiamondPackConfig*>(pack.get())) {
            diamonds += pack->amount;
        } else if (auto dino = dynamic_cast<const DinoPackConfig*>(pack.get())) {
            lines.push_back(dino->chooseDinoRandomly ? amount + " x Random " + EnumName(dino->rarity) + " Dino"
                                                     : amount + " x " + NameOf(dino->dino));
        } else if (auto shot = dynamic_cast<const ShotPackConfig*>(pack.get())) {
            lines.push_back(shot->chooseShotRandomly ? amount + " x Random " + EnumName(shot->rarity) + " Shot"
                                                     : amount + " x " + NameOf(shot->shot));
        } else if (auto item = dynamic_cast<const DinoItemPackConfig*>(pack.get())) {
            lines.push_back(item->chooseDinoRandomly
                                ? amount + " x " + EnumName(item->rarity) + " dino item"
                                : amount + " x " + EnumName(item->rarity) + " " + NameOf(item->dino) + " item");
        } else if (auto spell = dynamic_cast<const SpellBoosterPackConfig*>(pack.get())) {
            lines.push_back(spell->chooseSpellRandomly ? amount + " x Random Spell Booster"
                                                       : amount + " x " + NameOf(spell->spell) + " Booster");
        } else if (auto skin = dynamic_cast<const PremiumSkinPackConfig*>(pack.get())) {
            // A skin line leaves out the amount.
            lines.push_back(NameOf(skin->skinnedDino) + " Premium Skin");
        } else {
            throw engine::GameError("unhandled reward pack type in pack " + pack->name);
        }
    }
    if (coins > 0) lines.push_back(std::to_string(coins) + " Coins");
    if (diamonds > 0) lines.push_back(std::to_string(diamonds) + " Diamonds");
    // Reached for an empty list, for one with only empty references, and when the only packs are
    // currencies whose totals are not above 0.
    if (lines.empty()) return "ERROR: Missing rewards!";
    // The limit counts finished lines, so any number of coin packs uses up one. The size is cast
    // to int so that a negative limit is compared as a negative number.
    if (static_cast<int>(lines.size()) > maxEntries)
        return "ERROR: Too many different rewards! (" + std::to_string(lines.size()) + " of max " +
               std::to_string(maxEntries) + ")";
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\n";
        text += lines[i];
    }
    return text;
}

// The overrides below call this first, because overriding replaces the check on the amount.
void RewardPackConfig::Validate(engine::AssetValidation& validation) const {
    if (amount < 1) validation.Error("amount", "must be at least 1");
}

// A random pack may have no dino, so portrait and title fall back to empty values instead of
// following a null reference. The shot and spell packs do the same.
engine::SpriteRef DinoPackConfig::GetPortrait() const { return dino ? dino->cardPortrait : engine::SpriteRef{}; }

std::string DinoPackConfig::GetTitle() const { return dino ? dino->DinoTitle() : std::string(); }

void DinoPackConfig::Validate(engine::AssetValidation& validation) const {
    RewardPackConfig::Validate(validation);
    if (!chooseDinoRandomly && !dino) validation.Error("dino", "required unless chooseDinoRandomly is set");
}

engine::SpriteRef ShotPackConfig::GetPortrait() const { return shot ? shot->cardPortrait : engine::SpriteRef{}; }

std::string ShotPackConfig::GetTitle() const { return shot ? shot->ShotTitle() : std::string(); }

void ShotPackConfig::Validate(engine::AssetValidation& validation) const {
    RewardPackConfig::Validate(validation);
    if (!chooseShotRandomly && !shot) validation.Error("shot", "required unless chooseShotRandomly is set");
}

engine::SpriteRef DinoItemPackConfig::GetPortrait() const {
    // A random pack shows the fallback sprite even if a dino is set, because the dino is not
    // decided yet.
    if (chooseDinoRandomly || !dino) return fallbackSprite;
    return GetPortraitByItemLevel(*dino, level);
}

void DinoItemPackConfig::Validate(engine::AssetValidation& validation) const {
    RewardPackConfig::Validate(validation);
    if (!chooseDinoRandomly && !dino) validation.Error("dino", "required unless chooseDinoRandomly is set");
    // The level is checked only for a fixed dino, the one case in which GetPortrait uses it.
    if (!chooseDinoRandomly && level < 1) validation.Error("level", "must be at least 1");
}

// Splits item levels into bands: up to 3 is Rare, 4 to 6 is Epic, and 7 upwards is Legendary
// without an upper end. The sub-level, minimum and maximum functions below repeat these borders,
// so change them together.
DinoItemPackConfig::Rarity DinoItemPackConfig::GetRarityFromLevel(int level) {
    if (level <= 3) return Rarity::Rare;
    if (level <= 6) return Rarity::Epic;
    return Rarity::Legendary;
}

// Counts from 1 within the band: level 5 is Epic 2 (5 - 3) and level 8 is Legendary 2 (8 - 6).
// Legendary sub-levels go on past 3, so level 12 gives 6.
int DinoItemPackConfig::GetRaritySubLevelFromLevel(int level) {
    if (level >= 7) return level - 6;
    if (level >= 4) return level - 3;
    return level;
}

int DinoItemPackConfig::GetMinLevelForRarity(Rarity rarity) {
    switch (rarity) {
    case Rarity::Rare:
    case Rarity::Epic:
    // Matches the bands only while Rare, Epic and Legendary have the values 0, 1 and 2, giving 1,
    // 4 and 7.
    case Rarity::Legendary: return static_cast<int>(rarity) * 3 + 1;
    }
    return 0;
}

int DinoItemPackConfig::GetMaxLevelForRarity(Rarity rarity) {
    switch (rarity) {
    case Rarity::Rare: return 3;
    case Rarity::Epic: return 6;
    // The top band is open, so this is a limit to compare with; adding 1 to it would overflow.
    case Rarity::Legendary: return INT_MAX;
    }
    return 0;
}

engine::SpriteRef DinoItemPackConfig::GetPortraitByRarity(const DinoUnitConfig& dino, Rarity rarity) {
    switch (rarity) {
    case Rarity::Rare: return dino.items.cardPortraitRareImage;
    case Rarity::Epic: return dino.items.cardPortraitEpicImage;
    case Rarity::Legendary: return dino.items.cardPortraitLegendaryImage;
    }
    return {};
}

// Levels within one band share a picture: 4 and 6 both show the Epic image.
engine::SpriteRef DinoItemPackConfig::GetPortraitByItemLevel(const DinoUnitConfig& dino, int itemLevel) {
    return GetPortraitByRarity(dino, GetRarityFromLevel(itemLevel));
}

engine::SpriteRef SpellBoosterPackConfig::GetPortrait() const {
    return spell ? spell->cardPortrait : engine::SpriteRef{};
}

std::string SpellBoosterPackConfig::GetTitle() const { return spell ? spell->SpellName() : std::string(); }

void SpellBoosterPackConfig::Validate(engine::AssetValidation& validation) const {
    RewardPackConfig::Validate(validation);
    if (!chooseSpellRandomly && !spell) validation.Error("spell", "required unless chooseSpellRandomly is set");
}

engine::SpriteRef PremiumSkinPackConfig::GetPortrait() const {
    // Both links are tested in order, since a dino may exist without a premium skin.
    return skinnedDino && skinnedDino->premiumSkin ? skinnedDino->premiumSkin->cardPortrait : engine::SpriteRef{};
}

std::string PremiumSkinPackConfig::GetTitle() const {
    return skinnedDino && skinnedDino->premiumSkin ? skinnedDino->premiumSkin->DinoTitle() : std::string();
}

void PremiumSkinPackConfig::Validate(engine::AssetValidation& validation) const {
    RewardPackConfig::Validate(validation);
    // The missing dino is handled first, because the second check and its message read from it.
    if (!skinnedDino)
        validation.Error("skinnedDino", "required");
    else if (!skinnedDino->premiumSkin)
        validation.Error("skinnedDino", "dino '" + skinnedDino->name + "' has no premium skin");
}

} // namespace fern
