// The HUD widgets' rules (readiness, cooldowns, charges, counters, health bars) on the real HUD
// as the battle builds it, driven the way the level driver and the player drive it.
#include <gtest/gtest.h>

#include <limits>

#include "battle/DinoDeckController.h"
#include "battle/PickupController.h"
#include "config/PickupConfig.h"
#include "battle_ui/AppleTreePanel.h"
#include "common/build/BuildConfig.h"
#include "common/build/BuildService.h"
#include "battle_ui/ButtonController.h"
#include "battle_ui/DebugPauseScreen.h"
#include "battle_ui/HudScreen.h"
#include "battle_ui/IngameScreenManager.h"
#include "battle_ui/ToggleController.h"
#include "metagame/MetagameEvents.h"
#include "engine/ui/Toggle.h"
#include "battle_ui/EggInDangerNotifier.h"
#include "battle_ui/VignetteController.h"
#include "battle_ui/BuyDinoButton.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/HealthBarController.h"
#include "battle_ui/PopAnimation.h"
#include "battle_ui/ShotButton.h"
#include "battle_ui/ShotsPanel.h"
#include "battle_ui/SpellButton.h"
#include "battle_ui/SpellsPanel.h"
#include "battle_ui/TutorialArrowController.h"
#include "battle_ui/HudTestSupport.h"
#include "config/DinoUnitConfig.h"
#include "config/HintsConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "save/PlayerSaveData.h"

