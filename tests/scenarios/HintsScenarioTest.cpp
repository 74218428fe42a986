// The battle's hints as a player meets them: frames of game time on an engine, the player's
// actions and the level's end arriving on the ingame bus.
#include <gtest/gtest.h>

#include <memory>

#include "battle/HintsController.h"
#include "battle/IngameEvents.h"
#include "battle_ui/BuyDinosPanel.h"
#include "config/HintsConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace fern {
namespace {

/// Hints on levels 2 to 4, the shot arrow after 2 s without a shot.
class HintsScenarioTest : public ::testing::Test {
protected:
    // The two view callbacks only write flags, so a test reads the last state the controller asked
    // for. Both flags start false, which is also what a callback that never runs would leave
    // behind.
    HintsScenarioTest() {
        config->name = "Hints";
        config->levelRange = {2, 4};
        config->idleShotTime = 2.f;
        config->idleBuyDinosTime = 3.f;
        engine::GameObject& hud = scene.CreateGameObject("HUD");
        buyPanel = &hud.AddComponent<BuyDinosPanel>();
        hints = &hud.AddComponent<HintsController>();
        hints->hintsConfig = config;
        hints->view.buyDinosPanel = buyPanel;
        hints->view.showShotsArrow = [this](bool shown) { shotsArrow = shown; };
        hints->view.showSpellsArrow = [this](bool shown) { spellsArrow = shown; };
    }

    // Runs whole frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest frame, so a
    // float product just under a whole number loses none: 1.9 s is 114 frames and 0.2 s is 12.
    void Seconds(float seconds) {
        for (int frames = static_cast<int>(seconds * 60.f + 0.5f); frames > 0; --frames) engine.Step(1.f / 60.f);
    }

    engine::Engine engine;
    // Taken from the engine above, so the engine has to stay declared first: members are
    // initialised in declaration order.
    engine::Scene& scene = engine.Scenes().CreateScene("Hints Test");
    std::shared_ptr<HintsConfig> config = std::make_shared<HintsConfig>();
    BuyDinosPanel* buyPanel = nullptr;
    HintsController* hints = nullptr;
    bool shotsArrow = false;
    bool spellsArrow = false;
};

TEST_F(HintsScenarioTest, OnAHintsLevelTheShotArrowShowsAfterTheIdleWaitAndEachShotRestartsIt) {
    hints->Init(2);
    EXPECT_EQ(buyPanel->model.hintsConfig, config);
    Seconds(1.9f);
    EXPECT_FALSE(shotsArrow);
    Seconds(0.2f);
    EXPECT_TRUE(shotsArrow);

    IngameEvents::FireShot(nullptr, std::nullopt);
    EXPECT_FALSE(shotsArrow);
    // The second shot comes 1.5 s after the first, and the check 1.9 s later. That is 3.4 s after
    // the first shot, so the arrow would be up if the second had not restarted the wait of 2 s.
    Seconds(1.5f);
    IngameEvents::FireShot(nullptr, std::nullopt);
    Seconds(1.9f);
    EXPECT_FALSE(shotsArrow) << "the wait starts again with every shot";
    Seconds(0.2f);
    EXPECT_TRUE(shotsArrow);
}

TEST_F(HintsScenarioTest, OutsideTheLevelRangeNoArrowIsEverShown) {
    // The nearest levels on either side of the range 2 to 4. Other tests show hints on 2 and on 4,
    // so both ends belong to the range.
    for (int level : {1, 5}) {
        hints->Init(level);
        EXPECT_FALSE(hints->IsBasicHintsLevel()) << level;
        EXPECT_EQ(buyPanel->model.hintsConfig, nullptr) << level;
        Seconds(5.f);
        hints->SpellPickupFailed();
        EXPECT_FALSE(shotsArrow) << level;
        EXPECT_FALSE(spellsArrow) << level;
    }
    hints->hintsConfig = nullptr;  // a game without hints
    hints->Init(3);
    Seconds(5.f);
    EXPECT_FALSE(shotsArrow);
}

TEST_F(HintsScenarioTest, TheLevelsEndHidesTheArrowsAndKeepsThemHidden) {
    // Both rounds use the same controller, so the second Init(3) also proves that a level start
    // turns the hints back on after a level has ended.
    for (bool won : {true, false}) {
        hints->Init(3);
        Seconds(2.2f);
        hints->SpellPickupFailed();
        ASSERT_TRUE(shotsArrow);
        ASSERT_TRUE(spellsArrow);
        if (won)
            IngameEvents::LevelWon();
        else
            IngameEvents::LevelLost();
        EXPECT_FALSE(hints->model.hintsEnabled);
        EXPECT_FALSE(shotsArrow);
        EXPECT_FALSE(spellsArrow);
        EXPECT_EQ(buyPanel->model.hintsConfig, nullptr);
        Seconds(5.f);
        EXPECT_FALSE(shotsArrow) << (won ? "won" : "lost");
    }
}

TEST_F(HintsScenarioTest, SpellArrowShowsOnAFullInventoryAndACastHidesIt) {
    hints->Init(4);
    hints->SpellPickupFailed();
    EXPECT_TRUE(spellsArrow);
    IngameEvents::CastSpell(nullptr);
    EXPECT_FALSE(spellsArrow);

    // While the tutorial holds hints back, a full inventory still points at the spells.
    hints->EnableHints(false);
    hints->SpellPickupFailed();
    EXPECT_TRUE(spellsArrow);
}

TEST_F(HintsScenarioTest, EnablingHintsAgainStartsTheIdleWaitFresh) {
    // Hints start switched off and 3 s pass, longer than the 2 s wait. If that time counted, the
    // arrow would already be up at the check 1.9 s after enabling.
    hints->UpdateModel({false, 2});
    Seconds(3.f);
    EXPECT_FALSE(shotsArrow);
    hints->EnableHints(true);
    EXPECT_EQ(buyPanel->model.hintsConfig, config);
    Seconds(1.9f);
    EXPECT_FALSE(shotsArrow);
    Seconds(0.2f);
    EXPECT_TRUE(shotsArrow);
}

TEST_F(HintsScenarioTest, TheIdleWaitFollowsGameTime) {
    hints->Init(2);
    // The time scale is static state shared with other tests, so it has to be back at 1 before
    // this test ends. The 300 frames at scale 0 must add nothing to the wait.
    engine::Time::SetTimeScale(0.f);
    Seconds(5.f);
    EXPECT_FALSE(shotsArrow);
    engine::Time::SetTimeScale(1.f);
    Seconds(2.1f);
    EXPECT_TRUE(shotsArrow);
}

} // namespace
} // namespace fern
