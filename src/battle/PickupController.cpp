#include "battle/PickupController.h"

#include "config/AudioConfig.h"
#include "config/PickupConfig.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "services/audio/AudioEvents.h"

namespace fern {

FERN_COMPONENT_IMPL(PickupController)

void PickupController::PickupAnimated(engine::GameObject*, std::function<void()> onComplete) {
    wasPickedUp = true;
    if (pickupConfig && pickupConfig->pickupSound) AudioEventService::PlaySfx(pickupConfig->pickupSound.get());
    if (onComplete) onComplete();
    engine::Object::Destroy(gameObject());
}

} // namespace fern
