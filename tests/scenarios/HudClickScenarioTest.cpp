// The player's HUD in the real "IngameScene", clicked and dragged through the UI event system
// the way a player's pointer does: every press must arrive on the ingame bus as the action the
// level driver carries out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/UnitController.h"
#include "battle_ui/BuyDinoButton.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/ButtonController.h"
#include "battle_ui/DebugPauseScreen.h"
#include "battle_ui/EggInDangerNotifier.h"
#include "battle_ui/HealthBarController.h"
#include "battle_ui/HudScreen.h"
#include "battle_ui/HudTestSupport.h"
#include "battle_ui/ShotButton.h"
#include "battle_ui/ShotsPanel.h"
#include "battle_ui/SpellButton.h"
#include "battle_ui/SpellsPanel.h"
#include "battle_ui/StarTimerPanel.h"
#include "battle_ui/TouchPanel.h"
#include "battle/CameraController.h"
#include "battle/HeroController.h"
#include "config/AudioConfig.h"
#include "config/DinoUnitConfig.h"
#include "config/FasterShotTimerConfig.h"
#include "config/RootConfig.h"
#include "engine/core/DateTime.h"
#include "save/PlayerSaveData.h"
#include "config/IngameInventoryConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRenderPass.h"
#include "scenarios/BattleFixture.h"
#include "common/events/MetagameEventService.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "metagame/MetagameEvents.h"
#include "services/localization/GameStrings.h"
#include "services/localization/LocalLocalizationService.h"
#include "widgets/SettingsMenu.h"
#include "battle_ui/ToggleController.h"
#include "battle_ui/HudKeyBindings.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

/// A battle with the pointer routed through the UI, on a screen of the given size.
class HudBattle {
public:
    // Declared first because the pointer is built from its engine, and because members die in
    // reverse order: the engine then outlives the two systems registered with it.
    BattleFixture battle;
    engine::InputSystem input{false};
    engine::EventSystem events;
    engine::UiPointer pointer{battle.Engine()};
    test::IngameRecorder bus;

    // Prepares the screen, the input and the inventory but does not start the level. A test can
    // therefore still change the world before it calls Play.
    explicit HudBattle(int width = 1280, int height = 720) {
        engine::Screen::SetSize(width, height);
        engine::Input::Reset();
        battle.Engine().AddSystem(input);
        battle.Engine().AddSystem(events);
        auto rock = std::make_shared<ShotConfig>();
        rock->name = "Rock";
        rock->cooldown = 2.f;
        rock->template_.path = "templates/shots/NotAuthored";
        // Replaces whatever shots the inventory had, so the shots panel's button 0 is this rock
        // with its 2 s reload.
        battle.world.inventory->shots = {rock};
    }
    // The systems are members of this class, so they must leave the engine before they are
    // destroyed. Input, time scale and screen size are static and would leak into the next test,
    // for example a time scale of 0 from a test that failed while paused.
    ~HudBattle() {
        battle.Engine().RemoveSystem(events);
        battle.Engine().RemoveSystem(input);
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.f);
        engine::Screen::SetSize(1280, 720);
    }

    template <class T>
    T& Find() {
        // Throwing ends the test with a message when a part is missing, where a null result would
        // be dereferenced by the callers. The reference is valid only as long as the battle's
        // scene.
        T* found = battle.Scene().FindObjectOfType<T>(true);
        if (!found) throw std::runtime_error("no HUD part of the asked type");
        return *found;
    }
};

