#include "worldmap/tutorial/TutorialSpeechPanel.h"


#include "battle_ui/HeroDialogController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "worldmap/tutorial/MetagameTutorialConfig.h"

namespace fern {

namespace {

/// Room above the bubble for the speaker's name (the plate stands on the bubble's top edge).
constexpr float kNameRoom = 50.f;
constexpr engine::Vector2 kBubbleSize{640.f, 300.f};
constexpr float kPortraitSize = 260.f;
/// Centred placements: the bubble right of the middle, the speaker left of it.
constexpr float kBubbleOffsetX = 90.f;
constexpr float kPortraitOffsetX = -390.f;
/// In the corner the speaker is smaller and the bubble overlaps its right edge a little, so the
/// bubble ends before the middle of a window (the upgrade details' timer at 4:3).
constexpr float kCornerPortraitSize = 190.f;
constexpr float kCornerBubbleX = TutorialSpeechPanel::kCornerDistance + kCornerPortraitSize - 25.f;
/// The speaker's name plate stands on the bubble's top edge, this far in from its end.
constexpr engine::Vector2 kPlateSize{200.f, 52.f};
constexpr float kPlateInset = 30.f;
constexpr float kPlateLift = 4.f;

void Pin(engine::GameObject* object, engine::Vector2 fraction, engine::Vector2 offset, engine::Vector2 size) {
    if (!object) return;
    engine::RectTransform& rect = engine::RectTransform::Of(*object);
    rect.PinTo(fraction, offset, size);
    rect.pivot = fraction;
}

} // namespace

void TutorialSpeechPanel::Place(Placement placement) {
    engine::GameObject* bubble = view.dialog ? view.dialog->view.bubble : nullptr;
    engine::GameObject* portrait = view.portrait ? &view.portrait->gameObject() : nullptr;
    const engine::Vector2 portraitSize{kPortraitSize, kPortraitSize};
    // At the top the plate would stand on a window's title banner, which is centred: there it
    // goes to the bubble's far end, clear of the title's text.
    if (view.speakerPlate) {
        const bool atTop = placement == Placement::Top;
        engine::RectTransform& plate = engine::RectTransform::Of(*view.speakerPlate);
        plate.PinTo({atTop ? 1.f : 0.f, 1.f}, {atTop ? -kPlateInset : kPlateInset, kPlateLift}, kPlateSize);
        plate.pivot = {atTop ? 1.f : 0.f, 0.f};
    }
    switch (placement) {
    case Placement::Bottom:
        Pin(bubble, {0.5f, 0.f}, {kBubbleOffsetX, kEdgeDistance}, kBubbleSize);
        Pin(portrait, {0.5f, 0.f}, {kPortraitOffsetX, kEdgeDistance}, portraitSize);
        break;
    case Placement::Top:
        Pin(bubble, {0.5f, 1.f}, {kBubbleOffsetX, -(kEdgeDistance + kNameRoom)}, kBubbleSize);
        Pin(portrait, {0.5f, 1.f}, {kPortraitOffsetX, -(kEdgeDistance + kNameRoom)}, portraitSize);
        break;
    case Placement::BottomLeft:
        Pin(bubble, {0.f, 0.f}, {kCornerBubbleX, kCornerDistance}, kBubbleSize);
        Pin(portrait, {0.f, 0.f}, {kCornerDistance, kCornerDistance}, {kCornerPortraitSize, kCornerPortraitSize});
        break;
    }
}

void TutorialSpeechPanel::Show(const MetagameTutorialSpeakerConfig* speaker, Model model) {
    gameObject().SetActive(true);
    Place(model.placement);
    if (view.portrait) {
        view.portrait->sprite = speaker ? speaker->portrait : engine::SpriteRef{};
        view.portrait->gameObject().SetActive(speaker && !speaker->portrait.IsEmpty());
    }
    const std::string name = speaker ? speaker->SpeakerName() : std::string();
    if (view.speakerName) view.speakerName->SetText(name);
    if (view.speakerPlate) view.speakerPlate->SetActive(!name.empty());
    if (!view.dialog) return;
    HeroDialogController::Model dialog;
    dialog.text = std::move(model.text);
    dialog.moreText = std::move(model.moreText);
    dialog.blockInput = model.blockInput;
    dialog.transparentBackground = model.transparentBackground;
    dialog.onClose = std::move(model.onClose);
    dialog.autoContinueDelay = model.autoContinueDelay;
    view.dialog->Show(true, std::move(dialog));
}

void TutorialSpeechPanel::Hide() {
    if (view.dialog) view.dialog->Hide();
    if (view.portrait) view.portrait->gameObject().SetActive(false);
}

bool TutorialSpeechPanel::IsOpen() const { return view.dialog && view.dialog->IsOpen(); }

bool TutorialSpeechPanel::AcceptsTap() const { return view.dialog && view.dialog->AcceptsTap(); }

void TutorialSpeechPanel::Tap() {
    if (view.dialog && view.dialog->view.backgroundButton) view.dialog->view.backgroundButton->Press();
}

} // namespace fern
