// Pickups in the real "IngameScene": dropped pickups jump to a landing spot, the hero collects
// them by touching them, and each kind gives what it carries within the apple tree's limits.
// The pickup template is built in code: a 40 x 40 trigger box standing on its position.
#include <gtest/gtest.h>

#include <memory>

#include "battle/AppleTreeController.h"
#include "battle/BattleTemplates.h"
#include "battle/FlyingIconController.h"
#include "battle/HeroController.h"
#include "battle/IngameEvents.h"
#include "battle/PickupController.h"
#include "config/DropTableConfig.h"
#include "config/PickupConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

// Each test plays a battle frame by frame and reads the outcome from the apple tree, the pickup's
// own flags and whether its object still exists. SetUp registers the template, starts a level and
// looks up the hero and the tree. A test then drops a pickup, waits until it has landed, moves the
// hero onto it and steps on, because contact and flying icons take frames to play out. The weight
// that picks the jump side is static and shared by all pickups, so SetUp resets it.
const engine::TemplateRef kPickupTemplate{"pickups/test-pickup.json"};

// Fills the fields common to all pickup kinds and returns the concrete type, so a caller such as
// Apples can still set what is special to its kind. By default the pickup jumps to the left only.
template <class Config>
engine::Ref<Config> MakePickup(const char* name, bool jumpsLeftAndRight = false) {
    auto config = std::make_shared<Config>();
    config->name = name;
    config->template_ = kPickupTemplate;
    config->jumpsLeftAndRight = jumpsLeftAndRight;
    return config;
}

engine::Ref<ApplePickupConfig> Apples(const char* name, int count) {
    auto apples = MakePickup<ApplePickupConfig>(name);
    apples->appleCount = count;
    return apples;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own battle.
class PickupScenarioTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so tests can use hero and tree
    // without checking them for null.
    void SetUp() override {
        engine::Template recipe;
        recipe.name = "Test Pickup";
        recipe.build = [](engine::GameObject& root) {
            // Like the pickup templates: the body lets the trigger hear the hero.
            root.AddComponent<engine::Rigidbody2D>().bodyType = engine::Rigidbody2D::BodyType::Kinematic;
            auto& box = root.AddComponent<engine::BoxCollider2D>();
            box.isTrigger = true;
            box.size = {40.f, 40.f};
            // With a height of 40, raising the centre by 20 makes the box reach from 0 to 40 above
            // the pickup's position.
            box.offset = {0.f, 20.f};
            root.AddComponent<PickupController>();
        };
        BattleTemplates::Register(kPickupTemplate, std::move(recipe));
        // Static state outlives the fixture: a weight left over from an earlier test would change
        // the odds in the next one.
        PickupController::leftWeight = 2;
        auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100000), 20000)});
        battle.Play(level);
        ASSERT_EQ(battle.Errors(), "");
        hero = battle.Driver().Hero();
        ASSERT_NE(hero, nullptr);
        tree = battle.Driver().appleTreeController.get();
        ASSERT_NE(tree, nullptr);
        tree->growTimer = -1.0e6f;  // no apples grow during a test: every apple counted comes from a pickup
    }

    /// Drops the pickup as the level driver does, far from the hero, and lets it land.
    PickupController& Drop(const engine::Ref<PickupConfig>& config, float x = 1000.f) {
        engine::GameObject* object = BattleTemplates::Instantiate(battle.Scene(), config->template_, {x, 0.f, 0.f});
        EXPECT_NE(object, nullptr);
        auto* pickup = object->GetComponent<PickupController>();
        // The template's controller comes without a config, so it is assigned here before the
        // battle takes another step.
        pickup->pickupConfig = config;
        return *pickup;
    }
    // Allows 120 frames, two seconds at 60 frames per second, for the jump.
    void Land(PickupController& pickup) { ASSERT_TRUE(battle.StepUntil([&] { return pickup.HasLanded(); }, 120)); }
    /// Puts the hero on the pickup.
    void Touch(const PickupController& pickup) {
        hero->transform().SetPosition({pickup.transform().position().x, 0.f, 0.f});
    }

    BattleFixture battle;
    // Both pointers lead into the scene of the level started in SetUp; the fixture does not own
    // them.
    HeroController* hero = nullptr;
    AppleTreeController* tree = nullptr;
};

