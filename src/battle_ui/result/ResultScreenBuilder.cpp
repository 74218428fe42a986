#include "battle_ui/result/ResultScreenBuilder.h"

#include <string>
#include "services/localization/LocalizedText.h"

#include "battle_ui/result/ResultConfetti.h"
#include "battle_ui/result/ResultScreenLogic.h"
#include "battle_ui/result/ResultScreenSounds.h"
#include "battle_ui/result/ResultWindowChestController.h"
#include "battle_ui/result/ResultWindowChestsPanel.h"
#include "battle_ui/result/ResultWindowOverviewPanel.h"
#include "config/AudioConfig.h"
#include "services/ads/AdRewardConfig.h"
#include "widgets/RewardCardController.h"
#include "config/RootConfig.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fern {

namespace {

constexpr engine::Vector2 kCentre{0.5f, 0.5f};
const engine::Color kInk{0.29f, 0.17f, 0.07f, 1.f};
const engine::Color kCream{1.f, 0.97f, 0.88f, 1.f};

// Offsets are measured from the parent's centre, with positive y upwards. A node of size 0 serves
// as a bare origin for children placed later.
engine::GameObject& Node(engine::GameObject& parent, const char* name, engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    engine::RectTransform::Of(object).PinTo(kCentre, offset, size);
    return object;
}

// Takes its size from the parent, so it suits backdrops and panels that must follow the canvas or
// window whatever its size.
engine::GameObject& Stretched(engine::GameObject& parent, const char* name) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    engine::RectTransform::Of(object).Stretch();
    return object;
}

// Decoration lets the pointer through by default; only surfaces that must catch a tap, such as
// button faces and the window, pass true.
engine::Image& Picture(engine::GameObject& object, const char* sprite, bool blocksPointer = false) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = engine::SpriteRef{sprite};
    image.raycastTarget = blocksPointer;
    return image;
}

// Text that is too long for its box shrinks, so the size given here is the largest it is drawn at.
// Labels never take the pointer, which leaves a tap on a caption to the button face under it.
engine::Text& Label(engine::GameObject& object, std::string text, float size, engine::Color color,
                    engine::TextAlign align = engine::TextAlign::Center) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.fontWeight = engine::FontWeight::Bold;
    label.color = color;
    label.alignment = align;
    label.overflow = engine::Text::Overflow::Shrink;
    label.raycastTarget = false;
    return label;
}

// `caption` is a key of the "result" table.
engine::Button& MakeButton(engine::GameObject& parent, const char* name, const char* sprite, const char* caption,
                           engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject& object = Node(parent, name, offset, size);
    engine::Image& face = Picture(object, sprite, true);
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    LocalizedText::Attach(Label(Node(object, "Caption", {0.f, 6.f}, {size.x - 40.f, size.y - 30.f}), "", 54.f, kCream),
                          "result", caption);
    return button;
}

// The child order is part of the contract: 0 is the empty star, 1 the full one. The full star lies
// over the empty one at the same size and starts hidden, so activating child 1 is enough to show a
// star as won.
engine::GameObject& MakeStar(engine::GameObject& parent, const char* name, engine::Vector2 offset, float size) {
    engine::GameObject& star = Node(parent, name, offset, {size, size});
    Picture(Node(star, "Empty", {0.f, 0.f}, {size, size}), "ui/result/star_empty.svg");  // child 0
    engine::GameObject& full = Node(star, "Full", {0.f, 0.f}, {size, size});               // child 1
    Picture(full, "ui/result/star_full.svg");
    full.SetActive(false);
    return star;
}

ResultWindowChestController& MakeChest(engine::GameObject& parent, const char* name, float x) {
    // Placed before the controller is added: it remembers where it stands.
    engine::GameObject& object = Node(parent, name, {x, -40.f}, {320.f, 280.f});
    // Made before the chest picture so that it lies behind it; at 520 across against the chest's
    // 320 it shows 100 on either side.
    engine::GameObject& glow = Node(object, "Glow", {0.f, 20.f}, {520.f, 520.f});
    Picture(glow, "ui/result/rays.svg");
    glow.SetActive(false);
    engine::Image& chest = Picture(Node(object, "Chest", {0.f, 0.f}, {320.f, 280.f}), "ui/result/chest_closed.svg");
    auto& controller = object.AddComponent<ResultWindowChestController>();
    controller.view.chest = &chest;
    controller.view.glow = &glow;
    return controller;
}

} // namespace

