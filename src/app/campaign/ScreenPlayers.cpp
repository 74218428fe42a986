#include "app/campaign/ScreenPlayers.h"

#include "app/campaign/BotFinger.h"
#include "battle_ui/result/ResultWindowChestsPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"

namespace fern {

namespace {

/// Taps the button named `name` when it can be tapped; logs what was pressed.
bool Press(engine::Scene& scene, BotFinger& finger, const char* name) {
    engine::Button* button = BotFinger::FindButton(scene, name);
    if (!button || !finger.Tap(*button)) return false;
    engine::Log::Info(std::string("Campaign: pressed ") + name);
    return true;
}

/// The opened chest's "tap to continue" hint is showing.
bool IsWaitingForTap(engine::Scene& scene) {
    auto* chests = scene.FindObjectOfType<ResultWindowChestsPanel>();
    return chests && chests->clickToContinuePanel && chests->clickToContinuePanel->ActiveInHierarchy();
}

} // namespace

void StartScreenPlayer::Play(engine::Scene& scene, BotFinger& finger) {
    if (!didPress) didPress = Press(scene, finger, "Start Game Button");
}

void IntroPlayer::Play(engine::Scene& scene, BotFinger& finger) {
    if (!didTouch) {
        didTouch = Press(scene, finger, "First Touch Button");
        return;
    }
    if (!didSkip) didSkip = Press(scene, finger, "Skip Intro Button");
}

bool ResultScreenPlayer::Play(engine::Scene& scene, BotFinger& finger) {
    if (didContinue) return true;
    // The chests come in one by one after the button: a person waits for them before opening.
    if (engine::Button* open = BotFinger::FindButton(scene, "Open Chests Button");
        open && BotFinger::IsReachable(open->gameObject())) {
        if (++framesShown >= kLookFrames && Press(scene, finger, "Open Chests Button")) framesShown = 0;
        return false;
    }
    // The opened chest waits for a tap anywhere before its cards go.
    if (IsWaitingForTap(scene)) {
        finger.TapAt({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
        return false;
    }
    engine::Button* next = BotFinger::FindButton(scene, "Continue Button");
    if (!next || !BotFinger::IsReachable(next->gameObject())) {
        framesShown = 0;
        return false;
    }
    if (++framesShown < kLookFrames) return false;
    didContinue = Press(scene, finger, "Continue Button");
    return didContinue;
}

} // namespace fern
