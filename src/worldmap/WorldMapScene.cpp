#include "worldmap/WorldMapScene.h"

#include <filesystem>
#include <string>
#include <vector>

#include "battle_ui/ButtonController.h"
#include "battle_ui/TutorialArrowController.h"
#include "config/IslandConfig.h"
#include "config/BackgroundConfig.h"
#include "config/RootConfig.h"
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Template.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/windows/WindowLayer.h"
#include "widgets/SettingsMenu.h"
#include "services/audio/MusicService.h"
#include "widgets/RewardCardController.h"
#include "worldmap/BadgeController.h"
#include "worldmap/DeckSelectionWindow.h"
#include "worldmap/IslandController.h"
#include "worldmap/IslandPanel.h"
#include "worldmap/IslandsController.h"
#include "worldmap/LevelDotController.h"
#include "worldmap/LevelDotsPanel.h"
#include "worldmap/MainUIController.h"
#include "worldmap/MapDragSurface.h"
#include "worldmap/PlayerResourcesPanel.h"
#include "worldmap/ShopItemLookup.h"
#include "worldmap/SlidingPanel.h"
#include "worldmap/StarterPackPanel.h"
#include "worldmap/UnlockWindow.h"
#include "worldmap/WorldMapCameraController.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/WorldMapMainButtonsPanel.h"
#include "worldmap/WorldMapUi.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/tutorial/MetagameTutorialBuilder.h"

