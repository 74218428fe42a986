#pragma once
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"


namespace fern {

class ButtonController;
class RootConfig;

/// The intro of "Intro Scene": while it plays, the first battle (level 0-0, no boosters)
/// preloads with its activation held back; when the intro reaches its end, or the player skips
/// it, the hold is lifted and the battle takes over. The first touch shows the skip button for
/// three seconds of unscaled time (every further touch restarts them).
///
/// The intro's end is its animation's layer 0 reaching "Finished"; without an animation it is
/// `introLength` seconds of unscaled time.
class IntroController : public engine::Component {
public:
    static constexpr float kSkipButtonSeconds = 3.f;

    engine::Ref<RootConfig> rootConfig;
    engine::Handle<engine::Animator> introAnimation;
    float introLength = 6.f;
    /// The full-screen button and the skip button (IntroView builds them; either may be
    /// missing).
    ButtonController* firstTouchButton = nullptr;
    ButtonController* skipIntroButton = nullptr;

    void Start() override;
    void Update() override;

    /// The full-screen button.
    void FirstTouch();
    /// The skip button: only lifts the hold, so the battle still waits for its preload.
    void HandleSkipIntroButton() { skipIntro = true; }

    bool IsSkipButtonShown() const { return isSkipButtonShown; }
    bool IsActivationAllowed() const;

private:
    bool IsIntroFinished() const;
    void ShowSkipButton();

    std::shared_ptr<engine::AsyncOperation> asyncLoadingOperation;
    bool skipIntro = false;
    bool isSkipButtonShown = false;
    bool wasDoneLogged = false;
    float skipButtonFadeOutTimer = 0.f;
    float playedFor = 0.f;
};

} // namespace fern
