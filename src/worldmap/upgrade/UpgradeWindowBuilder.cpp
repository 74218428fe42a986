#include "worldmap/upgrade/UpgradeWindowBuilder.h"

#include "battle_ui/ButtonController.h"
#include "battle_ui/TutorialArrowController.h"
#include "config/RootConfig.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/windows/WindowLayer.h"
#include "services/localization/LocalizedText.h"
#include "widgets/RewardCardController.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/WorldMapUi.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"
#include "worldmap/upgrade/UpgradeDetailsDialog.h"
#include "worldmap/upgrade/UpgradeWindow.h"

namespace fern {

namespace {

using namespace worldmap_ui;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kFrameSize{1360.f, 900.f};
constexpr Vector2 kTabAreaSize{1240.f, 640.f};
const engine::Color kBarBack{0.45f, 0.33f, 0.2f, 0.35f};
const engine::Color kBarCurrent{0.3f, 0.62f, 0.25f, 1.f};
const engine::Color kBarIncrease{1.f, 0.83f, 0.25f, 1.f};

engine::Text& Localized(engine::Text& text, const char* key) {
    LocalizedText::Attach(text, "upgrade", key);
    return text;
}

ButtonController& LocalizedButton(GameObject& parent, const char* name, const char* sprite, const char* key, Vector2 offset,
                                  Vector2 size, float captionSize = 44.f) {
    ButtonController& button = MakeButton(parent, name, sprite, " ", offset, size, captionSize);
    button.model.labelText.clear();
    if (button.view.label) Localized(*button.view.label, key);
    return button;
}

/// A green button with a price in coins or diamonds, for buying and skipping.
ShopDetailsBuyButton& PriceButton(GameObject& parent, const char* name, Vector2 offset, Vector2 size) {
    ButtonController& button = MakeButton(parent, name, "ui/result/button_green.svg", "", offset, size);
    auto& buy = button.gameObject().AddComponent<ShopDetailsBuyButton>();
    buy.view.buyButton = &button;
    buy.view.buttonImage = button.gameObject().GetComponent<engine::Image>();
    buy.view.buttonActiveSprite = "ui/result/button_green.svg";
    buy.view.buttonInactiveSprite = "ui/result/button_blue.svg";
    const float text = size.y * 0.42f;
    auto price = [&](const char* label, const char* icon) -> engine::Text& {
        GameObject& row = Node(button.gameObject(), label, {text * 0.5f, 4.f}, {size.x - text * 2.f, size.y * 0.7f});
        engine::Text& priceText = Label(row, "", text);
        Picture(Node(row, "Icon", {-(size.x - text * 2.f) * 0.5f - text * 0.3f, 0.f}, {text * 1.2f, text * 1.2f}), icon).preserveAspect = true;
        row.SetActive(false);
        return priceText;
    };
    buy.view.coinsText = &price("Coins Price", "ui/result/coin.svg");
    buy.view.diamondsText = &price("Diamonds Price", "ui/result/diamonds.svg");
    buy.view.freeText = &Localized(Label(Node(button.gameObject(), "Free", {0.f, 4.f}, {size.x - 40.f, size.y * 0.7f}), "", text), "free");
    buy.view.freeText->gameObject().SetActive(false);
    return buy;
}

UpgradeTabButton TabButton(GameObject& parent, const char* name, const char* key, float x) {
    UpgradeTabButton tab;
    tab.button = &LocalizedButton(parent, name, "ui/result/button_blue.svg", key, {x, 0.f}, {340.f, 100.f}, 40.f);
    tab.face = tab.button->gameObject().GetComponent<engine::Image>();
    GameObject& badge = Node(tab.button->gameObject(), "Badge", {150.f, 40.f}, {56.f, 56.f});
    Picture(badge, "worldmap/button_round.svg").color = {1.f, 0.4f, 0.3f, 1.f};
    tab.badgeText = &Label(Node(badge, "Count", {0.f, 0.f}, {48.f, 44.f}), "", 30.f);
    tab.badge = &badge;
    badge.SetActive(false);
    return tab;
}

StatUpgradePanel StatPanel(GameObject& tab, StatConfig::Stat stat, const char* name, float x) {
    StatUpgradePanel panel;
    panel.stat = stat;
    ButtonController& button = MakeButton(tab, name, "worldmap/item_frame.svg", "", {x, 0.f}, {360.f, 520.f});
    GameObject& object = button.gameObject();
    panel.openDetailsButton = &button;
    panel.nameLabel = &Label(Node(object, "Name", {0.f, 200.f}, {320.f, 60.f}), "", 40.f, kInk);
    panel.icon = &Picture(Node(object, "Icon", {0.f, 50.f}, {200.f, 200.f}), "");
    panel.icon->preserveAspect = true;
    panel.levelLabel = &Label(Node(object, "Level", {0.f, -100.f}, {320.f, 56.f}), "", 38.f, kInk);
    GameObject& cost = Node(object, "Cost", {20.f, -185.f}, {220.f, 60.f});
    panel.costLabel = &Label(cost, "", 44.f, kInk);
    Picture(Node(cost, "Coin", {-130.f, 0.f}, {56.f, 56.f}), "ui/result/coin.svg").preserveAspect = true;
    panel.costRow = &cost;
    GameObject& max = Node(object, "Max", {0.f, -185.f}, {300.f, 60.f});
    Localized(Label(max, "", 44.f, kInk), "max");
    panel.maxLabel = &max;
    GameObject& training = Node(object, "Training", {0.f, -185.f}, {300.f, 60.f});
    Localized(Label(training, "", 40.f, {0.2f, 0.45f, 0.75f, 1.f}), "training");
    panel.trainingIcon = &training;
    return panel;
}

/// A scrolling area of cards inside a tab; returns the grid the cards go in.
engine::RectTransform& CardGrid(GameObject& tab) {
    GameObject& viewport = Node(tab, "Viewport", {0.f, 0.f}, kTabAreaSize);
    Picture(viewport, "", true).color = {0.f, 0.f, 0.f, 0.f};
    viewport.AddComponent<engine::RectMask2D>();
    GameObject& content = Node(viewport, "Cards", {0.f, 0.f}, {kTabAreaSize.x, kTabAreaSize.y}, {0.5f, 1.f});
    engine::RectTransform& grid = engine::RectTransform::Of(content);
    grid.pivot = {0.5f, 1.f};
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.content = engine::Handle<engine::RectTransform>(&grid);
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.scrollSensitivity = 60.f;
    return grid;
}

StatUpgradeBar StatBar(GameObject& parent, const char* name, Vector2 offset) {
    StatUpgradeBar bar;
    GameObject& root = Node(parent, name, offset, {560.f, 90.f});
    bar.root = &root;
    bar.icon = &Picture(Node(root, "Icon", {-240.f, 0.f}, {70.f, 70.f}), "");
    bar.icon->preserveAspect = true;
    bar.nameLabel = &Label(Node(root, "Name", {-40.f, 26.f}, {330.f, 38.f}), "", 30.f, kInk, engine::TextAlign::Left);
    bar.fullWidth = 380.f;
    GameObject& back = Node(root, "Bar", {-200.f + bar.fullWidth * 0.5f, -18.f}, {bar.fullWidth, 30.f});
    Picture(back, "").color = kBarBack;
    auto fill = [&](const char* fillName, engine::Color color) -> engine::RectTransform& {
        GameObject& object = Node(back, fillName, {0.f, 0.f}, {0.f, 30.f}, {0.f, 0.5f});
        engine::RectTransform& rect = engine::RectTransform::Of(object);
        rect.pivot = {0.f, 0.5f};
        Picture(object, "").color = color;
        return rect;
    };
    bar.increaseBar = &fill("Increase", kBarIncrease);
    bar.currentBar = &fill("Current", kBarCurrent);
    bar.currentLabel = &Label(Node(root, "Value", {100.f, 26.f}, {120.f, 38.f}), "", 32.f, kInk, engine::TextAlign::Right);
    bar.bonusLabel = &Label(Node(root, "Bonus", {222.f, 26.f}, {100.f, 38.f}), "", 32.f, {0.2f, 0.55f, 0.15f, 1.f},
                            engine::TextAlign::Left);
    return bar;
}

UpgradeDetailsDialog& DetailsDialog(GameObject& parent, const engine::Template* cardTemplate) {
    GameObject& root = Stretched(parent, "Upgrade Details Dialog");
    auto& dialog = root.AddComponent<UpgradeDetailsDialog>();
    GameObject& area = Node(root, "Area", {0.f, -60.f}, {1240.f, 720.f});
    dialog.view.closeButton = &MakeButton(area, "Details Close Button", "worldmap/button_close.svg", "", {580.f, 330.f}, {100.f, 100.f});
    dialog.view.titleText = &Label(Node(area, "Title", {220.f, 300.f}, {640.f, 70.f}), "", 56.f, kInk);
    dialog.view.levelText = &Label(Node(area, "Level", {220.f, 240.f}, {640.f, 50.f}), "", 38.f, kInk);
    engine::Text& description = Label(Node(area, "Description", {220.f, 160.f}, {680.f, 100.f}), "", 30.f, kInk);
    description.overflow = engine::Text::Overflow::Wrap;
    dialog.view.descriptionText = &description;

    // Behind the card: the burst of a level-up.
    GameObject& particles = Node(area, "Upgrade Particles", {-380.f, 60.f}, {460.f, 460.f});
    Picture(particles, "ui/result/rays.svg").color = {1.f, 0.95f, 0.6f, 0.6f};
    dialog.view.upgradeParticles = &particles;
    GameObject& holder = Node(area, "Card Holder", {-380.f, 60.f}, {0.f, 0.f});
    holder.transform().SetLocalScale({1.1f, 1.1f, 1.f});
    dialog.view.cardHolder = &holder;
    dialog.view.rewardCardTemplate = cardTemplate;
    dialog.view.statPicture = &Picture(Node(area, "Stat Picture", {-380.f, 80.f}, {300.f, 300.f}), "");
    dialog.view.statPicture->preserveAspect = true;

    dialog.view.stat1 = StatBar(area, "Stat 1", {220.f, 50.f});
    dialog.view.stat2 = StatBar(area, "Stat 2", {220.f, -50.f});

    GameObject& item = Node(area, "Item", {-340.f, -260.f}, {540.f, 100.f});
    Picture(item, "worldmap/plate.svg");
    dialog.view.itemPortrait = &Picture(Node(item, "Portrait", {-215.f, 0.f}, {84.f, 84.f}), "");
    dialog.view.itemPortrait->preserveAspect = true;
    dialog.view.itemText = &Label(Node(item, "Text", {45.f, 0.f}, {420.f, 60.f}), "", 28.f, kCream);
    dialog.view.itemPanel = &item;

    dialog.view.buyButton = &PriceButton(area, "Details Buy Button", {220.f, -200.f}, {400.f, 120.f});
    GameObject& disabled = Node(area, "Disabled", {220.f, -200.f}, {400.f, 120.f});
    Picture(disabled, "ui/result/button_blue.svg").color = {0.7f, 0.7f, 0.7f, 1.f};
    dialog.view.disabledImage = &disabled;
    GameObject& max = Node(disabled, "Max", {0.f, 4.f}, {340.f, 80.f});
    Localized(Label(max, "", 48.f), "max");
    dialog.view.maxText = &max;
    engine::Text& reason = Label(Node(area, "Reason", {220.f, -290.f}, {600.f, 50.f}), "", 32.f, {0.75f, 0.2f, 0.12f, 1.f});
    dialog.view.reasonText = &reason;

    // The skip button stands apart from the buy button: a second tap on "train" never skips.
    GameObject& timer = Node(area, "Training Timer", {60.f, -200.f}, {300.f, 120.f});
    Localized(Label(Node(timer, "Caption", {0.f, 30.f}, {300.f, 44.f}), "", 30.f, kInk), "training.left");
    dialog.view.timerText = &Label(Node(timer, "Time", {0.f, -20.f}, {300.f, 50.f}), "", 40.f, kInk);
    dialog.view.timerPanel = &timer;
    dialog.view.skipButton = &PriceButton(area, "Details Skip Button", {400.f, -200.f}, {320.f, 120.f});
    Localized(Label(Node(dialog.view.skipButton->gameObject(), "Skip", {0.f, 80.f}, {300.f, 40.f}), "", 30.f, kInk), "skip");

    dialog.view.equipButton = &LocalizedButton(area, "Details Equip Button", "ui/result/button_green.svg", "equip", {220.f, -200.f},
                                               {400.f, 120.f}, 48.f);
    // The tutorial's arrows over the buttons a step can point at.
    for (ButtonController* button : {dialog.view.closeButton, dialog.view.equipButton, dialog.view.buyButton->view.buyButton})
        TutorialArrowController::AttachTo(*button);
    // Over the skip button's caption.
    ButtonController& skip = *dialog.view.skipButton->view.buyButton;
    skip.view.tutorialArrow = &TutorialArrowController::Create(skip.gameObject(), 60.f);
    root.SetActive(false);
    return dialog;
}

} // namespace

UpgradeWindow& BuildUpgradeWindow(WorldMapController& map, const engine::Ref<RootConfig>& root, engine::TemplateLibrary* templates) {
    WorldMapWindowsManager& windows = *map.view.windowsManager;
    auto& window = engine::WindowLayer::AddWindow<UpgradeWindow>(windows, "Upgrade Window");
    engine::Text* title = nullptr;
    GameObject& frame = WindowFrame(window, kFrameSize, "", &title);
    Localized(*title, "title");
    ButtonController& close = CloseButton(frame, kFrameSize);
    close.Init([&window] { window.Close(true); });
    window.view.closeButton = &close.gameObject();
    const engine::Template* cardTemplate = templates ? templates->TryGet(RewardCardController::kTemplatePath) : nullptr;
    window.view.rewardCardTemplate = cardTemplate;

    GameObject& main = Stretched(frame, "Main Content");
    window.view.mainContent = &main;
    GameObject& tabs = Node(main, "Tabs", {0.f, 300.f}, {1200.f, 100.f});
    window.view.heroTabButton = TabButton(tabs, "Hero Tab Button", "tab.hero", -370.f);
    window.view.dinosTabButton = TabButton(tabs, "Dinos Tab Button", "tab.dinos", 0.f);
    window.view.shotsTabButton = TabButton(tabs, "Shots Tab Button", "tab.shots", 370.f);
    TutorialArrowController::AttachTo(*window.view.dinosTabButton.button);
    TutorialArrowController::AttachTo(close);

    GameObject& hero = Node(main, "Hero Tab", {0.f, -80.f}, kTabAreaSize);
    window.view.statPanels.push_back(StatPanel(hero, StatConfig::Stat::Health, "Stat Panel Health", -400.f));
    window.view.statPanels.push_back(StatPanel(hero, StatConfig::Stat::Attack, "Stat Panel Attack", 0.f));
    window.view.statPanels.push_back(StatPanel(hero, StatConfig::Stat::Magic, "Stat Panel Magic", 400.f));
    window.view.heroTab = &hero;
    GameObject& dinos = Node(main, "Dinos Tab", {0.f, -80.f}, kTabAreaSize);
    window.view.dinosGrid = &CardGrid(dinos);
    window.view.dinosTab = &dinos;
    GameObject& shots = Node(main, "Shots Tab", {0.f, -80.f}, kTabAreaSize);
    window.view.shotsGrid = &CardGrid(shots);
    window.view.shotsTab = &shots;

    window.view.detailsDialog = &DetailsDialog(frame, cardTemplate);
    window.model.rootConfig = root;
    windows.windows.upgradeWindow = &window;
    return window;
}

} // namespace fern
