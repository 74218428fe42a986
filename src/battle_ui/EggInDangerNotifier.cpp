#include "battle_ui/EggInDangerNotifier.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace fern {

void EggInDangerNotifier::Show(bool show) {
    if (show && !isShown) pulseTime = 0.f;
    isShown = show;
    if (animation) animation->SetBool("eggTakesDamage", show);
    if (warning) warning->SetActive(show);
    // Each new hit restarts the timer, so the warning lasts as long as the egg is being hit.
    if (show)
        fadeOutTimer.Start();
    else
        fadeOutTimer.Stop();
}

void EggInDangerNotifier::Update() {
    if (fadeOutTimer.IsRunning() && fadeOutTimer.UpdateScaled()) Show(false);
    if (isShown && pulseGroup) {
        pulseTime += engine::Time::unscaledDeltaTime();
        pulseGroup->alpha = 0.55f + 0.45f * std::cos(pulseTime * 7.f);
    }
}

} // namespace fern