TEST(HudClickScenarioTest, BuyShootCastAndPauseByPointer) {
    HudBattle hud;
    auto shield = BattleWorld::Spell("Shield", 2);
    hud.battle.world.save->spells.UnlockSpell(*shield);
    hud.battle.world.save->spells.AddBooster(*shield, 1);  // the booster taken along is one the player holds
    hud.battle.Play(hud.battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100000), 2000)}),
                    {shield});
    hud.battle.Step(60 * 4);  // apples for the dino, and the shots reloaded

    // Buy: the first slot, clicked at its centre.
    BuyDinoButton& buy = *hud.Find<BuyDinosPanel>().view.buyButtons[0];
    ASSERT_TRUE(buy.IsInteractable());
    std::size_t dinos = hud.battle.Driver().dinoUnits.size();
    hud.pointer.Click(engine::RectTransform::Of(buy.gameObject()));
    ASSERT_EQ(hud.bus.bought.size(), 1u);
    EXPECT_EQ(hud.bus.bought[0].dino, hud.battle.world.inventory->dinos[0]);
    EXPECT_EQ(hud.battle.Driver().dinoUnits.size(), dinos + 1) << "the driver spawned what the button bought";
    EXPECT_FALSE(buy.IsInteractable()) << "the slot cools down";

    // Shot: dragged from its button onto the upper middle of the battlefield.
    ShotButton& shot = *hud.Find<ShotsPanel>().view.shotButtons[0];
    ASSERT_TRUE(shot.IsReady());
    engine::Vector2 from = engine::UiPointer::ScreenPoint(engine::RectTransform::Of(shot.gameObject()));
    engine::Vector2 home = engine::RectTransform::Of(shot.gameObject()).anchoredPosition;
    engine::Vector2 release{640.f, 250.f};
    hud.pointer.DragScreen(from, release, 8);
    ASSERT_EQ(hud.bus.fired.size(), 1u) << "a drag fires once and is no tap";
    ASSERT_TRUE(hud.bus.fired[0].target.has_value());
    engine::Vector3 world = engine::Camera::main()->ScreenToWorldPoint({release.x, release.y, 0.f});
    EXPECT_NEAR(hud.bus.fired[0].target->x, world.x, 0.5f);
    EXPECT_NEAR(hud.bus.fired[0].target->y, world.y, 0.5f);
    EXPECT_GT(hud.bus.fired[0].target->y, ShotButton::kMinTargetY);
    EXPECT_EQ(engine::RectTransform::Of(shot.gameObject()).anchoredPosition, home) << "the button snaps back";
    EXPECT_FALSE(shot.IsReady());

    // Spell: the booster's charges, one cast.
    SpellButton& spell = *hud.Find<SpellsPanel>().view.spellButtons[0];
    ASSERT_EQ(spell.model.spellConfig, shield);
    ASSERT_EQ(spell.model.count, 2);
    hud.pointer.Click(engine::RectTransform::Of(spell.gameObject()));
    ASSERT_EQ(hud.bus.casts.size(), 1u);
    EXPECT_EQ(hud.bus.casts[0].spell, shield);
    EXPECT_EQ(spell.model.count, 1);

    // Pause, then resume from the pause screen.
    HudScreen& screen = hud.Find<HudScreen>();
    hud.pointer.Click(engine::RectTransform::Of(screen.view.pauseButton->gameObject()));
    ASSERT_EQ(hud.bus.paused, std::vector<bool>{true});
    DebugPauseScreen& pause = hud.Find<DebugPauseScreen>();
    EXPECT_TRUE(pause.IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the game is frozen while the pause screen shows";
    StarTimerPanel& timer = hud.Find<StarTimerPanel>();
    float frozenAt = timer.state.time;
    hud.battle.Step(30);
    EXPECT_EQ(timer.state.time, frozenAt) << "the star timer stands still while paused";
    hud.pointer.Click(engine::RectTransform::Of(pause.view.resumeButton->gameObject()));
    EXPECT_EQ(hud.bus.paused, (std::vector<bool>{true, false}));
    EXPECT_FALSE(pause.IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // Time stopped by something else (a tutorial while the player reads): the pause button
    // still pauses rather than taking the stop for a pause and resuming.
    engine::Time::SetTimeScale(0.f);
    hud.pointer.Click(engine::RectTransform::Of(screen.view.pauseButton->gameObject()));
    EXPECT_EQ(hud.bus.paused, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(pause.IsShown());
    hud.pointer.Click(engine::RectTransform::Of(pause.view.resumeButton->gameObject()));
    EXPECT_FALSE(pause.IsShown());
    EXPECT_EQ(hud.battle.Errors(), "");
}

// The desktop player's keys and a controller's buttons press the same widgets.
TEST(HudClickScenarioTest, KeysAndControllerButtonsBuyFireCastPauseAndFocusTheScreensButtons) {
    HudBattle hud;
    auto shield = BattleWorld::Spell("Shield", 2);
    hud.battle.world.save->spells.UnlockSpell(*shield);
    hud.battle.world.save->spells.AddBooster(*shield, 1);
    hud.battle.Play(hud.battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100000), 2000)}),
                    {shield});
    hud.battle.Step(60 * 4);
    auto tap = [&](engine::KeyCode key) {
        engine::Input::QueueKey(key, true);
        hud.battle.Step();
        engine::Input::QueueKey(key, false);
        hud.battle.Step();
    };
    tap(engine::KeyCode::Alpha1);
    ASSERT_EQ(hud.bus.bought.size(), 1u);
    tap(engine::KeyCode::Alpha1);
    EXPECT_EQ(hud.bus.bought.size(), 1u) << "a cooling slot ignores its key as it ignores a tap";
    tap(engine::KeyCode::Q);
    ASSERT_EQ(hud.bus.fired.size(), 1u);
    EXPECT_FALSE(hud.bus.fired[0].target.has_value()) << "a key fires like a tap, at the default target";
    SpellButton& spell = *hud.Find<SpellsPanel>().view.spellButtons[0];
    ASSERT_EQ(spell.model.spellConfig, shield);
    tap(engine::KeyCode::GamepadLeftShoulder);
    ASSERT_EQ(hud.bus.casts.size(), 1u);
    EXPECT_EQ(hud.bus.casts[0].spell, shield);

    tap(engine::KeyCode::GamepadStart);
    ASSERT_EQ(hud.bus.paused, std::vector<bool>{true});
    tap(engine::KeyCode::Alpha2);
    tap(engine::KeyCode::Z);
    EXPECT_EQ(hud.bus.bought.size(), 1u) << "nothing is bought while paused";
    EXPECT_EQ(hud.bus.casts.size(), 1u);

    // Tab focuses the pause screen's first button (Resume), Enter presses it.
    DebugPauseScreen& pause = hud.Find<DebugPauseScreen>();
    tap(engine::KeyCode::Tab);
    ASSERT_NE(engine::EventSystem::Current()->focusedObject(), nullptr);
    EXPECT_TRUE(engine::EventSystem::Current()->focusedObject()->transform().IsChildOf(pause.view.resumeButton->transform()) ||
                &engine::EventSystem::Current()->focusedObject()->transform() == &pause.view.resumeButton->transform())
        << engine::EventSystem::Current()->focusedObject()->name;
    tap(engine::KeyCode::Return);
    EXPECT_EQ(hud.bus.paused, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(hud.battle.Errors(), "");
}

