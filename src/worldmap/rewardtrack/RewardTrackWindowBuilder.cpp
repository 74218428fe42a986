#include "worldmap/rewardtrack/RewardTrackWindowBuilder.h"

#include <algorithm>
#include <string>

#include "battle_ui/ButtonController.h"
#include "config/RewardTrackConfig.h"
#include "config/RootConfig.h"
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
#include "worldmap/rewardtrack/RewardTrackItemController.h"
#include "worldmap/rewardtrack/RewardTrackProgressBar.h"
#include "worldmap/rewardtrack/RewardTrackWindow.h"

namespace fern {

namespace {

using namespace worldmap_ui;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kFrameSize{1400.f, 900.f};
constexpr Vector2 kViewportSize{1300.f, 580.f};
constexpr float kFieldWidth = 260.f;
constexpr float kSlotSize = 200.f;
constexpr float kSlotY = 160.f;
const engine::Color kPastPath{1.f, 0.83f, 0.25f, 1.f};
const engine::Color kFuturePath{0.55f, 0.48f, 0.4f, 0.8f};

engine::Text& Localized(engine::Text& text, const char* key) {
    LocalizedText::Attach(text, "reward-track", key);
    return text;
}

GameObject& Burst(GameObject& slot, const char* name, const char* sprite) {
    GameObject& burst = Node(slot, name, {0.f, 0.f}, {kSlotSize * 1.5f, kSlotSize * 1.5f});
    Picture(burst, sprite).preserveAspect = true;
    burst.SetActive(false);
    return burst;
}

/// A group showing an icon and an amount under it.
GameObject& AmountGroup(GameObject& slot, const char* name, const char* icon, engine::Text** amount, engine::Image** image = nullptr) {
    GameObject& group = Stretched(slot, name);
    engine::Image& picture = Picture(Node(group, "Icon", {0.f, 20.f}, {110.f, 110.f}), icon);
    picture.preserveAspect = true;
    if (image) *image = &picture;
    if (amount) *amount = &Label(Node(group, "Amount", {0.f, -60.f}, {180.f, 50.f}), "", 40.f);
    group.SetActive(false);
    return group;
}

RewardTrackItemController& ItemSlot(GameObject& field, const std::string& name, float y, bool premium,
                                    const engine::Template* cardTemplate) {
    GameObject& slot = Node(field, name, {0.f, y}, {kSlotSize, kSlotSize});
    auto& item = slot.AddComponent<RewardTrackItemController>();
    item.view.genericBurst = &Burst(slot, "Claim Burst", "ui/result/rays.svg");
    item.view.coinsBurst = &Burst(slot, "Coins Burst", "ui/result/coins.svg");
    item.view.diamondsBurst = &Burst(slot, "Diamonds Burst", "ui/result/diamonds.svg");
    GameObject& glow = Node(slot, "Ready Highlight", {0.f, 0.f}, {kSlotSize * 1.25f, kSlotSize * 1.25f});
    Picture(glow, "worldmap/track/glow.svg");
    item.view.readyHighlight = &glow;
    ButtonController& button = MakeButton(slot, "Slot Button", premium ? "worldmap/track/slot_premium.svg" : "worldmap/track/slot_standard.svg",
                                          "", {0.f, 0.f}, {kSlotSize, kSlotSize});
    item.view.button = &button;
    // The slot's frame is the button's face: premium and standard differ by its picture.
    GameObject& content = Stretched(button.gameObject(), "Content");
    auto& passThrough = content.AddComponent<engine::CanvasGroup>();
    passThrough.blocksRaycasts = false;
    item.view.goldGroup = &AmountGroup(content, "Gold", "ui/result/coin.svg", &item.view.goldText);
    item.view.diamondGroup = &AmountGroup(content, "Diamonds", "ui/result/diamonds.svg", &item.view.diamondText);
    item.view.spellGroup = &AmountGroup(content, "Spell", "", &item.view.spellAmount, &item.view.spellIcon);
    item.view.chestGroup = &AmountGroup(content, "Chest", "", nullptr, &item.view.chestIcon);
    engine::RectTransform::Of(item.view.chestIcon->gameObject()).sizeDelta = {160.f, 160.f};
    engine::RectTransform::Of(item.view.chestIcon->gameObject()).anchoredPosition = {0.f, 0.f};
    GameObject& card = Node(content, "Card", {0.f, 0.f}, {0.f, 0.f});
    card.SetActive(false);
    item.view.cardGroup = &card;
    item.view.rewardCardTemplate = cardTemplate;
    GameObject& lock = Node(button.gameObject(), "Lock", {62.f, -62.f}, {70.f, 82.f});
    Picture(lock, "worldmap/track/lock.svg").preserveAspect = true;
    item.view.lockIcon = &lock;
    GameObject& check = Node(button.gameObject(), "Check", {60.f, -60.f}, {90.f, 90.f});
    Picture(check, "worldmap/check.svg").preserveAspect = true;
    item.view.checkmarkIcon = &check;
    // Tapped by name: "Track Premium Item 3" is the premium slot of milestone 3.
    button.gameObject().name = name;
    slot.name = name + " Slot";
    return item;
}

GameObject& PathPiece(GameObject& field, const char* name, float y, engine::Color color) {
    GameObject& piece = Node(field, name, {-kFieldWidth * 0.5f, y}, {kFieldWidth - 110.f, 14.f});
    Picture(piece, "").color = color;
    piece.SetActive(false);
    return piece;
}

RewardTrackField Field(GameObject& content, int index, const engine::Template* cardTemplate) {
    RewardTrackField field;
    const std::string number = std::to_string(index + 1);
    GameObject& root = Node(content, "Track Field " + number, {kFieldWidth * (static_cast<float>(index) + 0.5f), 0.f},
                            {kFieldWidth, kViewportSize.y}, {0.f, 0.5f});
    field.root = &root;
    if (index > 0) {
        field.hasPreviousPath = true;
        field.previousPath.pastUp = &PathPiece(root, "Path Past Up", 12.f, kPastPath);
        field.previousPath.pastDown = &PathPiece(root, "Path Past Down", -12.f, kPastPath);
        field.previousPath.futureUp = &PathPiece(root, "Path Future Up", 12.f, kFuturePath);
        field.previousPath.futureDown = &PathPiece(root, "Path Future Down", -12.f, kFuturePath);
    }
    GameObject& highlight = Node(root, "Present Highlight", {0.f, 0.f}, {150.f, 150.f});
    Picture(highlight, "worldmap/dot_glow.svg");
    field.presentLevelHighlight = &highlight;
    GameObject& marker = Node(root, "Milestone", {0.f, 0.f}, {110.f, 110.f});
    Picture(marker, "worldmap/track/milestone.svg");
    field.pastIcon = &Node(marker, "Past", {0.f, 0.f}, {110.f, 110.f});
    Picture(*field.pastIcon, "worldmap/dot_active.svg");
    field.presentIcon = &Node(marker, "Present", {0.f, 0.f}, {110.f, 110.f});
    Picture(*field.presentIcon, "worldmap/dot_glow.svg");
    field.futureIcon = &Node(marker, "Future", {0.f, 0.f}, {110.f, 110.f});
    Picture(*field.futureIcon, "worldmap/dot_inactive.svg");
    field.milestoneNumberText = &Label(Node(marker, "Number", {0.f, 2.f}, {90.f, 60.f}), number, 48.f);
    field.premiumItem = &ItemSlot(root, "Track Premium Item " + number, kSlotY, true, cardTemplate);
    field.standardItem = &ItemSlot(root, "Track Standard Item " + number, -kSlotY, false, cardTemplate);
    return field;
}

RewardTrackProgressBar& ProgressBar(GameObject& frame) {
    GameObject& root = Node(frame, "Progress Bar", {-330.f, 330.f}, {560.f, 90.f});
    auto& bar = root.AddComponent<RewardTrackProgressBar>();
    GameObject& back = Node(root, "Frame", {40.f, 0.f}, {440.f, 44.f});
    Picture(back, "").color = {0.3f, 0.2f, 0.1f, 0.55f};
    bar.view.progressBarFrame = &engine::RectTransform::Of(back);
    GameObject& fill = Node(back, "Fill", {0.f, 0.f}, {0.f, 44.f}, {0.f, 0.5f});
    engine::RectTransform::Of(fill).pivot = {0.f, 0.5f};
    Picture(fill, "").color = kPastPath;
    bar.view.progressBar = &engine::RectTransform::Of(fill);
    bar.view.progressText = &Label(Node(back, "Points", {0.f, 0.f}, {400.f, 40.f}), "", 32.f, kInk);
    GameObject& next = Node(root, "Next Milestone", {-230.f, 0.f}, {90.f, 90.f});
    Picture(next, "worldmap/track/milestone.svg");
    bar.view.nextLevelText = &Label(Node(next, "Number", {0.f, 2.f}, {70.f, 50.f}), "", 40.f);
    return bar;
}

} // namespace

RewardTrackWindow& BuildRewardTrackWindow(WorldMapController& map, const engine::Ref<RootConfig>& root,
                                          engine::TemplateLibrary* templates) {
    WorldMapWindowsManager& windows = *map.view.windowsManager;
    auto& window = engine::WindowLayer::AddWindow<RewardTrackWindow>(windows, "Reward Track Window");
    engine::Text* title = nullptr;
    GameObject& frame = WindowFrame(window, kFrameSize, "", &title);
    Localized(*title, "title");
    ButtonController& close = CloseButton(frame, kFrameSize);
    window.view.closeButton = &close;
    const engine::Template* cardTemplate = templates ? templates->TryGet(RewardCardController::kTemplatePath) : nullptr;

    window.view.rewardTrackProgressBar = &ProgressBar(frame);
    GameObject& timer = Node(frame, "Season Timer", {90.f, 330.f}, {300.f, 80.f});
    Localized(Label(Node(timer, "Caption", {0.f, 22.f}, {300.f, 36.f}), "", 28.f, kInk), "season.caption");
    window.view.seasonEndTimerText = &Label(Node(timer, "Time", {0.f, -16.f}, {300.f, 44.f}), "", 38.f, kInk);
    ButtonController& pass = MakeButton(frame, "Season Pass Button", "ui/result/button_green.svg", " ", {430.f, 330.f}, {340.f, 100.f}, 38.f);
    pass.model.labelText.clear();
    if (pass.view.label) Localized(*pass.view.label, "season-pass");
    window.view.getSeasonPassButton = &pass;
    GameObject& ticket = Node(frame, "Season Pass Ticket", {430.f, 330.f}, {300.f, 100.f});
    Picture(Node(ticket, "Ticket", {-100.f, 0.f}, {150.f, 82.f}), "worldmap/track/ticket.svg").preserveAspect = true;
    Localized(Label(Node(ticket, "Text", {60.f, 0.f}, {200.f, 60.f}), "", 32.f, kInk), "season-pass.active");
    window.view.claimedSeasonPassTicket = &ticket;

    GameObject& viewport = Node(frame, "Viewport", {0.f, -60.f}, kViewportSize);
    Picture(viewport, "", true).color = {0.f, 0.f, 0.f, 0.08f};
    viewport.AddComponent<engine::RectMask2D>();
    window.view.viewport = &engine::RectTransform::Of(viewport);
    const std::size_t fieldCount = [&] {
        std::size_t most = 0;
        if (root && root->rewardTrack)
            for (const auto& season : root->rewardTrack->seasons)
                if (season) most = std::max(most, season->segments.size());
        return most;
    }();
    GameObject& content = Node(viewport, "Content", {0.f, 0.f}, {kFieldWidth * static_cast<float>(fieldCount), kViewportSize.y},
                               {0.f, 0.5f});
    engine::RectTransform::Of(content).pivot = {0.f, 0.5f};
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.content = engine::Handle<engine::RectTransform>(&engine::RectTransform::Of(content));
    scroll.horizontal = true;
    scroll.vertical = false;
    scroll.scrollSensitivity = 60.f;
    window.view.scrollView = &scroll;
    window.view.scrollContent = &engine::RectTransform::Of(content);
    GameObject& vignette = Node(content, "Vignette", {0.f, 0.f}, {kFieldWidth, kViewportSize.y}, {0.f, 0.5f});
    Picture(vignette, "").color = {1.f, 0.95f, 0.7f, 0.35f};
    window.view.vignette = &engine::RectTransform::Of(vignette);
    for (std::size_t i = 0; i < fieldCount; ++i) window.view.trackSegments.push_back(Field(content, static_cast<int>(i), cardTemplate));

    GameObject& complete = Node(frame, "Track Complete", {0.f, 250.f}, {900.f, 50.f});
    Localized(Label(complete, "", 36.f, kInk), "complete");
    window.view.completeTrackLabel = &complete;

    GameObject& info = Stretched(window.content(), "Autocollect Info");
    Picture(info, "", true).color = {0.f, 0.f, 0.f, 0.45f};
    GameObject& panel = Node(info, "Panel", {0.f, 0.f}, {800.f, 400.f});
    Picture(panel, "ui/result/window.svg", true);
    engine::Text& infoText = Label(Node(panel, "Text", {0.f, 40.f}, {700.f, 220.f}), "", 38.f, kInk);
    infoText.overflow = engine::Text::Overflow::Wrap;
    window.view.autocollectInfoText = &infoText;
    ButtonController& okay = MakeButton(panel, "Autocollect OK Button", "ui/result/button_green.svg", " ", {0.f, -130.f}, {260.f, 100.f});
    okay.model.labelText.clear();
    if (okay.view.label) Localized(*okay.view.label, "ok");
    okay.Init([&info] { info.SetActive(false); });
    window.view.autocollectInfoDialog = &info;
    info.SetActive(false);

    window.model.rootConfig = root;
    windows.windows.rewardTrackWindow = &window;
    return window;
}

} // namespace fern
