#pragma once
#include <optional>
#include <string>
#include <vector>

#include "config/StarChestConfig.h"
#include "engine/assets/Fields.h"

namespace fern {

class BackgroundConfig;
class ChestUnlockConfig;
class LevelConfig;
class UnlockableConfig;
struct IslandSaveData;

/// One level of an island with its rewards.
struct IslandLevelConfig {
    engine::Ref<LevelConfig> levelConfig;
    /// Coins per destroyed gate when the level ends.
    int gateCoinBonus = 50;
    /// Rewards for reaching 1, 2 and 3 stars for the first time.
    StarChestConfig chest1;
    StarChestConfig chest2;
    StarChestConfig chest3;
    /// What completing the level unlocks. The first dino unlock also decides the final gate of
    /// the level's first play.
    std::vector<engine::Ref<UnlockableConfig>> unlockables;

    FERN_FIELDS(IslandLevelConfig, levelConfig, gateCoinBonus, chest1, chest2, chest3, unlockables)

    IslandLevelConfig() = default;
    explicit IslandLevelConfig(engine::Ref<LevelConfig> levelConfig) : levelConfig(std::move(levelConfig)) {}
};

/// One island of the world map: its levels in play order, its unlock price in stars and its chest.
class IslandConfig : public engine::Asset {
public:
    std::string designNotes;
    engine::Ref<BackgroundConfig> background;
    /// Stars the player must have acquired in total to unlock the island.
    int starsToUnlock = 20;
    /// Received from remote configuration at run time; replaces starsToUnlock when present.
    std::optional<int> remoteStarsToUnlock;
    std::vector<IslandLevelConfig> levels;
    /// Claimable when all stars of the island are acquired.
    engine::Ref<ChestUnlockConfig> chest;

    FERN_ASSET(IslandConfig, engine::Asset, designNotes, background, starsToUnlock, levels, chest)

    /// remoteStarsToUnlock when present (even 0), else starsToUnlock.
    int StarsToUnlock() const { return remoteStarsToUnlock.value_or(starsToUnlock); }
    /// Three per level.
    int CountAvailableStars() const { return static_cast<int>(levels.size()) * 3; }
    /// The record's stars reach CountAvailableStars() (an island without levels has them all).
    bool HasAquiredAllAvailableStars(const IslandSaveData& islandSaveData) const;

    /// Authoring tidy-up: drops empty slots from the star chests and unlockable lists.
    void RemoveMissingEntries();

    /// Tidies the lists (see RemoveMissingEntries), then reports missing levels, random packs in
    /// star chests and negative values.
    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
