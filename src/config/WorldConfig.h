#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/IslandConfig.h"
#include "config/LevelId.h"
#include "config/NameCache.h"
#include "config/WorldModels.h"
#include "engine/assets/Fields.h"

namespace fern {

class DinoSaveData;
class DinoUnitConfig;
class LevelConfig;
class ShotConfig;
class SpellConfig;
class UnlockableConfig;
struct ShotSaveData;
struct SpellSaveData;

/// The catalogue of the game world: the islands in world order, each with its levels.
///
/// There is no separate list of dinos, shots or spells: the catalogue collects every one that a
/// level's inventory override offers or that a level unlocks, in order of first appearance, into
/// name caches filled on first use and kept for the whole run. Levels are also numbered 1, 2, 3 ...
/// across the world (island 0's levels first).
///
/// Lookups by id or index do not forgive ids outside the world: they throw std::out_of_range.
class WorldConfig : public engine::Asset {
public:
    std::string designNotes;
    std::vector<engine::Ref<IslandConfig>> islands;
    FERN_ASSET(WorldConfig, engine::Asset, designNotes, islands)

    /// Index of the island (first match), or none.
    std::optional<int> FindIslandIdxForIsland(const IslandConfig* islandConfig) const;
    /// The first island level (island order, then level order) that plays this config, or none.
    std::optional<LevelId> FindLevelIdForLevel(const LevelConfig* levelConfig) const;
    /// The island of FindLevelIdForLevel, or empty.
    engine::Ref<IslandConfig> FindIslandForLevel(const LevelConfig* levelConfig) const;
    const engine::Ref<IslandConfig>& GetIslandByLevelId(const LevelId& levelId) const;
    const IslandLevelConfig& GetLevelById(const LevelId& levelId) const;
    /// chest1, chest2 or chest3; any other number throws GameError("invalid chest nr").
    const StarChestConfig& GetStarChest(const LevelId& levelId, int chestNr) const;
    /// The level's world-wide number (1-based), or -1.
    int FindLevelNumberForLevel(const LevelConfig* levelConfig) const;
    /// The level config with that world-wide number, or empty.
    engine::Ref<LevelConfig> FindLevelByNumber(int levelNumber) const;
    /// Every unlockable of every island level in world order, duplicates kept; island chests excluded.
    std::vector<engine::Ref<UnlockableConfig>> FindAllUnlockables() const;

    const NameCache<DinoUnitConfig>& FindAllDinoConfigs() const;
    const NameCache<ShotConfig>& FindAllShotConfigs() const;
    const NameCache<SpellConfig>& FindAllSpellConfigs() const;
    /// The caches' current contents (empty before their first use).
    std::vector<engine::Ref<DinoUnitConfig>> DeployedDinos() const { return dinoConfigCache.Values(); }
    std::vector<engine::Ref<ShotConfig>> DeployedShots() const { return shotConfigCache.Values(); }
    std::vector<engine::Ref<SpellConfig>> DeployedSpells() const { return spellConfigCache.Values(); }

    engine::Ref<DinoUnitConfig> FindDinoConfigByName(const std::string& name) const;
    engine::Ref<ShotConfig> FindShotConfigByName(const std::string& name) const;
    engine::Ref<SpellConfig> FindSpellConfigByName(const std::string& name) const;

    /// The config named by the record paired with the record, or none.
    std::optional<DinoModel> FindDinoModelBySaveData(DinoSaveData& saveData) const;
    std::optional<ShotModel> FindShotModelBySaveData(ShotSaveData& saveData) const;
    std::optional<SpellModel> FindSpellModelBySaveData(SpellSaveData& saveData) const;

    /// A lazy sequence of the records' models (see ModelSequence); records without a config are skipped.
    template <class Records>
    auto FindDinoModelsBySaveDatas(Records&& saveDatas) const {
        return MakeSequence(std::forward<Records>(saveDatas),
                            [this](DinoSaveData& s) { return FindDinoModelBySaveData(s); });
    }
    template <class Records>
    auto FindShotModelsBySaveDatas(Records&& saveDatas) const {
        return MakeSequence(std::forward<Records>(saveDatas),
                            [this](ShotSaveData& s) { return FindShotModelBySaveData(s); });
    }
    template <class Records>
    auto FindSpellModelsBySaveDatas(Records&& saveDatas) const {
        return MakeSequence(std::forward<Records>(saveDatas),
                            [this](SpellSaveData& s) { return FindSpellModelBySaveData(s); });
    }

    /// The first level, in world order, whose inventory override offers the dino or whose
    /// unlockables include a dino unlock of it (matched by asset name), or none.
    std::optional<LevelId> FindDinoUnlockLevel(const DinoUnitConfig& dinoConfig) const;

    /// Reports missing islands and a level config used more than once.
    void Validate(engine::AssetValidation& validation) const override;

private:
    template <class Records, class Lookup>
    static ModelSequence<Records, Lookup> MakeSequence(Records&& records, Lookup lookup) {
        return ModelSequence<Records, Lookup>(std::forward<Records>(records), std::move(lookup));
    }

    // Run time only: filled on first use, never cleared, never stored or copied.
    mutable NameCache<DinoUnitConfig> dinoConfigCache;
    mutable NameCache<ShotConfig> shotConfigCache;
    mutable NameCache<SpellConfig> spellConfigCache;
};

} // namespace fern