namespace fern {

namespace {

using namespace worldmap_ui;
using engine::GameObject;
using engine::Vector2;

// The map is laid out on a 1080-unit-high strip that always fills the screen's height; the bars
// and windows use canvases that fit inside any screen shape.
constexpr Vector2 kMapReference{1920.f, 1080.f};
constexpr Vector2 kHudReference{1040.f, 720.f};
// The windows are at most 1360 units wide: a reference just wider keeps them large in portrait.
constexpr Vector2 kWindowsReference{1440.f, 1040.f};
constexpr float kIslandY = -20.f;
constexpr float kIslandHeight = 560.f;

// The shop groups the map's shortcuts open, by asset name.
constexpr const char* kCoinsGroup = "Coins Group";
constexpr const char* kDiamondsGroup = "Diamonds Group";
constexpr const char* kBoostersGroup = "Cards Group";  // sells the spell boosters

engine::Ref<ShopGroupConfig> FindShopGroup(const ShopConfig* shop, const std::string& name) {
    if (!shop) return nullptr;
    for (const auto& group : shop->groups)
        if (group && group->name == name) return group;
    return nullptr;
}

// The texts of the map's own panels, kept together for the string tables.
// Keys of the "worldmap" string table.
struct Texts {
    static constexpr const char* kPlay = "deck.play";
    static constexpr const char* kOk = "unlock.ok";
    static constexpr const char* kDinos = "deck.dinos";
    static constexpr const char* kShots = "deck.shots";
    static constexpr const char* kBoosters = "deck.boosters";
    static constexpr const char* kFasterShots = "deck.faster-shots";
    static constexpr const char* kUnlock = "island.unlock";
    static constexpr const char* kStarterPack = "pack.starter";
    static constexpr const char* kLegendaryPack = "pack.legendary";
};

GameObject& CanvasRoot(engine::Scene& scene, const char* name, int sortOrder, Vector2 reference, bool matchHeight) {
    GameObject& root = scene.CreateGameObject(name);
    root.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = reference;
    if (matchHeight) {
        scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
        scaler.matchWidthOrHeight = 1.f;
    } else {
        scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    }
    return root;
}

/// A full-screen, invisible image that swallows every tap while active.
GameObject& Blocker(GameObject& parent, const char* name) {
    GameObject& blocker = Stretched(parent, name);
    Picture(blocker, "", true).color = {0.f, 0.f, 0.f, 0.f};
    blocker.SetActive(false);
    return blocker;
}

// ---- islands and dots ----

IslandController& MakeIsland(GameObject& islands, int index, const IslandConfig& config) {
    const float width = static_cast<float>(config.levels.size()) * IslandsController::kLevelWidth + 2.f * IslandsController::kIslandMargin;
    GameObject& island = Node(islands, "Island " + std::to_string(index + 1), {0.f, kIslandY}, {width, kIslandHeight});
    Picture(Node(island, "Ground", {0.f, -60.f}, {width, 380.f}), "worldmap/island_base.svg");
    // The island's scenery picture, where one has been drawn for its background.
    if (config.background && !config.background->icon.path.empty() &&
        std::filesystem::exists(engine::AssetDatabase::DefaultAssetsRoot() / "sprites" / config.background->icon.path))
        Picture(Node(island, "Scenery", {0.f, 40.f}, {width * 0.86f, 360.f}), config.background->icon.path).preserveAspect = true;

    auto& panel = island.AddComponent<IslandPanel>();
    GameObject& badge = Node(island, "Badge", {0.f, -150.f}, {360.f, 200.f});
    GameObject& active = Stretched(badge, "Active State");
    ButtonController& chest = MakeButton(active, "Island Chest", IslandPanel::kChestClosedSprite, "", {-60.f, 10.f}, {150.f, 130.f});
    panel.view.chestButtonController = &chest;
    chest.view.button->transition = engine::Selectable::Transition::None;  // a closed chest is not greyed
    panel.view.chestIcon = &chest.gameObject();
    panel.view.chestImage = chest.gameObject().GetComponent<engine::Image>();
    panel.view.lockIcon = &Node(active, "Lock", {-60.f, 14.f}, {120.f, 130.f});
    Picture(*panel.view.lockIcon, "ui/hud/lock.svg");
    panel.view.lockCenterPosition = panel.view.lockIcon;
    GameObject& plate = Node(active, "Stars Plate", {85.f, 10.f}, {200.f, 78.f});
    Picture(plate, "worldmap/plate.svg");
    Picture(Node(plate, "Star", {-62.f, 2.f}, {56.f, 56.f}), "worldmap/star_full.svg");
    panel.view.starsText = &Label(Node(plate, "Stars Text", {26.f, 2.f}, {130.f, 56.f}), "0", 40.f);
    panel.view.starSealPosition = &plate;
    panel.view.activeState = &active;
    GameObject& opened = Stretched(badge, "Opened State");
    Picture(Node(opened, "Open Chest", {-60.f, 10.f}, {150.f, 130.f}), "worldmap/chest_open.svg");
    GameObject& openedPlate = Node(opened, "Stars Plate", {85.f, 10.f}, {200.f, 78.f});
    Picture(openedPlate, "worldmap/plate.svg");
    Picture(Node(openedPlate, "Star", {-62.f, 2.f}, {56.f, 56.f}), "worldmap/star_full.svg");
    Label(Node(openedPlate, "Done", {26.f, 2.f}, {130.f, 56.f}), std::to_string(config.CountAvailableStars()), 40.f);
    panel.view.openedState = &opened;
    GameObject& inactive = Stretched(island, "Inactive State");
    Picture(Node(inactive, "Clouds", {0.f, 20.f}, {width * 0.95f, kIslandHeight}), "worldmap/clouds.svg");
    panel.view.inactiveState = &inactive;
    ButtonController& unlock = MakeButton(island, "Unlock Button", "ui/result/button_green.svg", Texts::kUnlock,
                                          {0.f, -330.f}, {260.f, 90.f}, 36.f);
    LocalizeCaption(unlock, Texts::kUnlock);
    panel.view.unlockButtonController = &unlock;
    unlock.gameObject().SetActive(false);

    auto& controller = island.AddComponent<IslandController>();
    controller.islandPanel = &panel;
    return controller;
}

LevelDotController& MakeLevelDot(GameObject& parent, const engine::Ref<SfxConfig>& clickSound) {
    GameObject& dot = Node(parent, "LeveDot", {0.f, 0.f}, {150.f, 150.f});
    auto& controller = dot.AddComponent<LevelDotController>();
    GameObject& glow = Node(dot, "Current Glow", {0.f, 0.f}, {230.f, 230.f});
    Picture(glow, "worldmap/dot_glow.svg");
    glow.SetActive(false);
    controller.view.currentGlow = &glow;
    Picture(Node(dot, "Shadow", {0.f, -40.f}, {130.f, 50.f}), "worldmap/dot_shadow.svg");
    engine::Image& base = Picture(Node(dot, "Base", {0.f, 0.f}, {140.f, 140.f}), LevelDotController::kActiveSprite, true);
    controller.view.levelDotBase = &base;
    auto& button = dot.AddComponent<engine::Button>();
    button.targetGraphic = &base;
    auto& buttonController = dot.AddComponent<ButtonController>();
    buttonController.view.button = &button;
    buttonController.clickSound = clickSound;
    controller.view.buttonController = &buttonController;
    controller.view.levelNumberLabel = &Label(Node(dot, "Number", {0.f, 4.f}, {120.f, 60.f}), "", 40.f);
    GameObject& paw = Node(dot, "Paw", {0.f, 92.f}, {70.f, 70.f});
    Picture(paw, "worldmap/paw.svg");
    controller.view.pawImage = &paw;
    GameObject& lock = Node(dot, "Lock", {44.f, 44.f}, {58.f, 64.f});
    Picture(lock, "ui/hud/lock.svg");
    controller.view.lockIcon = &lock;
    GameObject& item = Node(dot, "Unlock Icon", {0.f, 110.f}, {100.f, 100.f});
    Picture(Node(item, "Frame", {0.f, 0.f}, {100.f, 100.f}), "worldmap/item_frame.svg");
    controller.view.unlockIconImage = &Picture(Node(item, "Icon", {0.f, 0.f}, {80.f, 80.f}), "");
    controller.view.unlockIconImage->preserveAspect = true;
    controller.view.unlockIcon = &item;
    const float starX[3] = {-48.f, 0.f, 48.f};
    const float starY[3] = {-58.f, -70.f, -58.f};
    for (std::size_t i = 0; i < 3; ++i)
        controller.view.stars[i] = &Picture(Node(dot, "Star " + std::to_string(i + 1), {starX[i], starY[i]}, {52.f, 52.f}),
                                            LevelDotController::kStarEmptySprite);
    dot.SetActive(false);
    return controller;
}

// ---- the bars ----

ButtonController& RoundButton(GameObject& parent, const std::string& name, const std::string& icon, Vector2 offset,
                              BadgeController** badge = nullptr) {
    ButtonController& button = MakeButton(parent, name, "worldmap/button_round.svg", "", offset, {104.f, 104.f});
    Picture(Node(button.gameObject(), "Icon", {0.f, 3.f}, {64.f, 64.f}), icon).preserveAspect = true;
    if (badge) {
        GameObject& b = Node(button.gameObject(), "Badge", {38.f, 38.f}, {40.f, 40.f});
        Picture(b, "ui/hud/badge.svg");
        auto& controller = b.AddComponent<BadgeController>();
        controller.view.text = &Label(Node(b, "Count", {0.f, 1.f}, {34.f, 30.f}), "0", 24.f);
        b.SetActive(false);
        *badge = &controller;
    }
    return button;
}

engine::Text& ResourceGroup(GameObject& bar, const std::string& name, const std::string& icon, float x,
                            ButtonController** plus) {
    GameObject& group = Node(bar, name, {x, 0.f}, {220.f, 62.f});
    Picture(group, "worldmap/plate.svg");
    Picture(Node(group, "Icon", {-98.f, 0.f}, {64.f, 64.f}), icon).preserveAspect = true;
    engine::Text& text = Label(Node(group, "Value", {4.f, 1.f}, {130.f, 46.f}), "0", 32.f);
    if (plus) *plus = &MakeButton(group, name + " Button", "worldmap/button_plus.svg", "", {104.f, 0.f}, {50.f, 50.f});
    return text;
}

PlayerResourcesPanel& BuildResourcePanel(GameObject& hud) {
    GameObject& bar = Node(hud, "Resource Panel", {0.f, -46.f}, {1020.f, 76.f}, {0.5f, 1.f});
    auto& panel = bar.AddComponent<PlayerResourcesPanel>();
    auto& slider = bar.AddComponent<SlidingPanel>();
    slider.hiddenOffset = {0.f, 150.f};
    panel.view.slider = &slider;
    panel.view.starsText = &ResourceGroup(bar, "Stars", "worldmap/star_full.svg", -375.f, nullptr);
    panel.view.starPanelTutorialArrow = &TutorialArrowController::Create(bar.transform().Find("Stars")->gameObject(), 10.f, true);
    panel.view.energyText = &ResourceGroup(bar, "Energy", "worldmap/icon_energy.svg", -125.f, &panel.view.energyButton);
    GameObject& timer = Node(bar.transform().Find("Energy")->gameObject(), "Energy Timer", {0.f, -46.f}, {150.f, 32.f});
    Picture(timer, "worldmap/plate.svg");
    panel.view.energyTimer = &timer;
    panel.view.energyTimeText = &Label(Node(timer, "Time", {0.f, 0.f}, {130.f, 26.f}), "", 22.f);
    panel.view.diamondsText = &ResourceGroup(bar, "Diamonds", "ui/result/diamonds.svg", 125.f, &panel.view.diamondsButton);
    panel.view.coinsText = &ResourceGroup(bar, "Coins", "ui/result/coin.svg", 375.f, &panel.view.coinsButton);
    return panel;
}

WorldMapMainButtonsPanel& BuildMainButtons(GameObject& hud) {
    GameObject& bar = Node(hud, "Main Buttons", {0.f, 66.f}, {760.f, 124.f}, {0.5f, 0.f});
    Picture(bar, "worldmap/bar.svg", true);
    auto& panel = bar.AddComponent<WorldMapMainButtonsPanel>();
    auto& slider = bar.AddComponent<SlidingPanel>();
    slider.hiddenOffset = {0.f, -200.f};
    panel.view.slider = &slider;
    panel.view.backToTitleButton = &RoundButton(bar, "Back Button", "worldmap/icon_home.svg", {-290.f, 4.f});
    panel.view.settingsButton = &RoundButton(bar, "Settings Button", "worldmap/icon_settings.svg", {-145.f, 4.f});
    panel.view.rewardTrackButton =
        &RoundButton(bar, "Reward Track Button", "worldmap/icon_track.svg", {0.f, 4.f}, &panel.view.rewardTrackBadge);
    panel.view.rewardTrackIconPosition = &panel.view.rewardTrackButton->gameObject();
    panel.view.shopButton = &RoundButton(bar, "Shop Button", "worldmap/icon_shop.svg", {145.f, 4.f}, &panel.view.shopBadge);
    panel.view.upgradeButton =
        &RoundButton(bar, "Upgrade Button", "worldmap/icon_upgrade.svg", {290.f, 4.f}, &panel.view.upgradeBadge);
    return panel;
}

StarterPackPanel& PackButton(GameObject& hud, const char* name, const char* caption, float y) {
    ButtonController& button = MakeButton(hud, name, "worldmap/pack_button.svg", "", {90.f, y}, {130.f, 130.f});
    engine::RectTransform::Of(button.gameObject()).PinTo({0.f, 0.5f}, {90.f, y}, {130.f, 130.f});
    Picture(Node(button.gameObject(), "Icon", {0.f, 10.f}, {84.f, 84.f}), "worldmap/icon_pack.svg").preserveAspect = true;
    GameObject& ribbon = Node(button.gameObject(), "Ribbon", {0.f, -50.f}, {150.f, 40.f});
    Picture(ribbon, "worldmap/plate.svg");
    LocalizedLabel(Node(ribbon, "Caption", {0.f, 0.f}, {136.f, 30.f}), caption, 24.f);
    auto& panel = button.gameObject().AddComponent<StarterPackPanel>();
    panel.view.buttonController = &button;
    button.gameObject().SetActive(false);
    return panel;
}

// ---- windows ----

DeckSelectionWindow& BuildDeckSelection(WorldMapWindowsManager& windows, const RootConfig& root, const engine::Template* card) {
    auto& deck = engine::WindowLayer::AddWindow<DeckSelectionWindow>(windows, "Deck Selection Window");
    const Vector2 size{1360.f, 900.f};
    GameObject& frame = WindowFrame(deck, size, "", &deck.view.title);
    deck.view.closeButton = &CloseButton(frame, size);

    GameObject& stars = Node(frame, "Stars", {0.f, 300.f}, {360.f, 110.f});
    const float starX[3] = {-110.f, 0.f, 110.f};
    for (std::size_t i = 0; i < 3; ++i)
        deck.view.stars[i] = &Picture(Node(stars, "Star " + std::to_string(i + 1), {starX[i], i == 1 ? 10.f : 0.f},
                                           {i == 1 ? 110.f : 90.f, i == 1 ? 110.f : 90.f}),
                                      "worldmap/star_empty.svg");

    auto portraitRow = [&](const char* name, const char* caption, float y, int count, std::vector<DeckSelectionWindow::PortraitSlot>& out) {
        GameObject& row = Node(frame, name, {0.f, y}, {1200.f, 150.f});
        LocalizedLabel(Node(row, "Caption", {-500.f, 0.f}, {200.f, 60.f}), caption, 40.f, kInk, engine::TextAlign::Left);
        for (int i = 0; i < count; ++i) {
            DeckSelectionWindow::PortraitSlot slot;
            slot.slot = &Node(row, std::string(name) + " Slot " + std::to_string(i + 1), {-270.f + 150.f * static_cast<float>(i), 0.f}, {130.f, 130.f});
            Picture(*slot.slot, "worldmap/slot.svg");
            if (card) {
                slot.card = &RewardCardController::Create(*card, *slot.slot);
                slot.card->gameObject().transform().SetLocalScale({0.36f, 0.36f, 1.f});
                slot.occupied = &slot.card->gameObject();
            } else {
                ButtonController& button = MakeButton(*slot.slot, "Portrait", "worldmap/slot_filled.svg", "", {0.f, 0.f}, {124.f, 124.f});
                slot.occupied = &button.gameObject();
                slot.button = &button;
                slot.image = &Picture(Node(button.gameObject(), "Image", {0.f, 0.f}, {100.f, 100.f}), "");
                slot.image->preserveAspect = true;
            }
            slot.upgradeArrow = &Node(*slot.slot, "Upgrade Arrow", {48.f, 60.f}, {44.f, 44.f});
            Picture(*slot.upgradeArrow, "ui/hud/upgrade.svg");
            out.push_back(slot);
        }
    };
    portraitRow("Dinos", Texts::kDinos, 150.f, DeckSelectionWindow::kDinoSlots, deck.view.dinoSlots);
    portraitRow("Shots", Texts::kShots, -10.f, DeckSelectionWindow::kShotSlots, deck.view.shotSlots);

    GameObject& boosters = Node(frame, "Boosters", {0.f, -170.f}, {1200.f, 150.f});
    LocalizedLabel(Node(boosters, "Caption", {-500.f, 0.f}, {200.f, 60.f}), Texts::kBoosters, 40.f, kInk, engine::TextAlign::Left);
    for (int i = 0; i < DeckSelectionWindow::kSpellSlots; ++i) {
        DeckSelectionWindow::SpellSlotView slot;
        ButtonController& button = MakeButton(boosters, "Booster " + std::to_string(i + 1), "worldmap/slot_filled.svg", "",
                                              {-270.f + 150.f * static_cast<float>(i), 0.f}, {124.f, 124.f});
        slot.slot = &button.gameObject();
        slot.button = &button;
        slot.icon = &Picture(Node(button.gameObject(), "Icon", {0.f, 4.f}, {96.f, 96.f}), "");
        slot.icon->preserveAspect = true;
        slot.counterPanel = &Node(button.gameObject(), "Count", {-40.f, -44.f}, {56.f, 44.f});
        Picture(*slot.counterPanel, "worldmap/plate.svg");
        slot.countText = &Label(Node(*slot.counterPanel, "Text", {0.f, 0.f}, {48.f, 36.f}), "0", 28.f);
        slot.toggleBG = &Node(button.gameObject(), "Toggle", {42.f, -42.f}, {48.f, 48.f});
        Picture(*slot.toggleBG, "ui/hud/toggle_off.svg");
        slot.toggleCheckmark = &Node(*slot.toggleBG, "Check", {0.f, 0.f}, {48.f, 48.f});
        Picture(*slot.toggleCheckmark, "worldmap/check.svg");
        deck.view.spellSlots.push_back(slot);
    }
    deck.view.boosterHintArrow = &TutorialArrowController::Create(*deck.view.spellSlots.front().slot);

    GameObject& faster = Node(frame, "Faster Shots", {400.f, -170.f}, {300.f, 140.f});
    LocalizedLabel(Node(faster, "Caption", {0.f, 52.f}, {280.f, 40.f}), Texts::kFasterShots, 30.f, kInk);
    deck.view.fasterShotsPanel = &faster;
    deck.view.fasterShotsButton = &MakeButton(faster, "Faster Shots Button", "ui/result/button_blue.svg", "", {0.f, -14.f}, {130.f, 86.f});
    Picture(Node(deck.view.fasterShotsButton->gameObject(), "Icon", {0.f, 2.f}, {60.f, 60.f}), "ui/hud/fire.svg").preserveAspect = true;
    deck.view.fasterShotTimerPanel = &Node(faster, "Timer", {0.f, -14.f}, {220.f, 70.f});
    Picture(*deck.view.fasterShotTimerPanel, "worldmap/plate.svg");
    deck.view.fasterShotTimerText = &Label(Node(*deck.view.fasterShotTimerPanel, "Time", {0.f, 0.f}, {190.f, 54.f}), "", 34.f);
    deck.view.fasterShotTimerPanel->SetActive(false);

    GameObject& energy = Node(frame, "Energy", {-360.f, -335.f}, {240.f, 80.f});
    Picture(energy, "worldmap/plate.svg");
    Picture(Node(energy, "Icon", {-90.f, 0.f}, {70.f, 70.f}), "worldmap/icon_energy.svg").preserveAspect = true;
    deck.view.energyText = &Label(Node(energy, "Value", {10.f, 0.f}, {120.f, 60.f}), "0", 44.f);
    deck.view.energyButton = &MakeButton(energy, "Energy Button", "worldmap/button_plus.svg", "", {112.f, 0.f}, {60.f, 60.f});

    deck.view.playButton = &MakeButton(frame, "Play Button", "ui/result/button_green.svg", Texts::kPlay, {140.f, -335.f},
                                       {420.f, 140.f}, 60.f);
    LocalizeCaption(*deck.view.playButton, Texts::kPlay);
    deck.view.inputBlocker = &Blocker(deck.content(), "Starting");
    deck.view.spellBoosterShopGroup = FindShopGroup(root.shop.get(), kBoostersGroup);
    deck.view.fasterShotsShopItem = FindShopItem<FasterShotsShopItemConfig>(root.shop.get());
    windows.windows.deckSelectionWindow = &deck;
    return deck;
}

UnlockWindow& BuildUnlockWindow(WorldMapWindowsManager& windows, const engine::Template* card) {
    auto& unlock = engine::WindowLayer::AddWindow<UnlockWindow>(windows, "Unlock Window");
    GameObject& rays = Node(unlock.content(), "Rays", {0.f, 60.f}, {1300.f, 1300.f});
    Picture(rays, "ui/result/rays.svg");
    unlock.view.rays = &rays;
    const Vector2 size{1000.f, 820.f};
    GameObject& frame = WindowFrame(unlock, size, "", &unlock.view.kindLabel);
    unlock.view.closeButton = &CloseButton(frame, size);
    GameObject& stage = Node(frame, "Picture", {0.f, 140.f}, {380.f, 380.f});
    Picture(stage, "worldmap/slot.svg");
    unlock.view.portrait = &Picture(Node(stage, "Portrait", {0.f, 0.f}, {330.f, 330.f}), "");
    unlock.view.portrait->preserveAspect = true;
    if (card) {
        RewardCardController& shown = RewardCardController::Create(*card, stage);
        shown.gameObject().transform().SetLocalScale({0.86f, 0.86f, 1.f});
        shown.gameObject().SetActive(false);
        unlock.view.card = &shown;
    }
    unlock.view.title = &Label(Node(frame, "Name", {0.f, -100.f}, {820.f, 90.f}), "", 64.f, kInk);
    engine::Text& description = Label(Node(frame, "Description", {0.f, -195.f}, {820.f, 110.f}), "", 34.f, kInk);
    description.overflow = engine::Text::Overflow::Wrap;
    description.fontWeight = engine::FontWeight::Regular;
    unlock.view.description = &description;
    unlock.view.okButton = &MakeButton(frame, "Unlock OK Button", "ui/result/button_green.svg", Texts::kOk, {0.f, -320.f},
                                       {380.f, 130.f}, 56.f);
    LocalizeCaption(*unlock.view.okButton, Texts::kOk);
    windows.windows.unlockWindow = &unlock;
    return unlock;
}

} // namespace

WorldMapController& BuildWorldMapScene(engine::Scene& scene, const WorldMapSceneContext& context) {
    if (!context.rootConfig || !context.rootConfig->world) throw engine::GameError("WorldMapScene needs the root config and its world");
    const RootConfig& root = *context.rootConfig;
    const WorldConfig& world = *root.world;

    // The map.
    GameObject& mapRoot = CanvasRoot(scene, "World Map", WorldMapLayers::kMap, kMapReference, true);
    Picture(Stretched(mapRoot, "Sea"), "worldmap/sea.svg");
    GameObject& surface = Stretched(mapRoot, "Map Drag Surface");
    Picture(surface, "", true).color = {0.f, 0.f, 0.f, 0.f};
    auto& drag = surface.AddComponent<MapDragSurface>();
    GameObject& content = Node(surface, "Map Content", {0.f, 0.f}, {0.f, 0.f});
    GameObject& islandsObject = Node(content, "Islands", {0.f, 0.f}, {0.f, 0.f});
    for (std::size_t i = 0; i < world.islands.size(); ++i)
        if (world.islands[i]) MakeIsland(islandsObject, static_cast<int>(i), *world.islands[i]);
    auto& islands = islandsObject.AddComponent<IslandsController>();
    islands.islandUnlockShopItem = FindShopItem<IslandUnlockShopItemConfig>(root.shop.get());
    GameObject& dotsObject = Node(content, "Level Dots", {0.f, 0.f}, {0.f, 0.f});
    auto& dots = dotsObject.AddComponent<LevelDotsPanel>();
    engine::Ref<SfxConfig> click = context.buttonClickSound;
    dots.view.levelDotBlueprint = [click](GameObject& parent) -> LevelDotController& { return MakeLevelDot(parent, click); };
    auto& camera = content.AddComponent<WorldMapCameraController>();
    camera.mapContent = &content;
    camera.islandsController = &islands;
    camera.levelDotsPanel = &dots;
    drag.worldMapCamera = &camera;

    // The bars.
    GameObject& hud = CanvasRoot(scene, "World Map HUD", WorldMapLayers::kHud, kHudReference, false);
    auto& mainUI = hud.AddComponent<MainUIController>();
    mainUI.view.playerResourcesPanel = &BuildResourcePanel(hud);
    mainUI.view.mainButtonsPanel = &BuildMainButtons(hud);
    mainUI.view.starterPackPanel = &PackButton(hud, "Starter Pack Button", Texts::kStarterPack, 60.f);
    mainUI.view.legendaryPackPanel = &PackButton(hud, "Legendary Pack Button", Texts::kLegendaryPack, -110.f);
    GameObject& settingsSlot = Stretched(hud, "Settings Menu");
    settingsSlot.SetActive(false);
    mainUI.view.mainButtonsPanel->view.settingsMenu = &settingsSlot;

    GameObject& blockerRoot = CanvasRoot(scene, "Task Input Blocker", WorldMapLayers::kTaskInputBlocker, kHudReference, false);
    GameObject& taskBlocker = Blocker(blockerRoot, "Blocker");

    // The windows.
    auto& windows = engine::WindowLayer::Create<WorldMapWindowsManager>(scene, "Windows", WorldMapLayers::kWindows,
                                                                        kWindowsReference);
    windows.view.mainUIController = &mainUI;
    if (context.localizationService) {
        SettingsMenu& settings =
            SettingsMenu::Build(windows, {context.rootConfig, context.localizationService, context.linkOpener, context.window});
        mainUI.view.mainButtonsPanel->view.settingsWindow = &settings;
        mainUI.view.mainButtonsPanel->view.windows = &windows;
    }
    const engine::Template* card = context.templates ? context.templates->TryGet(RewardCardController::kTemplatePath) : nullptr;
    BuildDeckSelection(windows, root, card);
    BuildUnlockWindow(windows, card);
    camera.keysAllowed = [&windows, &taskBlocker] { return !windows.HasWindow() && !taskBlocker.activeSelf(); };

    GameObject& debugRoot = CanvasRoot(scene, "Debug Terminal", WorldMapLayers::kDebugTerminal, kHudReference, false);
    GameObject& terminalObject = Node(debugRoot, "Terminal", {220.f, -200.f}, {420.f, 300.f}, {0.f, 1.f});
    engine::Text& terminal = Label(terminalObject, "", 16.f, kCream, engine::TextAlign::Left);
    terminal.fontWeight = engine::FontWeight::Regular;
    terminal.overflow = engine::Text::Overflow::Wrap;
    terminalObject.SetActive(false);

    for (GameObject* rootObject : {&hud, &windows.gameObject()})
        for (ButtonController* button : rootObject->GetComponentsInChildren<ButtonController>(true)) button->clickSound = click;

    GameObject& controllerObject = scene.CreateGameObject("World Map Controller");
    auto& controller = controllerObject.AddComponent<WorldMapController>();
    controller.view = {&dots, &islands, &camera, &windows, &mainUI, &taskBlocker, &terminal};
    controller.config.rootConfig = context.rootConfig;
    controller.config.musicService = context.musicService;
    controller.featureUnlocks.upgrades = context.upgradesFeatureUnlock;
    controller.config.coinsShopGroup = FindShopGroup(root.shop.get(), kCoinsGroup);
    controller.config.diamondsShopGroup = FindShopGroup(root.shop.get(), kDiamondsGroup);
    mainUI.view.playerResourcesPanel->config.coinsShopGroup = controller.config.coinsShopGroup;
    mainUI.view.playerResourcesPanel->config.diamondsShopGroup = controller.config.diamondsShopGroup;
    MetagameTutorialBuilder::Build(scene, controller);
    return controller;
}

} // namespace fern