// Stores settings changes as the metagame controller does (the fixture has none).
struct SettingsKeeper : MetagameEventListener {
    PlayerSaveData& save;
    explicit SettingsKeeper(PlayerSaveData& record) : save(record) { MetagameEventService::Instance().AddListener(*this); }
    ~SettingsKeeper() override { MetagameEventService::Instance().RemoveListener(*this); }
    void HandleEvent(MetagameEvent& e) override {
        if (auto* change = dynamic_cast<ChangeSettingsEvent*>(&e)) save.settings.ChangeFromEvent(*change);
    }
};

TEST(HudClickScenarioTest, ThePauseScreensSettingsMenuSwitchesSoundVolumesAndLanguage) {
    HudBattle hud;
    LocalLocalizationService localization;
    localization.UseTables(*GameStrings::Tables(), "en");
    hud.battle.world.localization = &localization;
    SettingsKeeper keeper(*hud.battle.world.save);
    hud.battle.Play(hud.battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100000), 2000)}));
    hud.Find<HudScreen>().OnPauseButton();
    hud.battle.Step();
    DebugPauseScreen& pause = hud.Find<DebugPauseScreen>();
    ASSERT_TRUE(pause.view.settingsButton && pause.view.settingsButton->gameObject().activeSelf());
    const char* folder = std::getenv("FERN_HUD_SCREENSHOT_DIR");
    auto shoot = [&](const std::string& name) {
        if (!folder) return;
        auto renderer = engine::SdlRenderer::Headless(1280, 720);
        engine::RenderSystem render(*renderer);
        engine::UiRenderPass ui(render);
        render.RequestScreenshot((std::filesystem::path(folder) / ("settings-" + name + ".png")).string());
        EXPECT_TRUE(render.DrawFrame());
    };
    shoot("pause");
    hud.pointer.Click(engine::RectTransform::Of(pause.view.settingsButton->gameObject()));
    hud.battle.Step(60);
    SettingsMenu& menu = *pause.view.settingsMenu;
    ASSERT_TRUE(menu.IsOpen());

    shoot("en");

    const SettingsSaveData& settings = hud.battle.world.save->settings;
    hud.pointer.Click(engine::RectTransform::Of(menu.view.musicToggle->gameObject()));
    hud.pointer.Click(engine::RectTransform::Of(menu.view.soundToggle->gameObject()));
    EXPECT_FALSE(settings.music);
    EXPECT_FALSE(settings.soundFx);
    hud.pointer.Click(engine::RectTransform::Of(menu.view.musicQuieter->gameObject()));
    hud.pointer.Click(engine::RectTransform::Of(menu.view.musicQuieter->gameObject()));
    hud.pointer.Click(engine::RectTransform::Of(menu.view.soundLouder->gameObject()));
    EXPECT_FLOAT_EQ(settings.musicVolume, 0.8f);
    EXPECT_FLOAT_EQ(settings.soundVolume, 1.f) << "full stays full";
    EXPECT_EQ(menu.view.musicVolumeText->text, "80%");

    // German, chosen from the list: the shown labels follow at the next frame.
    menu.view.languageDropdown->SetValue(1);
    hud.battle.Step();
    EXPECT_EQ(settings.language, "de");
    EXPECT_EQ(localization.GetSelectedLocaCode(), "de");
    std::vector<engine::Text*> texts;
    hud.battle.Scene().FindObjectsOfType(texts, true);
    bool sawGerman = false;
    for (engine::Text* text : texts) {
        const bool onScreens = text->transform().IsChildOf(menu.transform()) || text->transform().IsChildOf(pause.transform());
        if (onScreens) {
            EXPECT_EQ(text->text.find("(Loca!)"), std::string::npos) << text->gameObject().name;
        }
        sawGerman = sawGerman || text->text == "Einstellungen";
    }
    EXPECT_TRUE(sawGerman);
    shoot("de");

    // Escape closes the menu and leaves the game paused; the pause screen's switches agree.
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    hud.battle.Step();
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    hud.battle.Step(60);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_TRUE(pause.IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(pause.view.musicToggle->view.toggle->isOn);
    EXPECT_FALSE(pause.view.soundToggle->view.toggle->isOn);
    localization.ChangeSelectedLocale("en");
    EXPECT_EQ(hud.battle.Errors(), "");
}

