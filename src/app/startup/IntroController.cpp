#include "app/startup/IntroController.h"

#include "battle_ui/ButtonController.h"
#include "common/scenes/SceneNames.h"
#include "common/scenes/LoadingHelper.h"
#include "engine/animation/Animator.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "metagame/MetagameController.h"
#include "metagame/MetagameEvents.h"

namespace fern {

void IntroController::Start() {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    asyncLoadingOperation = scenes.LoadSceneAsync(SceneNames::Ingame, true);
    asyncLoadingOperation->allowSceneActivation = false;
    if (rootConfig) {
        MetagameController::InitLevel(*rootConfig, LevelId(0, 0), {});
        MetagameEvents::IntroLevelStart(LevelId(0, 0));
    }
    engine::Scene* introScene = &gameObject().scene();
    asyncLoadingOperation->completed.Add(
        [introScene](engine::AsyncOperation&) { LoadingHelper::LoadingProcess(introScene, SceneNames::Ingame); });
    isSkipButtonShown = false;
    if (firstTouchButton) firstTouchButton->Init([this] { FirstTouch(); });
    if (skipIntroButton) skipIntroButton->Init([this] { HandleSkipIntroButton(); });
    ShowSkipButton();
}

void IntroController::ShowSkipButton() {
    if (skipIntroButton) skipIntroButton->gameObject().SetActive(isSkipButtonShown);
}

bool IntroController::IsActivationAllowed() const {
    return asyncLoadingOperation && asyncLoadingOperation->allowSceneActivation;
}

bool IntroController::IsIntroFinished() const {
    // With an animation present, playedFor and introLength play no part in the decision.
    if (const engine::Animator* animator = introAnimation.Get())
        return animator->GetCurrentStateInfo(0).IsName("Finished");
    return playedFor >= introLength;
}

void IntroController::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    playedFor += dt;
    if (asyncLoadingOperation && asyncLoadingOperation->isDone() && !wasDoneLogged) {
        engine::Log::Info("Done loading scene");
        wasDoneLogged = true;
    }
    if (asyncLoadingOperation && !asyncLoadingOperation->allowSceneActivation && (IsIntroFinished() || skipIntro))
        asyncLoadingOperation->allowSceneActivation = true;
    if (skipButtonFadeOutTimer > 0.f) {
        skipButtonFadeOutTimer -= dt;
        if (skipButtonFadeOutTimer < 0.f) {
            isSkipButtonShown = false;
            ShowSkipButton();
        }
    }
}

void IntroController::FirstTouch() {
    isSkipButtonShown = true;
    skipButtonFadeOutTimer = kSkipButtonSeconds;
    ShowSkipButton();
}

} // namespace fern
