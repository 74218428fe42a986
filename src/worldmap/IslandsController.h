#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace fern {

class IslandConfig;
class IslandController;
class PlayerSaveData;
class ShopItemConfig;
class WorldConfig;
struct LevelId;

/// The row of islands along the map. Child i shows island i of the world config; children
/// beyond the world's islands are switched off.
class IslandsController : public engine::Component {
public:
    /// Canvas units along the map per level of an island (the dots' spacing).
    static constexpr float kLevelWidth = 230.f;
    /// Extra room at both ends of an island, beyond its outer dots.
    static constexpr float kIslandMargin = 260.f;

    std::vector<IslandController*> islandControllers;
    /// Extra gap between neighbouring islands of different scenery.
    float timeZoneSpacing = 140.f;
    /// Sold by an island's unlock button; none hides no button but logs on a tap.
    engine::Ref<ShopItemConfig> islandUnlockShopItem;

    /// Rebuilds every island's look from the save record.
    void UpdateIslands(const WorldConfig& world, PlayerSaveData& save, const engine::Ref<IslandConfig>& justUnlockedIslandChestIsland);
    /// Lays the islands out along the map, left to right.
    void PositionIslands(const WorldConfig& world);

    IslandController* FindIslandControllerByIndex(int islandIdx) const;
    IslandController* FindIslandControllerByLevelId(const LevelId& levelId) const;
    IslandController* FindIslandControllerByConfig(const IslandConfig* island) const;
    IslandController* FindFollowingIslandControllerByConfig(const IslandConfig* island) const;
    /// x kept between the first island and the last active one.
    float ClampCameraPosition(float x) const;

    void Awake() override;

private:
    void CollectIslands();
};

} // namespace fern
