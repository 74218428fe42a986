#include "worldmap/shop/ShopWindowBuilder.h"

#include <string>

#include "battle_ui/ButtonController.h"
#include "config/RootConfig.h"
#include "config/ShopConfig.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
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
#include "worldmap/shop/ShopCardController.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"
#include "worldmap/shop/ShopDetailsDialog.h"
#include "worldmap/shop/ShopGroupPanel.h"
#include "worldmap/shop/ShopWindow.h"
#include "worldmap/shop/SpecialOfferWindow.h"
#include "worldmap/shop/StarterPackWindow.h"

namespace fern {

namespace {

using namespace worldmap_ui;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kFrameSize{1360.f, 900.f};
constexpr Vector2 kViewportSize{1260.f, 760.f};
constexpr float kGroupHeight = 420.f;
constexpr Vector2 kCardSize{230.f, 320.f};
constexpr float kCardStep = 246.f;

engine::Text& Localized(engine::Text& text, const char* key) {
    LocalizedText::Attach(text, "shop-window", key);
    return text;
}

/// A price: the currency's icon and the amount, hidden until the item's currency is its own.
GameObject& PriceRow(GameObject& parent, const char* name, const char* icon, Vector2 offset, float size, engine::Text** text) {
    GameObject& row = Node(parent, name, offset, {size * 4.f, size * 1.4f});
    *text = &Label(row, "", size);
    Picture(Node(row, "Icon", {-size * 1.7f, 0.f}, {size * 1.2f, size * 1.2f}), icon).preserveAspect = true;
    row.SetActive(false);
    return row;
}

ShopCardController& MakeCard(GameObject& row, int index, const engine::Template* cardTemplate) {
    const float x = (static_cast<float>(index) - (shop_layout::kCardsPerGroup - 1) * 0.5f) * kCardStep;
    ButtonController& button = MakeButton(row, "Shop Card", "ui/result/card_frame.svg", "", {x, 0.f}, kCardSize);
    GameObject& object = button.gameObject();
    auto& card = object.AddComponent<ShopCardController>();
    card.view.button = &button;
    card.view.titleText = &Label(Node(object, "Title", {0.f, 125.f}, {200.f, 44.f}), "", 28.f, kInk);
    card.view.icon = &Picture(Node(object, "Icon", {0.f, 20.f}, {150.f, 150.f}), "");
    card.view.icon->preserveAspect = true;
    GameObject& holder = Node(object, "Card Holder", {0.f, 20.f}, {0.f, 0.f});
    auto& passThrough = holder.AddComponent<engine::CanvasGroup>();
    passThrough.blocksRaycasts = false;
    card.view.cardHolder = &holder;
    card.view.rewardCardTemplate = cardTemplate;
    card.view.amountText = &Label(Node(object, "Amount", {0.f, -66.f}, {200.f, 40.f}), "", 32.f, kInk);
    card.view.coinPrice = &PriceRow(object, "Coins Price", "ui/result/coin.svg", {10.f, -128.f}, 34.f, &card.view.coinPriceText);
    card.view.diamondPrice =
        &PriceRow(object, "Diamonds Price", "ui/result/diamonds.svg", {10.f, -128.f}, 34.f, &card.view.diamondPriceText);
    card.view.freeText = &Localized(Label(Node(object, "Free", {0.f, -128.f}, {200.f, 44.f}), "", 34.f, kInk), "card.free");
    card.view.soldOutLabel = &Localized(Label(Node(object, "Sold Out", {0.f, -128.f}, {200.f, 44.f}), "", 32.f, kInk), "card.sold-out");
    card.view.lockedByLevelText = &Label(Node(object, "Locked", {0.f, -128.f}, {210.f, 44.f}), "", 26.f, kInk);
    return card;
}

ShopGroupPanel& MakeGroup(GameObject& content, int index, const engine::Template* cardTemplate) {
    GameObject& panelObject = Node(content, "Shop Group " + std::to_string(index + 1), {0.f, 0.f},
                                   {kViewportSize.x, kGroupHeight}, {0.5f, 1.f});
    engine::RectTransform::Of(panelObject).pivot = {0.5f, 1.f};
    auto& panel = panelObject.AddComponent<ShopGroupPanel>();
    GameObject& header = Node(panelObject, "Header", {0.f, -36.f}, {kViewportSize.x - 40.f, 60.f}, {0.5f, 1.f});
    Picture(header, "worldmap/plate.svg");
    panel.view.title = &Label(Node(header, "Title", {-270.f, 0.f}, {540.f, 50.f}), "", 40.f, kCream, engine::TextAlign::Left);
    panel.view.timerLabel = &Label(Node(header, "Timer", {330.f, 0.f}, {420.f, 50.f}), "", 32.f, kGold, engine::TextAlign::Right);
    panel.view.explanationButton = &MakeButton(header, "Explanation Button", "worldmap/button_round.svg", "?", {580.f, 0.f},
                                              {56.f, 56.f}, 34.f);
    GameObject& row = Node(panelObject, "Cards", {0.f, -40.f}, {kViewportSize.x, kCardSize.y});
    panel.view.cardsRow = &row;
    for (int i = 0; i < shop_layout::kCardsPerGroup; ++i) panel.view.shopCardControllers.push_back(&MakeCard(row, i, cardTemplate));
    panel.view.cardStep = kCardStep;
    ButtonController& pass = MakeButton(panelObject, "Season Pass Button", "worldmap/pack_button.svg", " ", {0.f, -40.f},
                                        {900.f, 300.f}, 56.f);
    pass.model.labelText.clear();
    if (pass.view.label) Localized(*pass.view.label, "season-pass.banner");
    pass.gameObject().SetActive(false);
    panel.view.panelButtonController = &pass;
    return panel;
}

/// A green buy button with the price in coins or diamonds.
ShopDetailsBuyButton& MakeBuyButton(GameObject& parent, const char* name, Vector2 offset) {
    ButtonController& buyButton = MakeButton(parent, name, "ui/result/button_green.svg", "", offset, {420.f, 130.f});
    auto& buy = buyButton.gameObject().AddComponent<ShopDetailsBuyButton>();
    buy.view.buyButton = &buyButton;
    buy.view.buttonImage = buyButton.gameObject().GetComponent<engine::Image>();
    buy.view.buttonActiveSprite = "ui/result/button_green.svg";
    buy.view.buttonInactiveSprite = "ui/result/button_blue.svg";
    PriceRow(buyButton.gameObject(), "Coins Price", "ui/result/coin.svg", {30.f, 4.f}, 56.f, &buy.view.coinsText);
    PriceRow(buyButton.gameObject(), "Diamonds Price", "ui/result/diamonds.svg", {30.f, 4.f}, 56.f, &buy.view.diamondsText);
    buy.view.freeText = &Localized(Label(Node(buyButton.gameObject(), "Free", {0.f, 4.f}, {320.f, 90.f}), "", 56.f), "card.free");
    buy.view.freeText->gameObject().SetActive(false);
    return buy;
}

ShopDetailsDialog& MakeDetails(GameObject& parent, const engine::Template* cardTemplate) {
    GameObject& root = Stretched(parent, "Shop Details Dialog");
    Picture(root, "", true).color = {0.f, 0.f, 0.f, 0.45f};  // the shop behind cannot be tapped
    auto& dialog = root.AddComponent<ShopDetailsDialog>();
    const Vector2 size{820.f, 780.f};
    GameObject& frame = Node(root, "Frame", {0.f, -10.f}, size);
    Picture(frame, "ui/result/window.svg", true);
    GameObject& ribbon = Node(frame, "Title", {0.f, size.y * 0.5f}, {700.f, 150.f});
    Picture(ribbon, "ui/result/ribbon.svg");
    dialog.view.titleText = &Label(Node(ribbon, "Title Text", {0.f, 18.f}, {520.f, 80.f}), "", 52.f);
    ButtonController& close = MakeButton(frame, "Details Close Button", "worldmap/button_close.svg", "",
                                         {size.x * 0.5f - 40.f, size.y * 0.5f - 40.f}, {100.f, 100.f});
    dialog.view.closeButton = &close;
    dialog.view.picture = &Picture(Node(frame, "Picture", {0.f, 120.f}, {280.f, 280.f}), "");
    dialog.view.picture->preserveAspect = true;
    GameObject& holder = Node(frame, "Card Holder", {0.f, 120.f}, {0.f, 0.f});
    holder.transform().SetLocalScale({0.75f, 0.75f, 1.f});
    dialog.view.cardHolder = &holder;
    dialog.view.rewardCardTemplate = cardTemplate;
    engine::Text& description = Label(Node(frame, "Description", {0.f, -110.f}, {700.f, 110.f}), "", 36.f, kInk);
    description.overflow = engine::Text::Overflow::Wrap;
    dialog.view.descriptionText = &description;

    ShopDetailsBuyButton& buy = MakeBuyButton(frame, "Details Buy Button", {0.f, -270.f});
    dialog.view.buyButton = &buy;
    root.SetActive(false);
    return dialog;
}

/// An offer window's frame: the title ribbon, the close button and the discount badge at
/// `badgeOffset`.
GameObject& OfferFrame(engine::WindowController& window, Vector2 size, Vector2 badgeOffset, engine::Text** title,
                       engine::Text** discountLabel) {
    GameObject& frame = WindowFrame(window, size, "", title);
    window.AddCloseButton(*CloseButton(frame, size).view.button);
    GameObject& badge = Node(frame, "Discount", badgeOffset, {200.f, 100.f});
    Picture(badge, "worldmap/plate.svg");
    *discountLabel = &Label(Node(badge, "Text", {0.f, 0.f}, {180.f, 80.f}), "", 52.f, kGold);
    return frame;
}

} // namespace

StarterPackWindow& BuildStarterPackWindow(WorldMapController& map) {
    WorldMapWindowsManager& windows = *map.view.windowsManager;
    auto& window = engine::WindowLayer::AddWindow<StarterPackWindow>(windows, "Starter Pack Window");
    GameObject& frame = OfferFrame(window, {1000.f, 780.f}, {300.f, 230.f}, &window.view.title, &window.view.discountLabel);
    Picture(Node(frame, "Picture", {0.f, 150.f}, {300.f, 260.f}), "ui/result/chest_closed.svg").preserveAspect = true;
    engine::Text& contents = Label(Node(frame, "Contents", {0.f, -40.f}, {860.f, 90.f}), "", 36.f, kInk);
    contents.overflow = engine::Text::Overflow::Wrap;
    window.view.contentsText = &contents;
    window.view.diamondsLabel = &Label(Node(frame, "Diamonds", {0.f, -110.f}, {600.f, 60.f}), "", 36.f, kInk);
    window.view.offerEndsTimerText = &Label(Node(frame, "Offer Ends", {0.f, -170.f}, {700.f, 50.f}), "", 32.f, kInk);
    window.view.buyButton = &MakeBuyButton(frame, "Pack Buy Button", {0.f, -280.f});
    windows.windows.starterPackWindow = &window;
    return window;
}

SpecialOfferWindow& BuildSpecialOfferWindow(WorldMapController& map, engine::TemplateLibrary* templates) {
    WorldMapWindowsManager& windows = *map.view.windowsManager;
    auto& window = engine::WindowLayer::AddWindow<SpecialOfferWindow>(windows, "Special Offer Window");
    // The badge sits in the corner beside the bundle's picture (drawn after it, the picture
    // would cover it).
    GameObject& frame = OfferFrame(window, {1000.f, 800.f}, {385.f, 265.f}, &window.view.title, &window.view.discountLabel);
    GameObject& visual = Node(frame, "Bundle Visual", {0.f, 170.f}, {560.f, 260.f});
    window.view.bundleVisualContainer = &visual;
    window.view.templates = templates;
    engine::Text& description = Label(Node(frame, "Description", {0.f, -45.f}, {860.f, 110.f}), "", 36.f, kInk);
    description.overflow = engine::Text::Overflow::Wrap;
    window.view.descriptionLabel = &description;
    window.view.offerEndsTimerText = &Label(Node(frame, "Offer Ends", {0.f, -130.f}, {760.f, 50.f}), "", 32.f, kInk);
    engine::Text& reason = Label(Node(frame, "Reason", {0.f, -185.f}, {860.f, 50.f}), "", 32.f, {0.62f, 0.06f, 0.04f, 1.f});
    reason.overflow = engine::Text::Overflow::Wrap;
    window.view.reasonText = &reason;
    window.view.buyButton = &MakeBuyButton(frame, "Offer Buy Button", {0.f, -295.f});
    window.isShopUnlocked = [&map] { return map.IsShopUnlocked(); };
    windows.windows.specialOfferWindow = &window;
    return window;
}

ShopWindow& BuildShopWindow(WorldMapController& map, const engine::Ref<RootConfig>& root, engine::TemplateLibrary* templates) {
    WorldMapWindowsManager& windows = *map.view.windowsManager;
    auto& shop = engine::WindowLayer::AddWindow<ShopWindow>(windows, "Shop Window");
    engine::Text* title = nullptr;
    GameObject& frame = WindowFrame(shop, kFrameSize, "", &title);
    Localized(*title, "title");
    shop.AddCloseButton(*CloseButton(frame, kFrameSize).view.button);
    const engine::Template* cardTemplate = templates ? templates->TryGet(RewardCardController::kTemplatePath) : nullptr;

    GameObject& viewport = Node(frame, "Viewport", {0.f, -30.f}, kViewportSize);
    Picture(viewport, "", true).color = {0.f, 0.f, 0.f, 0.f};  // drags start anywhere in the view
    viewport.AddComponent<engine::RectMask2D>();
    GameObject& content = Node(viewport, "Content", {0.f, 0.f}, {kViewportSize.x, kGroupHeight}, {0.5f, 1.f});
    engine::RectTransform::Of(content).pivot = {0.5f, 1.f};
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.content = engine::Handle<engine::RectTransform>(&engine::RectTransform::Of(content));
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.scrollSensitivity = 60.f;
    shop.view.scrollView = &scroll;
    shop.view.scrollContent = &engine::RectTransform::Of(content);
    shop.view.groupHeight = kGroupHeight;
    const std::size_t groups = root && root->shop ? root->shop->groups.size() : 0;
    for (std::size_t i = 0; i < groups; ++i) shop.view.shopGroups.push_back(&MakeGroup(content, static_cast<int>(i), cardTemplate));

    shop.view.detailsDialog = &MakeDetails(shop.content(), cardTemplate);

    GameObject& info = Stretched(shop.content(), "Info Popup");
    Picture(info, "", true).color = {0.f, 0.f, 0.f, 0.45f};
    GameObject& infoPanel = Node(info, "Panel", {0.f, 0.f}, {760.f, 360.f});
    Picture(infoPanel, "ui/result/window.svg", true);
    engine::Text& infoText = Label(Node(infoPanel, "Text", {0.f, 30.f}, {660.f, 200.f}), "", 36.f, kInk);
    infoText.overflow = engine::Text::Overflow::Wrap;
    shop.view.infoText = &infoText;
    ButtonController& okay = MakeButton(infoPanel, "Info OK Button", "ui/result/button_green.svg", " ", {0.f, -120.f}, {260.f, 100.f});
    okay.model.labelText.clear();
    if (okay.view.label) Localized(*okay.view.label, "info.ok");
    okay.Init([&info] { info.SetActive(false); });
    shop.view.infoPopup = &info;
    info.SetActive(false);

    GameObject& flash = Node(shop.content(), "Flash Message", {0.f, 360.f}, {900.f, 90.f});
    Picture(flash, "worldmap/plate.svg");
    shop.view.flashText = &Label(Node(flash, "Text", {0.f, 0.f}, {860.f, 70.f}), "", 38.f, kGold);
    shop.view.flashMessage = &flash;
    flash.SetActive(false);

    shop.model.rootConfig = root;
    shop.isRewardTrackUnlocked = [&map] { return map.IsRewardTrackUnlocked(); };
    shop.isShopUnlocked = [&map] { return map.IsShopUnlocked(); };
    windows.windows.shopWindow = &shop;
    return shop;
}

} // namespace fern