TEST_F(PickupScenarioTest, ADroppedPickupJumpsToALandingSpotAndWaitsThere) {
    auto apple = Apples("Apple Pickup", 5);
    PickupController& pickup = Drop(apple, hero->transform().position().x);  // dropped onto the hero
    // Taken before the first step, as the jump soon moves the pickup away from here.
    const float dropX = pickup.transform().position().x;
    battle.Step(10);
    EXPECT_FALSE(pickup.HasLanded());
    EXPECT_GT(pickup.transform().position().y, 0.f) << "in the air";
    EXPECT_FALSE(pickup.wasPickedUp) << "not collectable in the air";
    EXPECT_EQ(tree->currentAppleCount, 0);

    hero->transform().SetPosition({-600.f, 0.f, 0.f});  // out of the way of the landing spot
    Land(pickup);
    EXPECT_FLOAT_EQ(pickup.transform().position().y, 0.f) << "back on the ground";
    // Positive when the landing spot lies to the left: a drop at 1000 that lands at 850 gives 150.
    const float gap = dropX - pickup.jumpTargetX;
    EXPECT_GE(gap, 100.f) << "a pickup that does not jump both ways jumps left";
    EXPECT_LT(gap, 200.f);
    // Five seconds on the ground, in which the pickup must neither slide away nor vanish.
    battle.Step(300);
    EXPECT_NEAR(pickup.transform().position().x, pickup.jumpTargetX, PickupController::kLandingTolerance);
    EXPECT_FALSE(pickup.wasPickedUp);
}

// The side is a whole-number draw below the weight, with 0 meaning right. A left jump lowers the
// weight by one and a right jump raises it. From 2, a left leaves 1, which forces a right and
// brings it back to 2; a right leaves 3, which makes another right less likely.
TEST_F(PickupScenarioTest, TheSharedWeightMakesALeftJumpFollowedByARightOne) {
    engine::Random::InitState(11);
    for (int round = 0; round < 20; ++round) {
        // The right branch ends at 3, so without this reset the next round would start from a
        // different weight than the checks expect.
        PickupController::leftWeight = 2;
        if (PickupController::DrawJumpSide(true) == -1) {
            EXPECT_EQ(PickupController::leftWeight, 1);
            EXPECT_EQ(PickupController::DrawJumpSide(true), 1) << "a draw from [0, 1) is always 0: right";
            EXPECT_EQ(PickupController::leftWeight, 2);
        } else {
            EXPECT_EQ(PickupController::leftWeight, 3);
        }
    }
    // At weight 1 a two-sided draw could only give right, so getting left shows that a one-sided
    // pickup does not draw at all.
    PickupController::leftWeight = 1;
    EXPECT_EQ(PickupController::DrawJumpSide(false), -1);
    EXPECT_EQ(PickupController::leftWeight, 1) << "one-sided pickups leave the weight alone";
}

TEST_F(PickupScenarioTest, ApplesCollectedByTouchArriveCappedByTheTreesLimit) {
    // The tree holds at most 10 at level 1.
    struct Case {
        const char* what;
        int appleCount;
        int applesBefore;
        int applesAfter;
    };
    // Starting from 2 apples, 5 more make 7, while 15 more would make 17 and are cut to 10.
    const Case cases[] = {
        {"an apple", 5, 2, 7},
        {"an apple basket, capped at the limit", 15, 2, 10},
    };
    for (const Case& c : cases) {
        tree->currentAppleCount = c.applesBefore;
        PickupController& pickup = Drop(Apples(c.what, c.appleCount));
        // Collecting destroys the object and leaves the reference dangling. The handle can still
        // be asked, and gives null once the object is gone.
        engine::Handle<engine::GameObject> object(&pickup.gameObject());
        Land(pickup);
        Touch(pickup);
        // Three frames are enough for the contact and the removal, but too few for the icon to
        // reach the counter.
        battle.Step(3);
        EXPECT_TRUE(object.Get() == nullptr) << c.what << ": gone from the field at once";
        EXPECT_EQ(tree->currentAppleCount, c.applesBefore) << c.what << ": the apples are still flying";
        auto* flying = battle.Scene().FindObjectOfType<FlyingIconController>();
        ASSERT_NE(flying, nullptr) << c.what;
        auto* flyingRect = flying->GetComponent<engine::RectTransform>();
        ASSERT_NE(flyingRect, nullptr) << c.what << ": the HUD's apple counter is a widget: the icon flies on its canvas";
        EXPECT_NE(flyingRect->canvas(), nullptr);
        battle.Step(50);
        EXPECT_EQ(tree->currentAppleCount, c.applesAfter) << c.what;
        EXPECT_EQ(battle.Scene().FindObjectOfType<FlyingIconController>(), nullptr) << c.what << ": landed and gone";
        // The next pickup also comes down between 800 and 900, where the hero would otherwise
        // still be standing.
        hero->transform().SetPosition({-100.f, 0.f, 0.f});
    }
}

