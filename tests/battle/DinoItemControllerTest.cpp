/*
 * Each test builds a controller whose pieces are child objects, sets a level on it and compares
 * the indices of the active pieces with the expected list. One controller runs through a whole
 * case table, so a piece left on by an earlier level would show up in a later case. The armor and
 * the plain item controller share these helpers and differ in how a level maps to pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DinoArmorController.h"
#include "battle/DinoItemController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern {
namespace {

class DinoItemControllerTest : public ::testing::Test {
protected:
    template <class Controller>
    Controller& Make(int pieces) {
        engine::Scene& scene = engine.Scenes().CreateScene("Items");
        engine::GameObject& dino = scene.CreateGameObject("Snappy");
        auto& controller = dino.AddComponent<Controller>();
        // Pieces are added in order, so an index in items equals the number in the piece's name.
        for (int i = 0; i < pieces; ++i)
            controller.items.push_back(&scene.CreateGameObject("Piece " + std::to_string(i), &dino.transform()));
        return controller;
    }

    static std::vector<int> Shown(const DinoItemController& controller) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < controller.items.size(); ++i)
            if (controller.items[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }

    engine::Engine engine;
};

TEST_F(DinoItemControllerTest, ArmorShowsAWindowOfThreePiecesFromLevelFour) {
    auto& armor = Make<DinoArmorController>(9);
    // Level L shows pieces L-4 to L-2, as far as they exist: level 7 gives 3, 4, 5. Level 11 would
    // end at piece 9 of a set ending at 8, and shows nothing.
    struct Case {
        int level;
        std::vector<int> shown;
    } cases[] = {{1, {}}, {2, {0}}, {3, {0, 1}}, {4, {0, 1, 2}}, {7, {3, 4, 5}}, {10, {6, 7, 8}}, {11, {}}, {0, {}}};
    for (const Case& c : cases) {
        armor.SetLevel(c.level);
        EXPECT_EQ(Shown(armor), c.shown) << "level " << c.level;
    }
}

TEST_F(DinoItemControllerTest, ItemsShowThePieceOfTheirRarity) {
    auto& item = Make<DinoItemController>(3);
    // Three levels share a piece, (level - 1) / 3: levels 4 to 6 give 1. Level 12 would give 3 and
    // stays at the last piece, 2.
    struct Case {
        int itemLevel;
        std::vector<int> shown;
    } cases[] = {{0, {}}, {1, {0}}, {3, {0}}, {4, {1}}, {6, {1}}, {7, {2}}, {12, {2}}, {-1, {}}};
    for (const Case& c : cases) {
        item.SetItemLevel(c.itemLevel);
        EXPECT_EQ(Shown(item), c.shown) << "item level " << c.itemLevel;
    }
}

TEST_F(DinoItemControllerTest, AMissingPieceIsReportedByName) {
    auto& item = Make<DinoItemController>(1);
    // The capture has to exist before the call that logs.
    engine::LogCapture log;
    item.SetItemLevel(7);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Snappy has no dino item for index 2"));
    EXPECT_TRUE(Shown(item).empty());
}

} // namespace
} // namespace fern
