#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace fern::engine {
class GameObject;
}

namespace fern {

class IslandConfig;
class IslandsController;
class LevelDotController;
class WorldConfig;
struct IslandLevelConfig;
struct IslandSaveData;
struct LevelId;
struct LevelSaveData;
struct UnlockablesSaveData;
struct WorldMapSaveData;

/// Builds the level dots of every island the player has reached from the save record: a row
/// centred over each island, alternating up and down across the whole map, each with its
/// stars, its item and whether it can be played. Islands unlocked since the last visit keep
/// their dots hidden until their unlock animation shows them.
class LevelDotsPanel : public engine::Component {
public:
    /// Height of the dots' baseline over an island's centre, and the alternating lift.
    static constexpr float kBaselineY = 40.f;
    static constexpr float kAlternateLift = 70.f;

    struct View {
        /// Makes one hidden dot under the given parent.
        std::function<LevelDotController&(engine::GameObject& parent)> levelDotBlueprint;
    };
    struct Model {
        engine::Ref<WorldConfig> worldConfig;
        WorldMapSaveData* worldMapSaveData = nullptr;
        UnlockablesSaveData* unlockablesSaveData = nullptr;
        IslandsController* islandsController = nullptr;
    };
    View view;
    Model model;

    /// Rebuilds the dots. Dots of an earlier build are reused by index; spare ones are hidden.
    void UpdateModel(Model newModel);
    /// Shows the island's dots one after another (0.25 s apart, then 0.75 s).
    engine::Task ShowNewDotsAnimatedAsync(const IslandConfig* island);
    LevelDotController* FindLevelDotByLevelId(const LevelId& levelId) const;
    LevelDotController* FindLevelDotByIndex(int index) const;
    LevelDotController& GetOrCreateLevelDotByIndex(int index);
    const std::vector<LevelDotController*>& AllLevelDots() const { return allLevelDots; }
    /// The dots built, for the island.
    const std::vector<LevelDotController*>* DotsOf(const IslandConfig* island) const;

private:
    struct IslandModel {
        int islandIdx = 0;
        float x = 0.f;
        float y = 0.f;
        engine::Ref<IslandConfig> islandConfig;
        bool isFreshUnlock = false;
        bool isFreshPurchase = false;
    };
    bool CreateIslandModel(int islandIdx, IslandModel& out) const;
    void InitializeDot(int index, const LevelId& levelId, float x, float y, const IslandSaveData& islandSave,
                       const IslandLevelConfig& level, const LevelSaveData& levelSave);

    std::map<const IslandConfig*, std::vector<LevelDotController*>> levelDotsByIsland;
    std::vector<LevelDotController*> allLevelDots;
};

} // namespace fern
