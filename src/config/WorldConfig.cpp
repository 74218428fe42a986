/*
 * Answers lookups over the world's islands and levels and checks that none is used twice. Most
 * searches go through ForEachLevel, which fixes the world order and so decides which match is
 * first. Dinos, shots and spells are gathered from the levels into name caches on the first
 * request, and the lookups by name and by save record read those caches. Find methods report a
 * miss with an empty result or -1, while the Get methods throw.
 */
#include "config/WorldConfig.h"

#include <map>

#include "config/DinoUnitConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/LevelConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/assets/FieldIO.h"
#include "engine/core/GameError.h"
#include "save/DinoSaveData.h"
#include "save/ShotSaveData.h"
#include "save/SpellSaveData.h"

namespace fern {

FERN_ASSET_IMPL(WorldConfig)

namespace {

/// Calls visit(levelId, islandLevel) for every island level in world order; islands left empty
/// by broken authoring are skipped but keep their index.
template <class Visit>
void ForEachLevel(const std::vector<engine::Ref<IslandConfig>>& islands, Visit&& visit) {
    // A visitor returns true to end the whole walk, across both loops, and false to continue with
    // the next level.
    for (std::size_t i = 0; i < islands.size(); ++i) {
        if (!islands[i]) continue;
        const auto& levels = islands[i]->levels;
        for (std::size_t l = 0; l < levels.size(); ++l)
            if (visit(LevelId(static_cast<int>(i), static_cast<int>(l)), levels[l])) return;
    }
}

} // namespace

// Compares addresses, not names, so a copy of an island is not found.
std::optional<int> WorldConfig::FindIslandIdxForIsland(const IslandConfig* islandConfig) const {
    if (!islandConfig) return std::nullopt;
    for (std::size_t i = 0; i < islands.size(); ++i)
        if (islands[i].get() == islandConfig) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<LevelId> WorldConfig::FindLevelIdForLevel(const LevelConfig* levelConfig) const {
    std::optional<LevelId> found;
    if (!levelConfig) return found;
    ForEachLevel(islands, [&](const LevelId& id, const IslandLevelConfig& level) {
        // A level without a config can't match here, because null was ruled out before the walk.
        if (level.levelConfig.get() != levelConfig) return false;
        found = id;
        return true;
    });
    return found;
}

engine::Ref<IslandConfig> WorldConfig::FindIslandForLevel(const LevelConfig* levelConfig) const {
    auto id = FindLevelIdForLevel(levelConfig);
    // The index comes from a walk that skips empty islands, so it is in range and its entry is not
    // null.
    return id ? islands[static_cast<std::size_t>(id->islandIdx)] : nullptr;
}

const engine::Ref<IslandConfig>& WorldConfig::GetIslandByLevelId(const LevelId& levelId) const {
    // Tested before the cast, which would turn -1 into a huge unsigned number and make the message
    // useless. The entry returned below may still be an empty reference.
    if (levelId.islandIdx < 0) throw std::out_of_range("island index " + std::to_string(levelId.islandIdx));
    return islands.at(static_cast<std::size_t>(levelId.islandIdx));
}

const IslandLevelConfig& WorldConfig::GetLevelById(const LevelId& levelId) const {
    const auto& island = GetIslandByLevelId(levelId);
    // An empty entry passes the range check of GetIslandByLevelId, so it is caught here before it
    // is dereferenced.
    if (!island) throw std::out_of_range("island index " + std::to_string(levelId.islandIdx) + " is empty");
    if (levelId.levelIdx < 0) throw std::out_of_range("level index " + std::to_string(levelId.levelIdx));
    return island->levels.at(static_cast<std::size_t>(levelId.levelIdx));
}

const StarChestConfig& WorldConfig::GetStarChest(const LevelId& levelId, int chestNr) const {
    // The chest number is checked before the level, so a call with both wrong throws GameError
    // rather than std::out_of_range.
    if (chestNr < 1 || chestNr > 3) throw engine::GameError("invalid chest nr");
    const auto& level = GetLevelById(levelId);
    return chestNr == 1 ? level.chest1 : chestNr == 2 ? level.chest2 : level.chest3;
}

// Empty islands use up no numbers, but a level without a config does. With islands of 3 levels, an
// empty entry and 2 levels, the last level is number 5. FindLevelByNumber has to count the same
// way, or the two stop being inverses.
int WorldConfig::FindLevelNumberForLevel(const LevelConfig* levelConfig) const {
    if (!levelConfig) return -1;
    int number = 0;
    for (const auto& island : islands) {
        if (!island) continue;
        for (const auto& level : island->levels) {
            ++number;
            if (level.levelConfig.get() == levelConfig) return number;
        }
    }
    return -1;
}

// Counting starts at 1, so 0 and negative numbers find nothing. An empty result can also mean that
// the numbered level has no config.
engine::Ref<LevelConfig> WorldConfig::FindLevelByNumber(int levelNumber) const {
    int number = 0;
    for (const auto& island : islands) {
        if (!island) continue;
        for (const auto& level : island->levels)
            if (++number == levelNumber) return level.levelConfig;
    }
    return nullptr;
}

std::vector<engine::Ref<UnlockableConfig>> WorldConfig::FindAllUnlockables() const {
    std::vector<engine::Ref<UnlockableConfig>> all;
    ForEachLevel(islands, [&](const LevelId&, const IslandLevelConfig& level) {
        for (const auto& unlockable : level.unlockables)
            if (unlockable) all.push_back(unlockable);
        return false;
    });
    return all;
}

const NameCache<DinoUnitConfig>& WorldConfig::FindAllDinoConfigs() const {
    // An empty cache stands for "not filled yet", so a world without dinos is walked again on each
    // call. Once filled, later changes to the islands are not picked up.
    if (!dinoConfigCache.Empty()) return dinoConfigCache;
    ForEachLevel(islands, [&](const LevelId&, const IslandLevelConfig& level) {
        if (level.levelConfig && level.levelConfig->inventoryOverride)
            for (const auto& dino : level.levelConfig->inventoryOverride->dinos)
                if (dino) dinoConfigCache.Set(dino->name, dino);
        // The cast gives null both for an empty entry and for another kind of unlock, so one test
        // skips both.
        for (const auto& unlockable : level.unlockables)
            if (auto unlock = dynamic_cast<const DinoUnlockConfig*>(unlockable.get()); unlock && unlock->dino)
                dinoConfigCache.Set(unlock->dino->name, unlock->dino);
        return false;
    });
    return dinoConfigCache;
}

const NameCache<ShotConfig>& WorldConfig::FindAllShotConfigs() const {
    if (!shotConfigCache.Empty()) return shotConfigCache;
    ForEachLevel(islands, [&](const LevelId&, const IslandLevelConfig& level) {
        // The same walk as for dinos: within a level, the shots of the inventory override come
        // before those it unlocks.
        if (level.levelConfig && level.levelConfig->inventoryOverride)
            for (const auto& shot : level.levelConfig->inventoryOverride->shots)
                if (shot) shotConfigCache.Set(shot->name, shot);
        for (const auto& unlockable : level.unlockables)
            if (auto unlock = dynamic_cast<const ShotUnlockConfig*>(unlockable.get()); unlock && unlock->shot)
                shotConfigCache.Set(unlock->shot->name, unlock->shot);
        return false;
    });
    return shotConfigCache;
}

const NameCache<SpellConfig>& WorldConfig::FindAllSpellConfigs() const {
    if (!spellConfigCache.Empty()) return spellConfigCache;
    ForEachLevel(islands, [&](const LevelId&, const IslandLevelConfig& level) {
        if (level.levelConfig && level.levelConfig->inventoryOverride)
            for (const auto& slot : level.levelConfig->inventoryOverride->spells)
                if (slot.spellConfig) spellConfigCache.Add(slot.spellConfig->name, slot.spellConfig);
        for (const auto& unlockable : level.unlockables)
            if (auto unlock = dynamic_cast<const SpellUnlockConfig*>(unlockable.get()); unlock && unlock->spell)
                spellConfigCache.Add(unlock->spell->name, unlock->spell);
        return false;
    });
    return spellConfigCache;
}

engine::Ref<DinoUnitConfig> WorldConfig::FindDinoConfigByName(const std::string& name) const {
    return FindAllDinoConfigs().Find(name);
}

engine::Ref<ShotConfig> WorldConfig::FindShotConfigByName(const std::string& name) const {
    return FindAllShotConfigs().Find(name);
}

engine::Ref<SpellConfig> WorldConfig::FindSpellConfigByName(const std::string& name) const {
    return FindAllSpellConfigs().Find(name);
}

// The model is built from the record's address, so the record must outlive it.
std::optional<DinoModel> WorldConfig::FindDinoModelBySaveData(DinoSaveData& saveData) const {
    if (auto config = FindDinoConfigByName(saveData.name)) return DinoModel{config, &saveData};
    return std::nullopt;
}

std::optional<ShotModel> WorldConfig::FindShotModelBySaveData(ShotSaveData& saveData) const {
    if (auto config = FindShotConfigByName(saveData.name)) return ShotModel{config, &saveData};
    return std::nullopt;
}

std::optional<SpellModel> WorldConfig::FindSpellModelBySaveData(SpellSaveData& saveData) const {
    if (auto config = FindSpellConfigByName(saveData.name)) return SpellModel{config, &saveData};
    return std::nullopt;
}

// Matches by name, so a patched copy of the dino finds the same level as the authored asset.
std::optional<LevelId> WorldConfig::FindDinoUnlockLevel(const DinoUnitConfig& dinoConfig) const {
    std::optional<LevelId> found;
    const std::string& name = dinoConfig.name;
    ForEachLevel(islands, [&](const LevelId& id, const IslandLevelConfig& level) {
        bool offered = false;
        if (level.levelConfig && level.levelConfig->inventoryOverride)
            for (const auto& dino : level.levelConfig->inventoryOverride->dinos)
                offered = offered || (dino && dino->name == name);
        for (const auto& unlockable : level.unlockables)
            if (auto unlock = dynamic_cast<const DinoUnlockConfig*>(unlockable.get()))
                offered = offered || (unlock->dino && unlock->dino->name == name);
        // Both sources belong to the same level, so it doesn't matter which of them offered the
        // dino; returning true then stops the walk at the first such level.
        if (offered) found = id;
        return offered;
    });
    return found;
}

void WorldConfig::Validate(engine::AssetValidation& validation) const {
    // Both maps are keyed by address and remember the first place of use, which the error messages
    // quote.
    std::map<const IslandConfig*, std::size_t> islandAt;
    std::map<const LevelConfig*, std::string> levelAt;
    for (std::size_t i = 0; i < islands.size(); ++i) {
        std::string islandPath = "islands[" + std::to_string(i) + "]";
        const auto& island = islands[i];
        if (!island) {
            validation.Error(islandPath, "empty entry");
            continue;
        }
        // emplace leaves an existing entry alone and returns it. If islands[0] and islands[3] hold
        // the same island, the error is placed at islands[3] and names islands[0].
        auto [first, isNewIsland] = islandAt.emplace(island.get(), i);
        if (!isNewIsland) {
            validation.Error(islandPath, "island '" + island->name + "' is already used at islands[" +
                                             std::to_string(first->second) + "]");
            // The levels of a repeated island are skipped, as each of them would otherwise be
            // reported as a duplicate too.
            continue;
        }
        for (std::size_t l = 0; l < island->levels.size(); ++l) {
            const auto& level = island->levels[l].levelConfig;
            if (!level) continue; // reported by the island itself
            std::string levelPath = islandPath + ".levels[" + std::to_string(l) + "]";
            // The map spans all islands, so a repeat is found within one island as well as between
            // two. A third use still names the first.
            auto [at, isNewLevel] = levelAt.emplace(level.get(), levelPath);
            if (!isNewLevel)
                validation.Error(levelPath + ".levelConfig",
                                 "level '" + level->name + "' is already used at " + at->second +
                                     "; a level may appear only once in the world");
        }
    }
}

} // namespace fern