ResultScreenLogic& ResultScreenBuilder::Build(engine::Scene& scene, const ResultScreenContext& context) {
    engine::GameObject& root = scene.CreateGameObject("Result Screen");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortOrder = kSortOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    // As wide as the window and a chest's row of cards need: narrower screens than 16:9 show
    // the screen as large as that allows; 16:9 and wider scale by the height as on full HD.
    scaler.referenceResolution = {1500.f, 1080.f};
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;

    engine::GameObject& screen = Stretched(root, "Screen");
    auto& backdrop = screen.AddComponent<engine::Image>();  // also keeps taps off the HUD below
    backdrop.color = {0.05f, 0.04f, 0.1f, 0.6f};

    // Confetti flies behind the window, so that it never hides the title, the stars or the
    // cards: it bursts from beside the window and rains past its sides.
    engine::GameObject& confettiLayer = Stretched(screen, "Confetti");
    if (context.templates) {
        if (const engine::Template* recipe = context.templates->TryGet("ui/result/confetti.json"))
            engine::RectTransform::Of(scene.Instantiate(*recipe, &confettiLayer.transform())).Stretch();
    }

    // The main window: frame, title ribbon, the result view and the chest presentation. From
    // the top: the ribbon, the stars, coins, gates, the reward track, the reward cards (half
    // size, legible) and the buttons, none overlapping the next.
    engine::GameObject& window = Node(screen, "Main Window", {0.f, -40.f}, {1160.f, 880.f});
    Picture(window, "ui/result/window.svg", true);
    engine::GameObject& title = Node(window, "Title", {0.f, 440.f}, {860.f, 190.f});
    Picture(title, "ui/result/ribbon.svg");
    engine::Text& titleText = Label(Node(title, "Title Text", {0.f, 22.f}, {600.f, 100.f}), "", 76.f, kCream);

    engine::GameObject& view = Stretched(window, "Result View");
    view.AddComponent<engine::CanvasGroup>();
    engine::GameObject& starsRow = Node(view, "Stars", {0.f, 235.f}, {700.f, 200.f});
    engine::GameObject& star1 = MakeStar(starsRow, "Star 1", {-205.f, -12.f}, 170.f);
    engine::GameObject& star2 = MakeStar(starsRow, "Star 2", {0.f, 0.f}, 200.f);
    engine::GameObject& star3 = MakeStar(starsRow, "Star 3", {205.f, -12.f}, 170.f);

    engine::GameObject& coinsRow = Node(view, "Coins", {0.f, 90.f}, {600.f, 100.f});
    Picture(Node(coinsRow, "Coin Icon", {-120.f, 0.f}, {100.f, 100.f}), "ui/result/coin.svg");
    engine::Text& coinsText =
        Label(Node(coinsRow, "Coins Text", {90.f, 0.f}, {300.f, 100.f}), "0", 80.f, kInk, engine::TextAlign::Left);

    engine::Button& doubleCoins = MakeButton(coinsRow, "Double Coins Button", "ui/result/button_green.svg",
                                             "double-coins", {400.f, 0.f}, {240.f, 100.f});
    doubleCoins.gameObject().SetActive(false);

    engine::GameObject& gatesRow = Node(view, "Gates", {0.f, 5.f}, {700.f, 70.f});
    Picture(Node(gatesRow, "Gate Icon", {-250.f, 0.f}, {80.f, 80.f}), "ui/result/gate.svg");
    engine::Text& gatesText = Label(Node(gatesRow, "Gates Text", {40.f, 0.f}, {480.f, 70.f}), "", 48.f, kInk,
                                    engine::TextAlign::Left);

    engine::GameObject& trackBar = Node(view, "Reward Track", {0.f, -55.f}, {560.f, 40.f});
    auto& trackBack = trackBar.AddComponent<engine::Image>();
    trackBack.color = {0.36f, 0.24f, 0.12f, 1.f};
    trackBack.raycastTarget = false;
    engine::Image& trackFill = Picture(Node(trackBar, "Fill", {0.f, 0.f}, {548.f, 32.f}), "");
    trackFill.color = {1.f, 0.78f, 0.2f, 1.f};
    trackFill.fillMethod = engine::Image::FillMethod::Horizontal;
    engine::Text& trackText = Label(Node(trackBar, "Count", {0.f, 2.f}, {300.f, 40.f}), "", 30.f, kCream);
    trackBar.SetActive(false);

    engine::GameObject& cardsRow = Node(view, "Cards Row", {0.f, -185.f}, {0.f, 230.f});
    engine::GameObject& cardsBG = Stretched(cardsRow, "Cards BG");
    Picture(cardsBG, "ui/result/card_row.svg");
    engine::GameObject& cardFolder = Node(cardsRow, "Card Folder", {0.f, 0.f}, {0.f, 0.f});

    engine::Button& retry =
        MakeButton(view, "Retry Button", "ui/result/button_blue.svg", "retry", {-230.f, -370.f}, {380.f, 120.f});
    engine::Button& next = MakeButton(view, "Continue Button", "ui/result/button_green.svg", "continue",
                                      {230.f, -370.f}, {380.f, 120.f});

    engine::GameObject& debugPanel = Node(view, "Time Stats", {-770.f, 250.f}, {380.f, 150.f});
    auto& debugBack = debugPanel.AddComponent<engine::Image>();
    debugBack.color = {0.f, 0.f, 0.f, 0.35f};
    debugBack.raycastTarget = false;
    engine::Text& debugText = Label(Node(debugPanel, "Time Stats Text", {0.f, 0.f}, {360.f, 140.f}), "", 26.f,
                                    kCream, engine::TextAlign::Left);
    debugText.fontWeight = engine::FontWeight::Regular;
    debugPanel.SetActive(false);

    engine::GameObject& presentation = Stretched(window, "Chest Presentation");
    LocalizedText::Attach(Label(Node(presentation, "Heading", {0.f, 230.f}, {900.f, 90.f}), "", 56.f, kInk), "result",
                          "chests.heading");
    engine::Button& openChests = MakeButton(presentation, "Open Chests Button", "ui/result/button_green.svg",
                                            "chests.open", {0.f, -300.f}, {420.f, 140.f});

    // The chest opening: a dark backdrop, the chests over it and the cards they spit out.
    engine::GameObject& openBG = Stretched(screen, "Open Chest BG");
    auto& openBack = openBG.AddComponent<engine::Image>();
    openBack.color = {0.04f, 0.03f, 0.08f, 0.88f};
    openBG.AddComponent<engine::CanvasGroup>();
    Picture(Node(openBG, "Rays", {0.f, 0.f}, {1500.f, 1500.f}), "ui/result/rays.svg");

    engine::GameObject& chestsObject = Stretched(screen, "Chests Panel");
    auto& chests = chestsObject.AddComponent<ResultWindowChestsPanel>();
    chests.chests = {&MakeChest(chestsObject, "Left Chest", -370.f), &MakeChest(chestsObject, "Middle Chest", 0.f),
                     &MakeChest(chestsObject, "Right Chest", 370.f)};
    chests.cardFolder = &Node(chestsObject, "Card Folder", {0.f, 0.f}, {0.f, 0.f});
    const engine::Template* cardTemplate =
        context.templates ? context.templates->TryGet(RewardCardController::kTemplatePath) : nullptr;
    chests.rewardCardTemplate = cardTemplate;
    engine::GameObject& tapHint = Node(chestsObject, "Tap To Continue", {0.f, -470.f}, {900.f, 80.f});
    LocalizedText::Attach(Label(tapHint, "", 52.f, kCream), "result", "tap-to-continue");
    tapHint.SetActive(false);
    chests.clickToContinuePanel = &tapHint;

    auto& overview = view.AddComponent<ResultWindowOverviewPanel>();
    overview.view.resultScreen_cardsBG = &cardsBG;
    overview.view.coinsText = &coinsText;
    overview.view.gatesDestroyedText = &gatesText;
    overview.view.timeStatsDebugPanel = &debugPanel;
    overview.view.timeStatsDebugText = &debugText;
    overview.view.doubleCoinsAdButton = &doubleCoins.gameObject();
    overview.view.rewardTrackProgressBar = &trackBar;
    overview.view.rewardTrackFill = &trackFill;
    overview.view.rewardTrackText = &trackText;
    doubleCoins.onClick.Add([&overview] { overview.WatchDoubleCoinsAd(); }, &overview);

    auto& logic = root.AddComponent<ResultScreenLogic>();
    logic.screen = &screen;
    logic.OpenChestScreen_BG = &openBG;
    logic.showChestScreen = &presentation;
    logic.resultScreen = &view;
    logic.resultScreen_cardFolder = &cardFolder;
    logic.resultScreen_cardsBG = &cardsBG;
    logic.rewardCardTemplate = cardTemplate;
    logic.stars = {&star1, &star2, &star3};
    logic.mainWindow = &window;
    logic.mainWindowTitle = &title;
    logic.titleText = &titleText;
    logic.overviewPanel = &overview;
    logic.chestsPanel = &chests;
    confettiLayer.GetComponentsInChildren(logic.confetti, true);
    logic.musicService = context.musicService;
    logic.starSound = context.starSound;
    logic.chestOpenSound = context.chestOpenSound;
    logic.cardSound = context.cardSound;
    if (context.templates) {
        if (const engine::Template* recipe = context.templates->TryGet("ui/result/result-sounds.json")) {
            engine::GameObject& holder = scene.Instantiate(*recipe);
            if (auto* sounds = holder.GetComponent<ResultScreenSounds>()) {
                if (!logic.starSound) logic.starSound = sounds->starSound;
                if (!logic.chestOpenSound) logic.chestOpenSound = sounds->chestOpenSound;
                if (!logic.cardSound) logic.cardSound = sounds->cardSound;
            }
        }
    }
    logic.rootConfig = context.rootConfig;
    logic.adsService = context.adsService;
    logic.doubleCoinsReward = context.doubleCoinsReward;

    retry.onClick.Add([&logic] { logic.ReplayCurrentLevel(); }, &logic);
    next.onClick.Add([&logic] { logic.ReturnToWorldMap(); }, &logic);
    openChests.onClick.Add([&logic] { logic.GoToOpenChestScreen(); }, &logic);

    logic.ResetResultScreen();
    return logic;
}

} // namespace fern
