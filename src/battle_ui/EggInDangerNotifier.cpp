#include "battle_ui/EggInDangerNotifier.h"

#include "engine/animation/Animator.h"

namespace fern {

void EggInDangerNotifier::Show(bool show) {
    isShown = show;
    if (animation) animation->SetBool("eggTakesDamage", show);
    // Each new hit restarts the timer, so the warning lasts as long as the egg is being hit.
    if (show)
        fadeOutTimer.Start();
    else
        fadeOutTimer.Stop();
}

void EggInDangerNotifier::Update() {
    if (fadeOutTimer.IsRunning() && fadeOutTimer.UpdateScaled()) Show(false);
}

} // namespace fern
