#include "widgets/RewardedAdScreen.h"

#include <cmath>

#include "config/LocalizedString.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/AdsService.h"

namespace fern {

namespace {

using engine::GameObject;
using engine::Vector2;

const engine::Color kCream{1.f, 0.97f, 0.88f, 1.f};

GameObject& Child(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size) {
    GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    engine::RectTransform::Of(object).PinTo({0.5f, 0.5f}, offset, size);
    return object;
}

engine::Image& Picture(GameObject& object, const std::string& sprite, bool blocksPointer) {
    auto& image = object.AddComponent<engine::Image>();
    if (!sprite.empty()) image.sprite = engine::SpriteRef{sprite};
    image.raycastTarget = blocksPointer;
    return image;
}

engine::Text& Caption(GameObject& object, float size, engine::Color color = kCream) {
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = size;
    text.fontWeight = engine::FontWeight::Bold;
    text.color = color;
    text.overflow = engine::Text::Overflow::Shrink;
    text.raycastTarget = false;
    return text;
}

// The house ad's pitches: what the game itself has to offer, one per view.
constexpr const char* kPitches[] = {"ad.pitch.train", "ad.pitch.islands", "ad.pitch.track"};

} // namespace

RewardedAdScreen& RewardedAdScreen::Create(engine::Scene& scene, AdsService* ads) {
    GameObject& root = scene.CreateGameObject("Rewarded Ad");
    root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1280.f, 720.f};
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    auto& screen = root.AddComponent<RewardedAdScreen>();
    screen.adsService = ads;

    GameObject& panel = scene.CreateGameObject("Ad Panel", &root.transform());
    engine::RectTransform::Of(panel).Stretch();
    Picture(panel, "", true).color = {0.07f, 0.12f, 0.09f, 0.96f};  // swallows every tap under the ad
    GameObject& card = Child(panel, "House Ad", {0.f, 20.f}, {760.f, 520.f});
    Picture(card, "ui/ads/house-ad.svg", false).preserveAspect = true;
    screen.view.pitchText = &Caption(Child(panel, "Pitch", {0.f, -270.f}, {900.f, 60.f}), 34.f);
    screen.view.countdownText = &Caption(Child(panel, "Countdown", {-470.f, 310.f}, {300.f, 60.f}), 30.f);
    screen.view.countdownText->alignment = engine::TextAlign::Left;

    GameObject& close = Child(panel, "Ad Close Button", {560.f, 300.f}, {84.f, 84.f});
    engine::Image& face = Picture(close, "worldmap/button_close.svg", true);
    auto& button = close.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    button.onClick.Add([&screen] { screen.HandleCloseButton(); }, &screen);
    screen.view.closeButton = &button;
    screen.view.adPanel = &panel;
    panel.SetActive(false);

    GameObject& note = Child(root, "Ad Note", {0.f, -250.f}, {820.f, 90.f});
    Picture(note, "ui/hud/panel.svg", false).color = {0.15f, 0.1f, 0.05f, 0.92f};
    screen.view.noteText = &Caption(Child(note, "Text", {0.f, 0.f}, {780.f, 70.f}), 34.f);
    screen.view.notePanel = &note;
    note.SetActive(false);
    return screen;
}

void RewardedAdScreen::OnEnable() { Subscribe(true); }
void RewardedAdScreen::OnDisable() { Subscribe(false); }

void RewardedAdScreen::Subscribe(bool subscribe) {
    if (!adsService) return;
    if (!subscribe) {
        adsService->onShowFailed.Remove(this);
        adsService->onShowAborted.Remove(this);
        return;
    }
    adsService->onShowFailed.Add([this](const std::string&) { ShowNote(Loc::Text("ads", "ad.not-ready")); }, this);
    adsService->onShowAborted.Add([this] { wasClosedEarly = true; }, this);
}

bool RewardedAdScreen::IsAdShown() const { return view.adPanel && view.adPanel->activeSelf(); }

void RewardedAdScreen::Update() {
    const bool isShowing = adsService && adsService->IsShowing();
    if (isShowing && !wasShowing) {
        view.adPanel->SetActive(true);
        view.pitchText->text = Loc::Text("ads", kPitches[pitchIndex]);
        pitchIndex = (pitchIndex + 1) % static_cast<int>(std::size(kPitches));
        wasClosedEarly = false;
    }
    if (isShowing) {
        const int seconds = static_cast<int>(std::ceil(adsService->RemainingSeconds()));
        view.countdownText->text = Loc::Format("ads", "ad.countdown", {std::to_string(seconds)});
    } else if (wasShowing) {
        view.adPanel->SetActive(false);
        ShowNote(Loc::Text("ads", wasClosedEarly ? "ad.closed-early" : "ad.rewarded"));
    }
    wasShowing = isShowing;

    if (noteRemaining > 0.f) {
        noteRemaining -= engine::Time::unscaledDeltaTime();
        if (noteRemaining <= 0.f) view.notePanel->SetActive(false);
    }
}

void RewardedAdScreen::HandleCloseButton() {
    if (adsService && adsService->IsShowing())
        adsService->CloseEarly();
    else if (view.adPanel)
        view.adPanel->SetActive(false);
}

void RewardedAdScreen::ShowNote(const std::string& text) {
    if (!view.notePanel) return;
    view.noteText->text = text;
    view.notePanel->SetActive(true);
    noteRemaining = kNoteSeconds;
}

} // namespace fern