TEST(HudClickScenarioTest, EveryButtonOfTheScreensClicksWithTheGamesButtonSound) {
    HudBattle hud;
    auto click = std::make_shared<SfxConfig>();
    click->name = "Button Click Sfx";
    // Set before Play, because the buttons are given their sound while the level is being set up.
    hud.battle.world.buttonClickSound = click;
    hud.battle.Play(hud.battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 1000), 2000)}));

    std::vector<ButtonController*> buttons;
    hud.battle.Scene().FindObjectsOfType(buttons, true);
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(buttons.empty());
    for (ButtonController* button : buttons)
        EXPECT_EQ(button->clickSound, click) << button->gameObject().name << " was left silent";
}

TEST(HudClickScenarioTest, ThePauseButtonTwiceResumesAndCheatsShowOnlyInCheatBuilds) {
    HudBattle hud;
    hud.battle.Play(hud.battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100000), 2000)}));
    HudScreen& screen = hud.Find<HudScreen>();
    // Half speed before the pause tells two behaviours apart: a resume that restored the earlier
    // scale would end at 0.5, while the last check expects 1.
    engine::Time::SetTimeScale(0.5f);  // a tutorial had slowed the game
    // The handler is called directly here, without a pointer. The same call pauses the first time
    // and resumes the second, so the bus must carry true and then false.
    screen.OnPauseButton();
    hud.battle.Step();
    DebugPauseScreen& pause = hud.Find<DebugPauseScreen>();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(pause.view.winLoseCheatButtons->activeSelf()) << "no build config with cheats: no win/lose";
    screen.OnPauseButton();
    hud.battle.Step();
    EXPECT_EQ(hud.bus.paused, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::Time::timeScale(), 1.f) << "resuming restores full speed";
}

TEST(HudClickScenarioTest, HoldingTheBattlefieldSteersTheHeroTowardsTheTouch) {
    HudBattle hud;
    hud.battle.Play(hud.battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100000), 2000)}));
    TouchPanel& touch = hud.Find<TouchPanel>();
    engine::Vector2 point{1100.f, 360.f};  // right of the hero, clear of every button
    hud.pointer.Down(point);
    // No frame is stepped in between: the press reaches the panel within the Down call, and the
    // release further down clears it in the same way.
    ASSERT_TRUE(touch.hasTouch);
    engine::Vector3 world = engine::Camera::main()->ScreenToWorldPoint({point.x, point.y, 0.f});
    // The panel's world position is not the plain camera projection. The camera's easing offset is
    // added to x, so the expected value has to add it too.
    EXPECT_NEAR(touch.touchWorldPosition.x, world.x + hud.battle.Driver().ingameCamera->easingOffsetX, 1.f);
    float heroX = hud.battle.Driver().Hero()->transform().position().x;
    hud.battle.Step(30);
    EXPECT_GT(hud.battle.Driver().Hero()->transform().position().x, heroX) << "the hero runs towards the touch";
    hud.pointer.Up();
    EXPECT_FALSE(touch.hasTouch);
}

