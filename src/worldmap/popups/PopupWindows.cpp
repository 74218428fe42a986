#include "worldmap/popups/PopupWindows.h"

#include "battle_ui/ButtonController.h"
#include "config/EnergyConfig.h"
#include "config/RootConfig.h"
#include "config/ShopItemConfig.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/windows/WindowLayer.h"
#include "save/PlayerSaveData.h"
#include "services/ads/AdRewardConfig.h"
#include "services/localization/LocalizedText.h"
#include "widgets/RewardCardController.h"
#include "widgets/RewardedAdScreen.h"
#include "worldmap/ShopItemLookup.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/WorldMapUi.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/popups/ChestUnlockWindow.h"
#include "worldmap/popups/OutOfEnergyWindow.h"
#include "worldmap/popups/PromptWindow.h"
#include "worldmap/popups/QuickbuyWindow.h"
#include "worldmap/popups/WatchAdButton.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"
#include "worldmap/rewardtrack/RewardTrackWindowBuilder.h"
#include "worldmap/shop/ShopWindowBuilder.h"
#include "worldmap/upgrade/UpgradeWindowBuilder.h"

namespace fern {

namespace {

using namespace worldmap_ui;
using engine::GameObject;
using engine::Vector2;

engine::Text& Localized(engine::Text& text, const char* key) {
    LocalizedText::Attach(text, "popups", key);
    return text;
}

ButtonController& LocalizedButton(GameObject& parent, const char* name, const char* sprite, const char* key, Vector2 offset,
                                  Vector2 size, float captionSize = 48.f) {
    ButtonController& button = MakeButton(parent, name, sprite, " ", offset, size, captionSize);
    button.model.labelText.clear();
    if (button.view.label) Localized(*button.view.label, key);
    return button;
}

/// A green buy button with the price in coins or diamonds (or "Free").
ShopDetailsBuyButton& BuyButton(GameObject& parent, const char* name, Vector2 offset) {
    const Vector2 size{400.f, 130.f};
    ButtonController& button = MakeButton(parent, name, "ui/result/button_green.svg", "", offset, size);
    auto& buy = button.gameObject().AddComponent<ShopDetailsBuyButton>();
    buy.view.buyButton = &button;
    buy.view.buttonImage = button.gameObject().GetComponent<engine::Image>();
    buy.view.buttonActiveSprite = "ui/result/button_green.svg";
    buy.view.buttonInactiveSprite = "ui/result/button_blue.svg";
    // Each price is one label (hidden until its currency is the item's) with its icon on its left.
    auto price = [&](const char* label, const char* icon) -> engine::Text& {
        GameObject& row = Node(button.gameObject(), label, {30.f, 4.f}, {220.f, 90.f});
        engine::Text& text = Label(row, "", 56.f);
        Picture(Node(row, "Icon", {-150.f, 0.f}, {70.f, 70.f}), icon).preserveAspect = true;
        row.SetActive(false);
        return text;
    };
    buy.view.coinsText = &price("Coins Price", "ui/result/coin.svg");
    buy.view.diamondsText = &price("Diamonds Price", "ui/result/diamonds.svg");
    buy.view.freeText = &Localized(Label(Node(button.gameObject(), "Free", {0.f, 4.f}, {320.f, 90.f}), "", 56.f), "buy.free");
    buy.view.freeText->gameObject().SetActive(false);
    return buy;
}

OutOfEnergyWindow& BuildOutOfEnergy(WorldMapWindowsManager& windows, const PopupWindowsContext& context) {
    auto& window = engine::WindowLayer::AddWindow<OutOfEnergyWindow>(windows, "Out Of Energy Window");
    const Vector2 size{1000.f, 760.f};
    engine::Text* title = nullptr;
    GameObject& frame = WindowFrame(window, size, "", &title);
    Localized(*title, "energy.title");
    window.AddCloseButton(*CloseButton(frame, size).view.button);

    Picture(Node(frame, "Energy Icon", {0.f, 170.f}, {200.f, 200.f}), "worldmap/icon_energy.svg").preserveAspect = true;
    engine::Text& lead = Label(Node(frame, "Lead", {0.f, 30.f}, {820.f, 70.f}), "", 40.f, kInk);
    Localized(lead, "energy.lead");
    GameObject& timerRow = Node(frame, "Timer", {0.f, -40.f}, {820.f, 60.f});
    Localized(Label(Node(timerRow, "Caption", {-150.f, 0.f}, {420.f, 56.f}), "", 34.f, kInk, engine::TextAlign::Right), "energy.next");
    window.view.energyTimeText = &Label(Node(timerRow, "Time", {190.f, 0.f}, {220.f, 56.f}), "", 40.f, kInk, engine::TextAlign::Left);

    GameObject& buyColumn = Node(frame, "Buy", {-230.f, -230.f}, {420.f, 260.f});
    window.view.energyGainText = &Label(Node(buyColumn, "Gain", {0.f, 90.f}, {400.f, 60.f}), "", 40.f, kInk);
    window.view.buyButton = &BuyButton(buyColumn, "Buy Energy Button", {0.f, -20.f});

    GameObject& adColumn = Node(frame, "Ad", {230.f, -230.f}, {420.f, 260.f});
    window.view.adGainText = &Label(Node(adColumn, "Gain", {0.f, 90.f}, {400.f, 60.f}), "", 40.f, kInk);
    ButtonController& adButton = LocalizedButton(adColumn, "Watch Ad Button", "ui/result/button_blue.svg", "energy.watch-ad",
                                                 {0.f, -20.f}, {400.f, 130.f}, 44.f);
    auto& watchAd = adButton.gameObject().AddComponent<WatchAdButton>();
    watchAd.button = &adButton;
    engine::Text& noAd = Label(Node(adColumn, "No Ad", {0.f, -20.f}, {400.f, 120.f}), "", 32.f, kInk);
    noAd.overflow = engine::Text::Overflow::Wrap;
    window.view.noAdText = &Localized(noAd, "energy.no-ad");
    window.view.watchAdButton = &watchAd;

    OutOfEnergyWindow::Model model;
    const RootConfig& root = *context.rootConfig;
    model.timeService = root.timeService.get();
    model.adsService = context.adsService;
    model.energyConfig = root.energy;
    model.playerSaveData = root.playerSaveData.get();
    model.shopItem = root.energy ? root.energy->shopItem : nullptr;
    model.adReward = context.energyAdReward;
    window.model = model;
    windows.windows.outOfEnergyWindow = &window;
    return window;
}

QuickbuyWindow& BuildQuickbuy(WorldMapWindowsManager& windows) {
    auto& window = engine::WindowLayer::AddWindow<QuickbuyWindow>(windows, "Quick Buy Window");
    const Vector2 size{940.f, 700.f};
    GameObject& frame = WindowFrame(window, size, "", &window.view.title);
    window.AddCloseButton(*CloseButton(frame, size).view.button);

    GameObject& faster = Stretched(frame, "Faster Shots");
    Picture(Node(faster, "Icon", {0.f, 150.f}, {200.f, 200.f}), "ui/hud/fire.svg").preserveAspect = true;
    engine::Text& fasterText = Label(Node(faster, "Description", {0.f, -20.f}, {780.f, 120.f}), "", 40.f, kInk);
    fasterText.overflow = engine::Text::Overflow::Wrap;
    window.view.fasterShotsDescription = &fasterText;
    window.view.fasterShotsPanel = &faster;

    GameObject& island = Stretched(frame, "Island Unlock");
    GameObject& star = Node(island, "Star", {0.f, 150.f}, {200.f, 200.f});
    Picture(star, "worldmap/star_full.svg").preserveAspect = true;
    window.view.jigglingStar = &star;
    engine::Text& islandText = Label(Node(island, "Description", {0.f, -20.f}, {780.f, 120.f}), "", 40.f, kInk);
    islandText.overflow = engine::Text::Overflow::Wrap;
    window.view.islandUnlockDescription = &islandText;
    window.view.islandUnlockPanel = &island;

    window.view.buyButton = &BuyButton(frame, "Quick Buy Button", {0.f, -220.f});
    windows.windows.quickbuyWindow = &window;
    return window;
}

ChestUnlockWindow& BuildChestUnlock(WorldMapWindowsManager& windows, const PopupWindowsContext& context) {
    auto& window = engine::WindowLayer::AddWindow<ChestUnlockWindow>(windows, "Chest Unlock Window");
    GameObject& content = window.content();
    GameObject& rays = Node(content, "Rays", {0.f, 60.f}, {1200.f, 1200.f});
    Picture(rays, "ui/result/rays.svg");
    window.view.chestNameText = &Label(Node(content, "Chest Name", {0.f, 420.f}, {900.f, 100.f}), "", 72.f, kGold);
    window.view.chestContainer = &Node(content, "Chest", {0.f, -200.f}, {0.f, 0.f});
    window.view.cardContainer = &Node(content, "Card", {0.f, 120.f}, {0.f, 0.f});
    window.view.cardsOverviewContainer = &Node(content, "Overview", {0.f, 60.f}, {0.f, 0.f});
    window.view.templates = context.templates;
    window.view.rewardCardTemplate = context.templates ? context.templates->TryGet(RewardCardController::kTemplatePath) : nullptr;
    ButtonController& next = LocalizedButton(content, "Continue Button", "ui/result/button_green.svg", "chest.continue",
                                             {0.f, -420.f}, {420.f, 130.f});
    window.AddCloseButton(*next.view.button);
    window.view.continueButton = &next;
    GameObject& tap = Node(content, "Tap To Continue", {0.f, -330.f}, {900.f, 60.f});
    Localized(Label(tap, "", 36.f), "chest.tap");
    window.view.tapToContinueLabel = &tap;
    windows.windows.chestUnlockWindow = &window;
    return window;
}

PromptWindow& BuildPrompt(WorldMapWindowsManager& windows, PromptWindow::Kind kind) {
    const bool isFeedback = kind == PromptWindow::Kind::GiveUsFeedback;
    auto& window = engine::WindowLayer::AddWindow<PromptWindow>(windows, isFeedback ? "Give Us Feedback Window" : "Rate This App Window");
    window.kind = kind;
    const Vector2 size{900.f, 620.f};
    engine::Text* title = nullptr;
    GameObject& frame = WindowFrame(window, size, "", &title);
    Localized(*title, isFeedback ? "feedback.title" : "rate.title");
    window.AddCloseButton(*CloseButton(frame, size).view.button);
    Picture(Node(frame, "Picture", {0.f, 150.f}, {180.f, 180.f}),
            isFeedback ? "cards/dinos/tanky.svg" : "worldmap/star_full.svg").preserveAspect = true;
    engine::Text& text = Label(Node(frame, "Text", {0.f, -10.f}, {760.f, 130.f}), "", 38.f, kInk);
    text.overflow = engine::Text::Overflow::Wrap;
    window.view.text = &Localized(text, isFeedback ? "feedback.text" : "rate.text");
    window.view.mainButton = &LocalizedButton(frame, "Prompt Button", "ui/result/button_green.svg",
                                              isFeedback ? "feedback.button" : "rate.button", {180.f, -200.f}, {360.f, 120.f}, 44.f);
    window.view.maybeLaterButton = &LocalizedButton(frame, "Maybe Later Button", "ui/result/button_blue.svg", "prompt.later",
                                                    {-200.f, -200.f}, {360.f, 120.f}, 44.f);
    (isFeedback ? windows.windows.giveUsFeedbackWindow : windows.windows.rateThisAppWindow) = &window;
    return window;
}

} // namespace

void BuildPopupWindows(WorldMapController& map, const PopupWindowsContext& context) {
    WorldMapWindowsManager* windows = map.view.windowsManager;
    if (!windows || !context.rootConfig) return;
    OutOfEnergyWindow& energy = BuildOutOfEnergy(*windows, context);
    energy.isShopUnlocked = [&map] { return map.IsShopUnlocked(); };
    BuildQuickbuy(*windows);
    BuildChestUnlock(*windows, context);
    BuildPrompt(*windows, PromptWindow::Kind::GiveUsFeedback);
    BuildPrompt(*windows, PromptWindow::Kind::RateThisApp);
    BuildShopWindow(map, context.rootConfig, context.templates);
    BuildUpgradeWindow(map, context.rootConfig, context.templates);
    BuildRewardTrackWindow(map, context.rootConfig, context.templates);
    BuildStarterPackWindow(map);
    BuildSpecialOfferWindow(map, context.templates);
    map.config.giveUsFeedback = context.giveUsFeedback;
    map.config.rateThisApp = context.rateThisApp;
    // The popups' buttons click like every other button of the map.
    for (ButtonController* button : windows->gameObject().GetComponentsInChildren<ButtonController>(true))
        if (!button->clickSound) button->clickSound = context.buttonClickSound;
    RewardedAdScreen::Create(windows->gameObject().scene(), context.adsService);
}

} // namespace fern