TEST_F(PickupScenarioTest, AnAppleAtTheTreesLimitStaysOnTheGroundUntilThereIsRoom) {
    tree->currentAppleCount = 10;
    PickupController& pickup = Drop(Apples("Apple Pickup", 5));
    engine::Handle<engine::GameObject> object(&pickup.gameObject());
    Land(pickup);
    Touch(pickup);
    battle.Step(30);
    ASSERT_TRUE(object.Get() != nullptr) << "stays on the ground";
    EXPECT_FALSE(pickup.wasPickedUp);
    EXPECT_EQ(tree->currentAppleCount, 10);

    tree->PayApples(4);  // a dino bought: room for more
    // The hero has not moved, so no new contact begins: a lasting one must be enough to collect.
    // The 60 frames also cover the icon's flight.
    battle.Step(60);
    EXPECT_TRUE(object.Get() == nullptr) << "collected by the hero still standing on it";
    EXPECT_EQ(tree->currentAppleCount, 10) << "6 + 5, capped at 10";
}

TEST_F(PickupScenarioTest, ALevelUpPickupGrowsTheTreeOnceAndNeverBeyondItsLastLevel) {
    auto levelUp = MakePickup<AppleTreeLevelUpPickupConfig>("Apple Tree Level Up Pickup");
    // The first pickup takes the tree to level 1, its last. The second finds nothing left to
    // upgrade, yet is used up all the same.
    for (int expectedLevel : {1, 1}) {  // the test tree has two levels
        tree->currentAppleCount = 3;
        PickupController& pickup = Drop(levelUp);
        engine::Handle<engine::GameObject> object(&pickup.gameObject());
        Land(pickup);
        Touch(pickup);
        battle.Step(30);
        EXPECT_TRUE(object.Get() == nullptr) << "used up";
        EXPECT_EQ(tree->currentLevel, expectedLevel);
        EXPECT_EQ(tree->currentAppleCount, 3) << "a free upgrade";
        hero->transform().SetPosition({-100.f, 0.f, 0.f});
    }
}

TEST_F(PickupScenarioTest, CoinsCollectThemselvesWhenTheLevelEndsOtherPickupsDoNot) {
    // Both land far from the hero, so only the end of the level can collect them.
    PickupController& coin = Drop(MakePickup<CoinPickupConfig>("Coin Pickup"), 3000.f);
    PickupController& apple = Drop(Apples("Apple Pickup", 5), 3500.f);
    engine::Handle<engine::GameObject> coinObject(&coin.gameObject());
    Land(coin);
    EXPECT_FALSE(coin.wasPickedUp) << "the hero has not been near it";
    IngameEvents::LevelWon();
    // Checked without a step in between: the event marks the coin at once, and its object goes
    // within the next two frames.
    EXPECT_TRUE(coin.wasPickedUp);
    EXPECT_FALSE(apple.wasPickedUp);
    battle.Step(2);
    EXPECT_TRUE(coinObject.Get() == nullptr);
}

TEST_F(PickupScenarioTest, ADefeatedNeandersDropIsCollectableAndCarriesItsConfig) {
    auto basket = Apples("Apple Basket Pickup", 15);
    auto table = std::make_shared<MultiDropTableConfig>();
    table->name = "Basket Drop Table";
    table->drops.push_back({1, basket});
    auto neander = BattleWorld::Neander("Basket Carrier", 10);
    neander->dropOverride = table;
    // Consults the table directly with the Neander's config and a position, so no unit has to be
    // spawned and defeated.
    battle.Driver().ConsultDropTable(neander, {800.f, 0.f});
    PickupController* dropped = nullptr;
    // The condition also stores the pickup it finds. It needs some frames because a drop appears
    // only after a short wait.
    ASSERT_TRUE(battle.StepUntil([&] { return (dropped = battle.Scene().FindObjectOfType<PickupController>()); }, 60));
    EXPECT_EQ(dropped->pickupConfig, basket) << "the dropped config, whatever the template says";
    Land(*dropped);
    Touch(*dropped);
    battle.Step(60);
    EXPECT_EQ(tree->currentAppleCount, 10) << "15 apples, capped at the limit of 10";
    EXPECT_EQ(battle.Errors(), "");
}

} // namespace
} // namespace fern