TEST(HudClickScenarioTest, TheFasterShotsBoostShortensTheButtonsReload) {
    HudBattle hud;
    // With the multiplier of 0.25 below, the 4 s reload becomes 1 s. The config is shared with the
    // inventory, so the change has to come before Play.
    hud.battle.world.inventory->shots[0]->cooldown = 4.f;
    auto faster = std::make_shared<FasterShotTimerConfig>();
    faster->shotCooldownMultiplier = 0.25f;
    hud.battle.world.root->fasterShotTimer = faster;
    hud.battle.world.save->fasterShotsSaveData.StartTimer(engine::DateTime::FromUnixSeconds(1'800'000'000));
    hud.battle.Play(hud.battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100000), 2000)}));
    ShotButton& shot = *hud.Find<ShotsPanel>().view.shotButtons[0];
    EXPECT_FALSE(shot.IsReady()) << "a battle begins with the shots reloading";
    EXPECT_LE(shot.CooldownTimer(), 1.f);
    // 70 frames are about 1.17 s: enough for the shortened reload of 1 s, far too short for the
    // full 4 s.
    hud.battle.Step(70);
    ASSERT_TRUE(shot.IsReady()) << "the level's first reload is the shortened one too";
    // A click without a drag fires as well, but the shot then carries no target, unlike the
    // dragged shot that names a point.
    hud.pointer.Click(engine::RectTransform::Of(shot.gameObject()));
    ASSERT_EQ(hud.bus.fired.size(), 1u);
    EXPECT_FALSE(hud.bus.fired[0].target.has_value());
    // The reload starts again at 4 x 0.25 = 1 s. Two frames of tolerance allow for time that
    // passes while the click is delivered.
    EXPECT_NEAR(shot.CooldownTimer(), 1.f, 2.f / 60.f);
}

// Writes what the battle looks like with the HUD, for a person to look at. Runs only when
// FERN_HUD_SCREENSHOT_DIR names a folder.
TEST(HudClickScenarioTest, Screenshots) {
    const char* folder = std::getenv("FERN_HUD_SCREENSHOT_DIR");
    if (!folder) GTEST_SKIP() << "set FERN_HUD_SCREENSHOT_DIR to write the HUD screenshots";
    struct Size {
        int w, h;
    } sizes[] = {{1280, 720}, {1024, 768}, {1920, 820}};
    for (Size size : sizes) {
        HudBattle hud(size.w, size.h);
        auto snappy = hud.battle.world.inventory->dinos[0];
        hud.battle.world.inventory->dinos.push_back(BattleWorld::Dino("Spiky", 6, 100));
        hud.battle.world.inventory->dinos.push_back(BattleWorld::Dino("Tanky", 25, 100));
        auto shield = BattleWorld::Spell("Shield", 2);
        shield->duration = 6.f;
        hud.battle.world.save->spells.UnlockSpell(*shield);
        hud.battle.world.save->spells.AddBooster(*shield, 1);
        hud.battle.Play(hud.battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 1000), 2000)}),
                        {shield});
        hud.battle.Step(60 * 5);
        // Everything mid-way: a dino cooling down, a shot reloading, a spell's effect running.
        hud.pointer.Click(engine::RectTransform::Of(hud.Find<BuyDinosPanel>().view.buyButtons[0]->gameObject()));
        hud.Find<ShotsPanel>().view.shotButtons[0]->Tap();
        IngameEvents::CastSpell(shield);
        hud.battle.Step(40);
        // Code-built units carry no bar; give the hero one to see it.
        engine::GameObject& bar = hud.battle.Scene().CreateGameObject("Health Bar", &hud.battle.Driver().Hero()->transform());
        bar.transform().SetLocalPosition({0.f, 230.f, 0.f});
        auto& health = bar.AddComponent<HealthBarController>();
        health.ChangeSizeByMaxHealth(500);
        health.GiveDamage(150, 0, 350, 500, false);
        hud.battle.Step(10);
        hud.Find<EggInDangerNotifier>().Show(true);
        auto renderer = engine::SdlRenderer::Headless(size.w, size.h);
        engine::RenderSystem render(*renderer);
        engine::UiRenderPass ui(render);
        std::string name = std::to_string(size.w) + "x" + std::to_string(size.h);
        render.RequestScreenshot((std::filesystem::path(folder) / ("hud-" + name + ".png")).string());
        EXPECT_TRUE(render.DrawFrame());
        hud.Find<HudScreen>().OnPauseButton();
        hud.battle.Step();
        render.RequestScreenshot((std::filesystem::path(folder) / ("pause-" + name + ".png")).string());
        EXPECT_TRUE(render.DrawFrame());
    }
}

} // namespace
} // namespace fern
