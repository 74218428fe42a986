// The HUD's level badge names the level as the world map numbers it, and the island.
#include <gtest/gtest.h>

#include <memory>

#include "battle_ui/LevelBadge.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/SimpleLevelConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

namespace fern {
namespace {

TEST(LevelBadgeTest, NamesTheIslandAndTheLevelsPlaceInTheWorldAndHidesWithoutALevel) {
    auto root = std::make_shared<RootConfig>();
    root->world = std::make_shared<WorldConfig>();
    for (const char* name : {"Fernwood Island", "Ashfall Island"}) {
        auto island = std::make_shared<IslandConfig>();
        island->name = name;
        for (int i = 0; i < 3; ++i) {
            IslandLevelConfig entry;
            entry.levelConfig = std::make_shared<SimpleLevelConfig>();
            island->levels.push_back(entry);
        }
        root->world->islands.push_back(island);
    }
    root->island = root->world->islands[1];
    root->level = root->island->levels[2].levelConfig;
    EXPECT_EQ(LevelBadge::LevelNumber(*root), "2-3");
    EXPECT_EQ(LevelBadge::IslandNameEntry(*root->island), "ashfall-island.name");

    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Badge Test");
    engine::GameObject& object = scene.CreateGameObject("Level Badge");
    auto& badge = object.AddComponent<LevelBadge>();
    badge.view.islandName = &scene.CreateGameObject("Island", &object.transform()).AddComponent<engine::Text>();
    badge.view.levelName = &scene.CreateGameObject("Level", &object.transform()).AddComponent<engine::Text>();
    badge.UpdateModel(root.get());
    EXPECT_TRUE(object.activeSelf());
    EXPECT_NE(badge.view.levelName->text.find("2-3"), std::string::npos) << badge.view.levelName->text;

    root->level = std::make_shared<SimpleLevelConfig>();  // a level started on its own
    badge.UpdateModel(root.get());
    EXPECT_FALSE(object.activeSelf());
    badge.UpdateModel(nullptr);
    EXPECT_FALSE(object.activeSelf());
}

} // namespace
} // namespace fern
