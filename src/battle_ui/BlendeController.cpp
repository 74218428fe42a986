#include "battle_ui/BlendeController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace fern {

void BlendeController::UpdateModel(const Model& newModel) {
    model = newModel;
    phase = 0.f;
    if (view.frame) view.frame->gameObject().SetActive(model.isShown);
}

void BlendeController::Update() {
    if (!model.isShown || !view.frame) return;
    phase += engine::Time::unscaledDeltaTime();
    view.frame->color.a = 0.65f + 0.35f * std::sin(phase * 5.f);
}

} // namespace fern
