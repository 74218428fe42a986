#include "app/AppController.h"

#include "engine/core/Time.h"

namespace fern {

void AppController::Awake() { engine::Time::SetTargetFrameRate(kFrameRate); }

} // namespace fern
