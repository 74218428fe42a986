// Gates and the egg in the real "IngameScene": damage states, the announcements of a fall, and
// the loss when the egg breaks.
#include <gtest/gtest.h>

#include "battle/EggController.h"
#include "battle/GateController.h"
#include "battle/IngameEvents.h"
#include "config/UnitConfig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

/// Records the announcements of buildings.
class BuildingEvents : public IngameEventListener {
public:
    // Only events sent while this object lives are recorded, so each test creates it after its
    // setup and checks exact counts from there on.
    BuildingEvents() { IngameEventService::Instance().AddListener(*this); }
    ~BuildingEvents() override { IngameEventService::Instance().RemoveListener(*this); }
    void HandleEvent(IngameEvent& e) override {
        if (auto* gate = dynamic_cast<GateDestroyedEvent*>(&e)) gateIndices.push_back(gate->gate->gateIndex);
        if (dynamic_cast<FinalGateDestroyedEvent*>(&e)) ++finalGates;
        // A falling gate also announces itself as a building, so one fall fills this list as well
        // as one of the two gate records above.
        if (auto* building = dynamic_cast<BuildingDestroyedEvent*>(&e)) {
            buildings.push_back(building->buildingConfig);
            locations.push_back(building->location);
        }
        if (dynamic_cast<ShakeCameraEvent*>(&e)) ++shakes;
        if (dynamic_cast<DamageVignetteEvent*>(&e)) ++vignettes;
        if (auto* pan = dynamic_cast<PanCameraEvent*>(&e)) panX = pan->targetPositionX;
        if (dynamic_cast<LevelLostEvent*>(&e)) ++losses;
    }
    std::vector<int> gateIndices;
    int finalGates = 0;
    std::vector<engine::Ref<BuildingConfig>> buildings;
    std::vector<engine::Vector2> locations;
    int shakes = 0;
    int vignettes = 0;
    float panX = 0.f;
    int losses = 0;
};

// The gate's fall is checked without stepping a frame: the announcements arrive inside
// ReceiveDamage, so the recorder can be read right after the hit.
TEST(BuildingsScenarioTest, AGateShowsItsDamageWhenHalvedAndWhenItFalls) {
    BattleFixture battle;
    auto first = BattleWorld::Building("First Gate", 100);
    auto last = BattleWorld::Building("Last Gate", 100);
    auto level = battle.world.AddLevel({BattleWorld::Gate(first, 2000), BattleWorld::Gate(last, 2000)});
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    auto* gate = dynamic_cast<GateController*>(battle.ActiveGate());
    ASSERT_NE(gate, nullptr);
    engine::GameObject& fx = battle.Scene().CreateGameObject("Damage Fx");
    engine::GameObject& standing = battle.Scene().CreateGameObject("Standing", &gate->transform());
    engine::GameObject& rubble = battle.Scene().CreateGameObject("Rubble", &gate->transform());
    gate->damageStateFx = &fx;
    gate->inOrder = {&standing};
    gate->destroyed = {&rubble};
    // Run again after the three fields are filled in by hand, so that the new objects take the
    // undamaged look. The index 0 given here is the one the fall later reports.
    gate->InitializeGate(0, false);
    EXPECT_TRUE(standing.activeSelf());
    EXPECT_FALSE(rubble.activeSelf());

    struct Step {
        int damage;
        // The gate starts at 100 health: 50 leaves 50 and shows the effect, 1 leaves 49 and 48
        // leaves 1 without it, and the last 1 brings it to 0 and shows it again. The effect
        // therefore belongs to the change of state, not to each hit.
        bool showsFx;
    } steps[] = {{50, true}, {1, false}, {48, false}, {1, true}};
    BuildingEvents events;
    for (const Step& step : steps) {
        // Switched off before each hit, otherwise an effect left on by an earlier hit would pass
        // for one shown by this hit.
        fx.SetActive(false);
        gate->ReceiveDamage(step.damage, 0);
        EXPECT_EQ(fx.activeSelf(), step.showsFx) << "after " << step.damage;
    }
    EXPECT_FALSE(standing.activeSelf());
    EXPECT_TRUE(rubble.activeSelf());
    EXPECT_EQ(events.gateIndices, std::vector<int>{0});
    EXPECT_EQ(events.finalGates, 0);
    // Must stop the test on failure, because the next lines index the first element.
    ASSERT_EQ(events.buildings.size(), 1u);
    EXPECT_EQ(events.buildings[0], first);
    EXPECT_FLOAT_EQ(events.locations[0].x, 2000.f);
    EXPECT_FLOAT_EQ(events.locations[0].y, 75.f);
    EXPECT_GE(events.shakes, 1);

    // The first gate has fallen, so the active gate is now the last one; the pointer held above
    // still means the first.
    battle.ActiveGate()->Kill();
    EXPECT_EQ(events.finalGates, 1);
    EXPECT_EQ(events.gateIndices.size(), 1u) << "the final gate sends only its own event";
    EXPECT_EQ(events.buildings.size(), 2u);
}

