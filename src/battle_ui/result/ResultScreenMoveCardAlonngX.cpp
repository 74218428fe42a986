#include "battle_ui/result/ResultScreenMoveCardAlonngX.h"

#include <cmath>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace fern {

FERN_COMPONENT_IMPL(ResultScreenMoveCardAlonngX)

void ResultScreenMoveCardAlonngX::Start() {
    startPosX = engine::RectTransform::Of(gameObject()).anchoredPosition.x;
    // The direction is fixed once: a card never turns round, it stops when close enough.
    direction = targetPosX >= startPosX ? 1.f : -1.f;
}

void ResultScreenMoveCardAlonngX::Update() {
    if (hasArrived) return;
    auto& rect = engine::RectTransform::Of(gameObject());
    if (std::fabs(rect.anchoredPosition.x - targetPosX) <= kArrivalDistance) {
        hasArrived = true;
        Destroy(this);
        return;
    }
    rect.anchoredPosition.x += direction * kSpeed * engine::Time::deltaTime();
}

} // namespace fern
