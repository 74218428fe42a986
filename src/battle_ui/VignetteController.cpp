/*
 * Flashes a screen image on a damage event and fades it out.
 */
#include "battle_ui/VignetteController.h"

#include <algorithm>

#include "battle/IngameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace fern {

void VignetteController::HandleEvent(IngameEvent& ingameEvent) {
    if (dynamic_cast<DamageVignetteEvent*>(&ingameEvent)) Flash();
}

void VignetteController::Flash() {
    alpha = peakAlpha;
    Apply();
}

void VignetteController::Update() {
    if (alpha <= 0.f) return;
    // Linear in real time: with peak 0.85 and 0.6 s, 0.3 s takes off 0.425. A fade time of 0 ends
    // the flash at the next Update.
    alpha = fadeSeconds > 0.f ? std::max(0.f, alpha - peakAlpha * engine::Time::unscaledDeltaTime() / fadeSeconds) : 0.f;
    Apply();
}

void VignetteController::Apply() {
    if (!image) return;
    image->color.a = alpha;
    image->gameObject().SetActive(alpha > 0.f);
}

} // namespace fern
