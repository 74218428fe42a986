#include "app/startup/StartScreenView.h"

#include "app/startup/StartScreenController.h"
#include "app/startup/UiKit.h"
#include "battle_ui/ButtonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fern {

void StartScreenView::Build(engine::Scene& scene, StartScreenController& start) {
    engine::GameObject& root = UiKit::Canvas(scene, "Start Screen Canvas", kSortOrder);
    engine::GameObject& screen = UiKit::Covering(root, "Screen");
    // The battle's fern wood: sky over everything, hills and ground along the bottom edge, so
    // that a tall screen shows more sky and a wide one more hills.
    UiKit::Sky(screen, UiKit::kFernwoodSky);
    UiKit::Picture(UiKit::Strip(screen, "Far Hills", 220.f, 420.f), "background/fernwood/far-hills.svg");
    UiKit::Picture(UiKit::Strip(screen, "Near Hills", 90.f, 380.f), "background/fernwood/near-hills.svg");
    UiKit::Picture(UiKit::Strip(screen, "Ground", 0.f, 260.f), "background/fernwood/ground.svg");

    // The egg in its nest, the hero and Snappy beside it.
    engine::GameObject& scenery = UiKit::Pinned(screen, "Egg Guard", {0.5f, 0.f}, {0.f, 230.f}, {1000.f, 380.f});
    UiKit::Picture(UiKit::Centred(scenery, "Glow", {0.f, 30.f}, {480.f, 480.f}), "ui/start/glow.svg");
    UiKit::Picture(UiKit::Centred(scenery, "Egg", {0.f, 40.f}, {170.f, 210.f}), "units/buildings/egg/body.svg");
    UiKit::Picture(UiKit::Centred(scenery, "Nest", {0.f, -60.f}, {380.f, 150.f}), "units/buildings/egg/nest.svg");
    UiKit::Picture(UiKit::Centred(scenery, "Hero", {-330.f, 20.f}, {300.f, 300.f}), "ui/start/hero.svg")
        .preserveAspect = true;
    engine::GameObject& snappy = UiKit::Centred(scenery, "Snappy", {340.f, 10.f}, {300.f, 300.f});
    UiKit::Picture(snappy, "ui/start/snappy.svg").preserveAspect = true;
    snappy.transform().SetLocalScale({-1.f, 1.f, 1.f});  // facing the egg

    // The title board and the start button.
    engine::GameObject& title = UiKit::Pinned(screen, "Title", {0.5f, 1.f}, {0.f, -50.f}, {1100.f, 300.f});
    UiKit::Picture(title, "ui/start/title_banner.svg");
    UiKit::Label(UiKit::Centred(title, "Title Text", {0.f, 12.f}, {760.f, 170.f}), "Fernmoor", 150.f, UiKit::kCream);
    engine::Text& tagline =
        UiKit::Words(UiKit::Pinned(screen, "Tagline", {0.5f, 1.f}, {0.f, -365.f}, {1400.f, 70.f}), "tagline", 50.f,
                     UiKit::kInk);
    tagline.fontWeight = engine::FontWeight::Bold;
    ButtonController& startButton =
        UiKit::Button(screen, "Start Game Button", "ui/start/button_start.svg", "start", {0.5f, 0.f}, {0.f, 45.f},
                      {520.f, 170.f}, 76.f);

    engine::Text& progress = UiKit::Label(
        UiKit::Pinned(screen, "Progress Text", {0.5f, 0.f}, {0.f, 225.f}, {1000.f, 56.f}), "", 40.f, UiKit::kCream);

    // The version and build lines, bottom left.
    engine::Text& version =
        UiKit::Label(UiKit::Pinned(screen, "Build Info Text", {0.f, 0.f}, {40.f, 62.f}, {740.f, 44.f}), "", 30.f,
                     UiKit::kCream);
    version.alignment = engine::TextAlign::Left;
    engine::Text& date = UiKit::Label(UiKit::Pinned(screen, "Build Date Text", {0.f, 0.f}, {40.f, 22.f}, {740.f, 40.f}),
                                      "", 26.f, UiKit::kCream);
    date.alignment = engine::TextAlign::Left;
    date.fontWeight = engine::FontWeight::Regular;

    // The debug button and its menu, top right; hidden unless cheats are on.
    ButtonController& debugButton = UiKit::Button(screen, "Debug UI Button", "ui/start/button_small.svg", "debug",
                                                  {1.f, 1.f}, {-40.f, -40.f}, {260.f, 96.f}, 40.f);
    engine::GameObject& menu = UiKit::Pinned(screen, "Debug Cheats Menu", {1.f, 1.f}, {-40.f, -150.f}, {440.f, 520.f});
    auto& menuBack = menu.AddComponent<engine::Image>();
    menuBack.color = {0.05f, 0.08f, 0.05f, 0.75f};
    auto menuButton = [&](const char* name, const char* caption, float y) -> ButtonController& {
        return UiKit::Button(menu, name, "ui/start/button_small.svg", caption, {0.5f, 1.f}, {0.f, y}, {380.f, 100.f},
                             34.f);
    };
    start.view.addEnergyButton = &menuButton("Add Energy Button", "debug.energy", -20.f);
    start.view.addDiamondsButton = &menuButton("Add Diamonds Button", "debug.diamonds", -145.f);
    start.view.testAnalyticsEventButton = &menuButton("Test Analytics Button", "debug.analytics", -270.f);
    start.view.resetSaveGameButton = &menuButton("Reset Save Button", "debug.reset", -395.f);
    menu.SetActive(false);

    start.view.buildInfoLabel = &version;
    start.view.buildDateLabel = &date;
    start.view.progressLabel = &progress;
    start.view.startGameButton = &startButton;
    start.view.debugUIButton = &debugButton;
    start.view.debugMenuPanel = &menu;
}

} // namespace fern