// Declares the triggers the egg sets, over a single state without transitions. With no transition
// to consume a trigger, it stays set and the test can read it back through GetBool.
std::shared_ptr<const engine::AnimatorController> EggAnimator() {
    const char* text = R"({
      "parameters": [{"name": "Start", "type": "Trigger"}, {"name": "Stop", "type": "Trigger"},
                     {"name": "Die", "type": "Trigger"}, {"name": "Destroy", "type": "Trigger"},
                     {"name": "Dmg_1", "type": "Trigger"}, {"name": "Dmg_2", "type": "Trigger"},
                     {"name": "Dmg_3", "type": "Trigger"}],
      "clips": [{"name": "still", "length": 1, "loop": true}],
      "layers": [{"name": "Base Layer", "states": [{"name": "Whole", "clip": "still"}]}]
    })";
    std::vector<engine::AnimatorController::Problem> problems;
    auto controller = engine::AnimatorController::Parse(text, "egg.json", problems);
    // EXPECT rather than ASSERT, because the fatal form needs a function that returns void.
    EXPECT_TRUE(problems.empty());
    return controller;
}

TEST(BuildingsScenarioTest, TheEggSkipsDamageStatesOnABigHitAndItsFallLosesTheLevel) {
    BattleFixture battle;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)});
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    EggController* egg = battle.Driver().FindEgg();
    ASSERT_NE(egg, nullptr);
    ASSERT_TRUE(egg->IsAlive());
    // The argument is a health value, not damage. With 1000 as full health the states follow
    // quarters: 749 is just under three quarters and gives 3, 249 is under one quarter and gives
    // 1, and only an empty bar gives 0 here.
    EXPECT_EQ(egg->HealthState(1000), 4);
    EXPECT_EQ(egg->HealthState(749), 3);
    EXPECT_EQ(egg->HealthState(499), 2);
    EXPECT_EQ(egg->HealthState(249), 1);
    EXPECT_EQ(egg->HealthState(0), 0);

    auto& animator = egg->gameObject().AddComponent<engine::Animator>();
    animator.SetController(EggAnimator());
    // The egg is pointed at the hand-made animator before the first hit, so every trigger from
    // here on lands where the test can see it.
    egg->animation = &animator;
    BuildingEvents events;
    egg->ReceiveDamage(200, 0);  // 80 %: still the whole egg
    EXPECT_FALSE(animator.GetBool("Dmg_1"));
    // 800 - 600 leaves 200, which drops the state from 4 straight to 1. Only the trigger of the
    // state reached may be set, not those of states 3 and 2 on the way.
    egg->ReceiveDamage(600, 0);  // 20 %
    EXPECT_TRUE(animator.GetBool("Dmg_3"));
    EXPECT_FALSE(animator.GetBool("Dmg_2")) << "intermediate states are skipped";
    EXPECT_FALSE(animator.GetBool("Dmg_1"));
    // One flash per hit, even for the first hit, which changed no damage state.
    EXPECT_EQ(events.vignettes, 2);

    float eggX = egg->Center().x;
    // Takes the last 200 health, so this hit alone must cause the fall, the camera pan and the
    // loss.
    egg->ReceiveDamage(200, 0);
    EXPECT_TRUE(animator.GetBool("Destroy"));
    EXPECT_EQ(events.losses, 1);
    EXPECT_FLOAT_EQ(events.panX, eggX);
    // No frame is stepped in between, so the lost level has to reach the metagame within the same
    // call.
    ASSERT_EQ(battle.Metagame().completed.size(), 1u);
    EXPECT_FALSE(battle.Metagame().completed[0].isWon);
    // The count goes to 3 with the fatal hit and must stay there, since a hit on the fallen egg
    // has no effect on the screen.
    egg->ReceiveDamage(200, 0);
    EXPECT_EQ(events.vignettes, 3) << "a fallen egg does not flash again";
}

} // namespace
} // namespace fern
