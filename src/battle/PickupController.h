#pragma once
#include <functional>

#include "app/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"
#include "engine/assets/ComponentFields.h"

namespace fern::engine {
class GameObject;
}

namespace fern {

class PickupConfig;

/// Something dropped on the battlefield for the hero to collect.
class PickupController : public IngameEventListenerComponent {
public:
    engine::Ref<PickupConfig> pickupConfig;
    bool wasPickedUp = false;

    FERN_COMPONENT(PickupController, IngameEventListenerComponent)

    /// Marks it as picked up, plays its sound, carries it to `target` and destroys the pickup;
    /// `onComplete` runs when it has arrived.
    void PickupAnimated(engine::GameObject* target, std::function<void()> onComplete);
    void HandleEvent(IngameEvent& ingameEvent) override {}
};

} // namespace fern