namespace fern {
namespace {

// The default cooldown is above zero, so a bought slot keeps cooling. The deck test relies on this
// when it expects time left after a swap.
engine::Ref<DinoUnitConfig> Dino(const std::string& name, int cost, float cooldown = 2.f) {
    auto dino = std::make_shared<DinoUnitConfig>();
    dino->name = name;
    dino->appleCost = cost;
    dino->buyCooldown = cooldown;
    return dino;
}

engine::Ref<ShotConfig> Shot(const std::string& name, float cooldown) {
    auto shot = std::make_shared<ShotConfig>();
    shot->name = name;
    shot->cooldown = cooldown;
    return shot;
}

// Each spell is built as a shield config whatever its name, so that a duration can be set on it.
// Tests that do not wait for an effect to end pass 0.
engine::Ref<SpellConfig> Spell(const std::string& name, float duration) {
    auto spell = std::make_shared<ShieldSpellConfig>();
    spell->name = name;
    spell->duration = duration;
    return spell;
}

// Cheats and the hints config keep their defaults here; a test that needs them sets them on the
// returned model before passing it to the panel.
BuyDinosPanel::Model Hand(std::vector<engine::Ref<DinoUnitConfig>> dinos, float available, float limit) {
    BuyDinosPanel::Model model;
    model.dinos = std::move(dinos);
    model.availableApples = available;
    model.maxAvailableApples = limit;
    return model;
}

TEST(BuyDinosPanelTest, ASlotIsReadyOnlyWithTheApplesTheCooldownAndRoomInTheTree) {
    struct Case {
        const char* what;
        float available, limit;
        bool cheapDinos;
        bool ready, locked;
        // The overlay is the share of the cost still missing: with 4.6 of 5 apples it is (5 - 4.6)
        // / 5 = 0.08. It is 0 once the cost is covered, and a locked slot is fully covered even
        // though 9 apples are at hand.
        float appleOverlay;
    } cases[] = {
        {"4 apples and 60 % of the next", 4.6f, 10.f, false, false, false, 0.08f},
        {"exactly the cost", 5.f, 10.f, false, true, false, 0.f},
        {"more than the cost", 9.f, 10.f, false, true, false, 0.f},
        {"cost above the tree's limit", 9.f, 4.f, false, false, true, 1.f},
        {"cheap-dinos cheat: one apple", 1.f, 4.f, true, true, false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fixture per case gives each row a newly built panel, so no readiness or cooldown
        // carries over from the row before.
        test::HudFixture f;
        BuyDinosPanel::Model model = Hand({Dino("Snappy", 5)}, c.available, c.limit);
        // With the cheat on, neither the one apple nor the limit of 4 stops a dino that costs 5:
        // the slot is ready and unlocked, while its label goes on showing 5.
        model.cheats.cheapDinoAppleCost = c.cheapDinos;
        f.hud.buyDinosPanel->UpdateModel(model, false);
        BuyDinoButton& slot = *f.hud.buyDinosPanel->view.buyButtons[0];
        EXPECT_EQ(slot.IsReady(), c.ready);
        EXPECT_EQ(slot.IsInteractable(), c.ready);
        EXPECT_NEAR(slot.view.appleFillImage->fillAmount, c.appleOverlay, 1e-4f);
        EXPECT_EQ(slot.view.gateLockIcon->activeSelf(), c.locked);
        EXPECT_EQ(slot.view.appleIcon->activeSelf(), !c.locked);
        EXPECT_EQ(slot.view.appleCountText->text, "5") << "the label shows the authored cost";
    }
}

TEST(BuyDinosPanelTest, BuyingCoolsDownOnlyThatSlotInGameTime) {
    test::HudFixture f;
    BuyDinosPanel& panel = *f.hud.buyDinosPanel;
    auto snappy = Dino("Snappy", 3, 2.f);
    auto spiky = Dino("Spiky", 4, 3.f);
    panel.UpdateModel(Hand({snappy, spiky}, 10.f, 10.f), false);
    EXPECT_TRUE(panel.view.buyButtons[1]->gameObject().activeSelf());
    EXPECT_FALSE(panel.view.buyButtons[2]->gameObject().activeSelf()) << "slots beyond the hand are hidden";

    // There is no level driver to take the apples away, so the model still holds 10 after the
    // purchase. That leaves the cooldown as the one thing that can make slot 0 refuse the second
    // press.
    panel.view.buyButtons[0]->view.button->Press();
    ASSERT_EQ(f.bus.bought.size(), 1u);
    EXPECT_EQ(f.bus.bought[0].dino, snappy);
    EXPECT_FALSE(panel.view.buyButtons[0]->IsInteractable());
    EXPECT_TRUE(panel.view.buyButtons[1]->IsInteractable()) << "the other slot stays ready";

    panel.view.buyButtons[0]->view.button->Press();
    EXPECT_EQ(f.bus.bought.size(), 1u) << "a cooling slot does not buy";

    f.StepSeconds(1.f);
    // One second of the two has passed, hence 0.5. The tolerance of 0.02 leaves room for about two
    // frames, as one frame of 1/60 s moves this fill by roughly 0.008.
    EXPECT_NEAR(panel.view.buyButtons[0]->model.coolDownFill, 0.5f, 0.02f);
    EXPECT_NEAR(panel.view.buyButtons[0]->view.fillImage->fillAmount, 0.5f, 0.02f);
    // The time scale is global. At 0 the next 300 frames still run but carry no game time, so
    // about 1 s of the cooldown must remain. The fixture's destructor puts the scale back to 1 if
    // the test ends early.
    engine::Time::SetTimeScale(0.f);
    f.StepSeconds(5.f);
    EXPECT_NEAR(panel.RemainingCooldown(0), 1.f, 0.02f) << "the cooldown freezes while paused";
    engine::Time::SetTimeScale(1.f);
    // The extra 0.1 s makes sure the last second is over. It is kept short because the pop is
    // checked right after it, and a longer step could let the animation end first.
    f.StepSeconds(1.1f);
    EXPECT_TRUE(panel.view.buyButtons[0]->IsInteractable());
    EXPECT_TRUE(panel.view.buyButtons[0]->view.animation->IsPlaying()) << "a slot that turns ready pops";
}

TEST(BuyDinosPanelTest, TheDecksRotationReachesTheSlotThatWasBought) {
    test::HudFixture f;
    BuyDinosPanel& panel = *f.hud.buyDinosPanel;
    auto inventory = std::make_shared<IngameInventoryConfig>();
    inventory->randomizedDeckMode = true;
    inventory->handSize = 3;
    auto c2 = Dino("Two", 2), c3 = Dino("Three", 3), c5 = Dino("Five", 5), c8 = Dino("Eight", 8);
    // The list is deliberately out of cost order. With a hand of three, slot 0 has to hold Two and
    // slot 1 Three, which leaves Eight waiting in the pile for the steps below.
    inventory->dinos = {c8, c3, c5, c2};
    PlayerSaveData save;
    DinoDeckController deck;
    deck.Init(inventory, &panel, save);
    ASSERT_EQ(panel.view.buyButtons[1]->model.dinoConfig, c3);

    // At capacity 6 the cost-8 card ahead in the pile is skipped: the same dino comes back.
    panel.UpdateModel(Hand(panel.model.dinos, 6.f, 6.f), false);
    // The press starts the slot's cooldown and posts the purchase. No level driver passes that on
    // to the deck, so the test calls DinoBought itself, with the tree's capacity as the second
    // argument. The cooldown checked at the end comes from this press.
    panel.view.buyButtons[1]->view.button->Press();
    deck.DinoBought(c3, 6);
    EXPECT_EQ(panel.view.buyButtons[1]->model.dinoConfig, c3);
    // At capacity 8 the cost-8 dino takes the slot and inherits its cooldown.
    deck.DinoBought(c3, 8);
    EXPECT_EQ(panel.view.buyButtons[1]->model.dinoConfig, c8);
    EXPECT_GT(panel.RemainingCooldown(1), 0.f);
    EXPECT_EQ(panel.view.buyButtons[0]->model.dinoConfig, c2);
}

// The hint has two parts: which dino is worth pointing at, which is known as soon as the model is
// set, and the arrow on its slot, which appears only after the idle time has run out.
TEST(BuyDinosPanelTest, AnIdlePlayerIsPointedAtTheDearestDinoTheApplesCover) {
    test::HudFixture f;
    BuyDinosPanel& panel = *f.hud.buyDinosPanel;
    auto hints = std::make_shared<HintsConfig>();
    hints->name = "Hints";
    hints->idleBuyDinosTime = 3.f;
    hints->extraAppleBuffer = 1;
    auto cheap = Dino("Cheap", 2), dear = Dino("Dear", 5), tooDear = Dino("Too Dear", 12);
    BuyDinosPanel::Model model = Hand({cheap, dear, tooDear}, 5.5f, 10.f);
    model.hintsConfig = hints;
    panel.UpdateModel(model, false);
    // The result is null and not Cheap, although 2 + 1 apples are covered. The dearest dino within
    // the limit is picked first and only then compared with the apples, so there is no falling
    // back to a cheaper one.
    EXPECT_EQ(panel.HintDino(), nullptr) << "5 + the buffer of 1 is more than 5.5 apples";
    // Six apples are exactly the cost of 5 plus the buffer of 1, so meeting the sum is enough.
    model.availableApples = 6.f;
    panel.UpdateModel(model, false);
    EXPECT_EQ(panel.HintDino(), dear) << "the dearest the tree can hold (12 > limit 10)";

    f.StepSeconds(2.f);
    EXPECT_FALSE(panel.view.buyButtons[1]->model.showHintArrow);
    // The idle time adds up over the two waits: 2 s stays below the 3 s of the config, 3.2 s is
    // past it.
    f.StepSeconds(1.2f);
    EXPECT_TRUE(panel.view.buyButtons[1]->model.showHintArrow);
    EXPECT_TRUE(panel.view.buyButtons[1]->view.tutorialArrow->gameObject().activeSelf());
    EXPECT_FALSE(panel.view.buyButtons[0]->model.showHintArrow);

    // The hint points at slot 1, but buying from slot 0 clears it as well, and does so within the
    // press, before another frame runs.
    panel.view.buyButtons[0]->view.button->Press();
    EXPECT_FALSE(panel.view.buyButtons[1]->model.showHintArrow) << "a purchase restarts the idle wait";
    // Passing no config switches the hints off; the log line is the evidence that the panel took
    // it.
    panel.ShowHints(nullptr);
    EXPECT_TRUE(f.log.Contains("buy dino panels hints = none"));
}

TEST(ShotButtonTest, TapsAndReleasesFireOnlyWhenReloadedAndAboveTheGround) {
    test::HudFixture f;
    ShotsPanel& panel = *f.hud.shotsPanel;
    auto rock = Shot("Rock", 4.f);
    // The empty braces are cheats at their defaults. One shot is handed over, so the second button
    // has nothing to show and is hidden.
    panel.UpdateModel({}, {rock});
    EXPECT_FALSE(panel.view.shotButtons[1]->gameObject().activeSelf());
    ShotButton& button = *panel.view.shotButtons[0];
    f.Step();
    ASSERT_TRUE(button.IsReady());

    button.view.button->Press();
    ASSERT_EQ(f.bus.fired.size(), 1u);
    EXPECT_FALSE(f.bus.fired[0].target.has_value()) << "a tap leaves the aim to the level driver";
    // The timer holds the seconds left and starts at the shot's full cooldown of 4. No frame has
    // run since the press, so the value can be compared without a tolerance for elapsed time.
    EXPECT_FLOAT_EQ(button.CooldownTimer(), 4.f);
    button.view.button->Press();
    // This target is well above the ground, so the reload alone has to reject the release; the
    // press before it checks the same for a tap.
    button.ReleaseAt({500.f, 300.f});
    EXPECT_EQ(f.bus.fired.size(), 1u) << "a reloading shot fires nothing";

    f.StepSeconds(2.f);
    EXPECT_NEAR(button.model.fill, 0.5f, 0.02f);
    EXPECT_FALSE(button.view.button->interactable);
    // Together the waits make 120 + 123 = 243 frames. The reload needs 240, and the three spare
    // frames absorb rounding in the added-up time.
    f.StepSeconds(2.05f);
    ASSERT_TRUE(button.IsReady());

    // The limit itself still counts as ground; a target has to be above it. A rejected release
    // must not start a reload either, because the next one has to fire with no frame in between.
    button.ReleaseAt({500.f, ShotButton::kMinTargetY});
    EXPECT_EQ(f.bus.fired.size(), 1u) << "a release on the ground fires nothing";
    button.ReleaseAt({500.f, 300.f});
    ASSERT_EQ(f.bus.fired.size(), 2u);
    EXPECT_EQ(f.bus.fired[1].target, engine::Vector2(500.f, 300.f));

    // The fast-shots cheat reloads in one second; a new level's inventory reloads every shot.
    CheatsSaveData cheats;
    cheats.shotSpeedUp = true;
    panel.UpdateModel(cheats, {rock});
    IngameEvents::InitializeInventory(std::make_shared<IngameInventoryConfig>());
    // The shot fired a moment ago had begun a reload of 4 s. The inventory event restarts it with
    // the cheat's length, so the timer reads 1 and not 4.
    EXPECT_FLOAT_EQ(button.CooldownTimer(), 1.f);
}

// Follows three spell buttons through a whole level over the ingame bus: filled from the
// inventory, cast, blocked, emptied, given to other spells and finally hidden. The steps build on
// each other, so the charges and free slots left by one block are what the next one starts from.
TEST(SpellsPanelTest, ChargesComeAndGoThroughTheBus) {
    test::HudFixture f;
    SpellsPanel& panel = *f.hud.spellsPanel;
    auto shield = Spell("Shield", 5.f);
    auto freeze = Spell("Freeze", 0.f);
    auto rage = Spell("Rage", 0.f);
    auto heal = Spell("Heal", 0.f);
    auto inventory = std::make_shared<IngameInventoryConfig>();
    // Heal sits between the other two with no charges. It must not use up a button, so Freeze
    // moves forward to the second one and the third stays hidden.
    inventory->spells = {{2, shield}, {0, heal}, {1, freeze}};
    IngameEvents::InitializeInventory(inventory);
    SpellButton& first = *panel.view.spellButtons[0];
    ASSERT_EQ(first.model.spellConfig, shield);
    EXPECT_EQ(first.view.spellCountText->text, "2");
    EXPECT_EQ(panel.view.spellButtons[1]->model.spellConfig, freeze) << "a slot of no charges stays free";
    EXPECT_FALSE(panel.view.spellButtons[2]->gameObject().activeSelf());

    // One press has three results that are all there when it returns: the cast on the bus, the
    // tutorial trigger and one charge less, from 2 to 1.
    first.view.button->view.button->Press();
    ASSERT_EQ(f.bus.casts.size(), 1u);
    EXPECT_EQ(f.bus.casts[0].spell, shield);
    ASSERT_FALSE(f.bus.triggers.empty());
    EXPECT_EQ(f.bus.triggers.back(), TutorialTrigger::SpellCast);
    EXPECT_EQ(first.model.count, 1);
    f.Step();
    EXPECT_FALSE(first.IsUsable()) << "blocked while its effect runs";
    // A charge is still left, so it is the running effect of 5 s that has to swallow this press.
    // The 5.1 s below take the button just past it.
    first.view.button->view.button->Press();
    EXPECT_EQ(f.bus.casts.size(), 1u);
    f.StepSeconds(5.1f);
    EXPECT_TRUE(first.IsUsable());

    // The hero's death blocks the button though it has a charge and no effect is running.
    // Respawning lifts the block without a frame in between.
    IngameEvents::HeroDied();
    EXPECT_FALSE(first.IsUsable());
    IngameEvents::HeroRespawned();
    EXPECT_TRUE(first.IsUsable());

    // The last charge hides the button; another spell may then take the slot.
    IngameEvents::CastSpell(shield);
    // The cast was posted straight on the bus, without a press, and still took the charge. The
    // count follows the event, so a cast that starts elsewhere is counted too.
    EXPECT_EQ(first.model.count, 0);
    EXPECT_FALSE(first.gameObject().activeSelf());
    // Rage gets the first button, which has just been emptied, and Heal the third, which was never
    // filled. Freeze still holds the second, so a fourth spell finds no room and AddSpell returns
    // false.
    EXPECT_TRUE(panel.AddSpell(rage, 1));
    EXPECT_TRUE(panel.AddSpell(heal, 1));
    EXPECT_FALSE(panel.AddSpell(Spell("Fourth", 0.f), 1)) << "every slot holds another spell";
    EXPECT_EQ(panel.FindSpellButton(rage), panel.view.spellButtons[0]);
    EXPECT_EQ(panel.FindSpellButton(heal), panel.view.spellButtons[2]);

    // At the level's end the buttons drop out one by one, the last first.
    IngameEvents::LevelWon();
    // After 0.6 s the third button is already gone while the first is still there, which shows the
    // order. The 1.6 s in total are enough for the first one to go as well.
    f.StepSeconds(0.6f);
    EXPECT_FALSE(panel.view.spellButtons[2]->gameObject().activeSelf());
    EXPECT_TRUE(panel.view.spellButtons[0]->gameObject().activeSelf());
    f.StepSeconds(1.f);
    EXPECT_FALSE(panel.view.spellButtons[0]->gameObject().activeSelf());
}

TEST(SpellsPanelTest, APickedUpSpellAddsAChargeWhenASlotIsFree) {
    test::HudFixture f;
    SpellsPanel& panel = *f.hud.spellsPanel;
    // Plays the part of the level: puts a pickup into the scene, announces it on the bus and
    // returns whether it was taken. The flag is read as soon as the event was sent, so the answer
    // has to be given while the event is being handled.
    auto pickup = [&](const engine::Ref<SpellConfig>& spell) {
        auto config = std::make_shared<SpellPickupConfig>();
        config->spellConfig = spell;
        engine::GameObject& object = f.scene.CreateGameObject("Spell Pickup");
        auto& controller = object.AddComponent<PickupController>();
        controller.pickupConfig = config;
        IngameEvents::Pickup(controller);
        return controller.wasPickedUp;
    };
    auto rage = Spell("Rage", 0.f);
    EXPECT_TRUE(pickup(rage));
    SpellButton* button = panel.FindSpellButton(rage);
    // The button is dereferenced from here on, so a missing one has to end the test instead of
    // just being noted.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->model.count, 1);
    EXPECT_TRUE(button->gameObject().activeSelf()) << "shown at once, so the pickup has a place to land";
    EXPECT_TRUE(pickup(rage));
    EXPECT_EQ(button->model.count, 2);
    // The count in the model rises with the event itself, whereas the label is read only a second
    // later, which leaves it time to follow.
    f.StepSeconds(1.f);
    EXPECT_EQ(button->view.spellCountText->text, "2");

    // Rage already holds one button, so Shield and Freeze fill the other two. The next new spell
    // is refused, and that refusal is an ordinary outcome which must not be logged as an error.
    EXPECT_TRUE(pickup(Spell("Shield", 0.f)));
    EXPECT_TRUE(pickup(Spell("Freeze", 0.f)));
    EXPECT_FALSE(pickup(Spell("Heal", 0.f))) << "no free slot: the pickup stays on the ground";
    EXPECT_EQ(f.log.Count(engine::Log::Level::Error), 0);
}

TEST(AppleTreePanelTest, CountersCountUpInGameTimeAndDropAtOnce) {
    test::HudFixture f;
    AppleTreePanel& panel = *f.hud.appleTreePanel;
    engine::GameObject& fresh = f.scene.CreateGameObject("Fresh Panel");
    EXPECT_EQ(fresh.AddComponent<AppleTreePanel>().animatedAppleLimit, std::numeric_limits<int>::max())
        << "so that the first limit drops to its value at once";
    panel.UpdateModel({1, 0, 10, 10, false}, false);
    EXPECT_EQ(panel.maxAppleCountText->text, "/10");
    panel.UpdateModel({1, 100, 10, 10, true}, true);
    panel.Advance(1.f);
    EXPECT_EQ(panel.animatedAppleCount, 50);
    EXPECT_EQ(panel.currentAppleCountText->text, "50");
    panel.UpdateModel({2, 3, 20, 0, false}, true);
    panel.Advance(0.f);
    EXPECT_EQ(panel.animatedAppleCount, 3);
    EXPECT_EQ(panel.maxAppleCountText->text, "/10");
    panel.Advance(0.1f);
    EXPECT_EQ(panel.maxAppleCountText->text, "/15");
    EXPECT_EQ(panel.levelText->text, "Tree level 2") << "the tree's level, not the stage's";
    EXPECT_FALSE(panel.upgradeCostText->transform().parent()->gameObject().activeSelf()) << "no cost: no cost label";
    EXPECT_FALSE(panel.upgradeButton->interactable);

    panel.UpdateModel({1, 12, 20, 10, true}, false);
    panel.upgradeButton->Press();
    ASSERT_EQ(f.bus.upgrades.size(), 1u);
    EXPECT_FALSE(f.bus.upgrades[0]) << "the button's upgrade is paid with apples";
}

TEST(HealthBarControllerTest, TheBarShowsDamageAndTheTrailCatchesUpLater) {
    test::HudFixture f;
    engine::GameObject& unit = f.scene.CreateGameObject("Unit");
    engine::GameObject& barObject = f.scene.CreateGameObject("Health Bar", &unit.transform());
    HealthBarController& bar = barObject.AddComponent<HealthBarController>();
    // The two extremes mark the range of widths: no health at all still gives 40, and 100000 gives
    // 300.
    bar.ChangeSizeByMaxHealth(0);
    EXPECT_NEAR(bar.width, 40.f, 1e-3f);
    bar.ChangeSizeByMaxHealth(100000);
    EXPECT_NEAR(bar.width, 300.f, 1e-2f);
    EXPECT_FALSE(bar.IsVisible()) << "a full bar is hidden";

    // The numbers are the damage, an extra part, the health left and the maximum. The fill is
    // taken from the last two, 70 / 100 = 0.7, and not from the damage.
    bar.GiveDamage(30, 0, 70, 100, false);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_FLOAT_EQ(bar.fill, 0.7f);
    EXPECT_FLOAT_EQ(bar.damageFill, 1.f) << "the trail waits before it follows";
    // The trail is still waiting after 0.4 s. By 0.9 s it has both started and arrived at 0.7, so
    // the two checks fix the order of waiting and moving without depending on the exact times.
    f.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(bar.damageFill, 1.f);
    f.StepSeconds(0.5f);
    EXPECT_NEAR(bar.damageFill, 0.7f, 1e-4f);

    // The trail stands at 0.7, below the new fill of 0.9. It marks health that was just lost, so
    // after healing it has to move up with the bar with no frame needed.
    bar.ChangeFill(0.9f, true);
    EXPECT_FLOAT_EQ(bar.damageFill, 0.9f) << "healing takes the trail along at once";
    // The last argument asks for the debug text, in which the extra damage of 2 is shown
    // separately from the 5.
    bar.GiveDamage(5, 2, 50, 100, true);
    EXPECT_EQ(bar.damageDebugText, "5 (+2)");
    bar.ChangeFill(0.f, true);
    f.StepSeconds(0.5f);
    EXPECT_FALSE(bar.IsVisible()) << "an emptied bar goes away";
}

TEST(FeedbackTest, TheVignetteFlashesAndFadesAndTheEggWarningOutlivesEachHit) {
    test::HudFixture f;
    VignetteController& vignette = *f.hud.vignette;
    IngameEvents::DamageVignette();
    // The flash is at strength as soon as the event was sent, before a frame has run. A second
    // later the alpha has to be exactly 0, not merely close, and the image object is switched off.
    EXPECT_GT(vignette.CurrentAlpha(), 0.5f);
    EXPECT_TRUE(vignette.image->gameObject().activeSelf());
    f.StepSeconds(1.f);
    EXPECT_EQ(vignette.CurrentAlpha(), 0.f);
    EXPECT_FALSE(vignette.image->gameObject().activeSelf());

    EggInDangerNotifier& egg = *f.hud.eggInDanger;
    egg.Show(true);
    // Times are shares of the warning's length. The second hit comes at 0.75, and the next check
    // at 1.5 in total, when a single hit's warning would be over. Counted from the second hit that
    // is only 0.75, so it still shows; another 0.5 makes 1.25 and ends it.
    f.StepSeconds(IngameHudBuilder::kEggWarningSeconds * 0.75f);
    egg.Show(true);  // another hit
    f.StepSeconds(IngameHudBuilder::kEggWarningSeconds * 0.75f);
    EXPECT_TRUE(egg.warning->activeSelf()) << "each hit restarts the warning's time";
    f.StepSeconds(IngameHudBuilder::kEggWarningSeconds * 0.5f);
    EXPECT_FALSE(egg.isShown);
    EXPECT_FALSE(egg.warning->activeSelf());
}

TEST(HealthBarControllerTest, UnitTemplatesGetTheirBarFromTheHudTemplates) {
    test::HudFixture f;
    engine::TemplateLibrary templates;
    for (const char* path : {"ui/hud/health-bar.json", "ui/hud/health-bar-big.json"}) {
        SCOPED_TRACE(path);
        const engine::Template* bar = templates.TryGet(path);
        ASSERT_NE(bar, nullptr);
        engine::GameObject& unit = f.scene.CreateGameObject("Unit");
        engine::GameObject& instance = f.scene.Instantiate(*bar, &unit.transform());
        auto* controller = instance.GetComponent<HealthBarController>();
        ASSERT_NE(controller, nullptr);
        // The flag has to come from the template's own data. Comparing it with the file name
        // catches a template that lost it as well as one that has it by mistake.
        EXPECT_EQ(controller->biggerBar, std::string(path).find("big") != std::string::npos);
        controller->ChangeSizeByMaxHealth(500);
        // The same 500 health is given to both bars, so their scales can be compared: 2 for the
        // bigger one, 1.5 for the other.
        EXPECT_FLOAT_EQ(instance.transform().localScale().x, controller->biggerBar ? 2.f : 1.5f);
    }
    // Problems are gathered in the library while templates load, so this is asked once, after both
    // have been loaded and instantiated.
    EXPECT_FALSE(templates.HasProblems());
}

/// Keeps the metagame requests the pause screen sends.
class MetagameRequests : public MetagameEventListener {
public:
    // The service is handed a reference to this object, so registering and leaving are tied to its
    // lifetime.
    MetagameRequests() { MetagameEventService::Instance().AddListener(*this); }
    ~MetagameRequests() override { MetagameEventService::Instance().RemoveListener(*this); }
    void HandleEvent(MetagameEvent& e) override {
        if (dynamic_cast<GotoWorldMapEvent*>(&e)) ++worldMap;
        // The event is copied because the test reads it after the send has returned.
        if (auto* settings = dynamic_cast<ChangeSettingsEvent*>(&e)) changes.push_back(*settings);
    }
    int worldMap = 0;
    std::vector<ChangeSettingsEvent> changes;
};

TEST(DebugPauseScreenTest, ItsButtonsSendTheRequestsAndTheCheatsNeedACheatBuild) {
    test::HudFixture f;
    MetagameRequests metagame;
    int wins = 0;
    struct WinCounter : IngameEventListener {
        // A local class cannot use the function's local variables, so the counter works through a
        // pointer. It has to be set before the counter is registered and can receive events.
        int* wins;
        void HandleEvent(IngameEvent& e) override { *wins += dynamic_cast<LevelWonEvent*>(&e) ? 1 : 0; }
    } counter;
    counter.wins = &wins;
    IngameEventService::Instance().AddListener(counter);

    DebugPauseScreen& pause = *f.hud.pauseScreen;
    auto build = std::make_shared<BuildService>();
    // The config is kept under its own type, so that the test can change a flag on it after the
    // build service has been given it.
    auto single = std::make_shared<SingleBuildConfig>();
    build->buildConfig = single;
    SettingsSaveData settings;
    settings.music = false;
    pause.Show(true, build, settings);
    EXPECT_FALSE(pause.view.winLoseCheatButtons->activeSelf());
    EXPECT_FALSE(pause.view.musicToggle->view.toggle->isOn);
    EXPECT_TRUE(pause.view.soundToggle->view.toggle->isOn);
    single->debugCheats = true;
    // The cheat flag was changed after the first Show. Showing the screen again is what makes it
    // read the build config anew and bring up the win and lose buttons.
    pause.Show(true, build, settings);
    EXPECT_TRUE(pause.view.winLoseCheatButtons->activeSelf());
    EXPECT_EQ(pause.view.resumeButton->view.label->text, "Resume") << "binding keeps the labels";

    pause.view.musicToggle->view.toggle->SetIsOn(true);
    // Exactly one change means that neither Show sent anything when it set the toggles to the
    // saved values; only the flip by hand did.
    ASSERT_EQ(metagame.changes.size(), 1u);
    EXPECT_EQ(metagame.changes[0].music, std::optional<bool>(true));
    // The event carries just the setting that was flipped. The other one stays empty, which is
    // different from being sent as false.
    EXPECT_FALSE(metagame.changes[0].sound.has_value());
    pause.view.worldMapButton->view.button->Press();
    EXPECT_EQ(metagame.worldMap, 1);
    pause.view.restartButton->view.button->Press();
    EXPECT_EQ(f.bus.restarts, 1);
    pause.view.winButton->view.button->Press();
    EXPECT_EQ(f.bus.paused, std::vector<bool>{false}) << "the game resumes before it is won";
    EXPECT_EQ(wins, 1);
    IngameEventService::Instance().RemoveListener(counter);
}

TEST(IngameScreenManagerTest, PausesOnRequestAndOpensTheResultTwoGameSecondsAfterCompletion) {
    test::HudFixture f;
    IngameScreenManager& manager = *f.hud.screenManager;
    int opened = 0;
    // Replacing the hook keeps the result screen out of this test. It counts only won levels, so
    // the count also proves that the event given to the hook is the one that was sent.
    manager.showResultScreen = [&opened](const LevelCompletedEvent& completed) { opened += completed.isWon ? 1 : 0; };
    IngameEvents::PauseGame(true);
    EXPECT_TRUE(f.hud.pauseScreen->IsShown());
    IngameEvents::PauseGame(false);
    EXPECT_FALSE(f.hud.pauseScreen->IsShown());

    LevelCompletedEvent completed;
    completed.isWon = true;
    MetagameEventService::Instance().Send(completed);
    // The two waits lie on either side of the 2 s delay: nothing at 1.9 s, exactly one opening by
    // 2.1 s.
    f.StepSeconds(1.9f);
    EXPECT_EQ(opened, 0);
    f.StepSeconds(0.2f);
    EXPECT_EQ(opened, 1);
}

TEST(ButtonControllerTest, TheTutorialLockLetsOnlyTheHighlightedButtonWork) {
    test::HudFixture f;
    // Builds the smallest working button under the HUD's canvas. The button and the arrow are put
    // into the view before Init is called with the click action, and the counter is captured by
    // reference, so it has to outlive the button.
    auto make = [&](const char* name, int& clicks) -> ButtonController& {
        engine::GameObject& object = f.scene.CreateGameObject(name, &f.hud.canvas->gameObject().transform());
        object.AddComponent<engine::Image>();
        auto& controller = object.AddComponent<ButtonController>();
        controller.view.button = &object.AddComponent<engine::Button>();
        engine::GameObject& arrowObject = f.scene.CreateGameObject("Arrow", &object.transform());
        controller.view.tutorialArrow = &arrowObject.AddComponent<TutorialArrowController>();
        controller.Init([&clicks] { ++clicks; });
        return controller;
    };
    int highlightedClicks = 0, otherClicks = 0;
    ButtonController& highlighted = make("Highlighted", highlightedClicks);
    ButtonController& other = make("Other", otherClicks);
    ButtonController::Model model = highlighted.model;
    model.highlightModel.showTutorialArrow = true;
    // Turning the tutorial arrow on is what takes the lock. The holder is static and therefore
    // shared by all buttons, so Other is blocked without having been told anything.
    highlighted.UpdateModel(model);
    ASSERT_EQ(ButtonController::HighlightedTutorialButton(), &highlighted);

    other.view.button->Press();
    EXPECT_EQ(otherClicks, 0);
    EXPECT_TRUE(f.log.Contains("ButtonController Other is blocked by Highlighted"));
    highlighted.view.button->Press();
    EXPECT_EQ(highlightedClicks, 1);
    EXPECT_EQ(ButtonController::HighlightedTutorialButton(), nullptr) << "pressing the holder frees the others";
    other.view.button->Press();
    EXPECT_EQ(otherClicks, 1);

    // The earlier press released the lock, so the same model is applied again to take it back.
    // Disabling the object must then release it too, or a hidden button would go on blocking the
    // rest.
    highlighted.UpdateModel(model);
    highlighted.gameObject().SetActive(false);
    EXPECT_EQ(ButtonController::HighlightedTutorialButton(), nullptr) << "a disabled holder gives the lock up";
}

} // namespace
} // namespace fern
