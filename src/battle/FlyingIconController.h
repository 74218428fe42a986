#pragma once
// The icon that carries a collected pickup to its HUD counter: it flies from where the pickup
// lay to the target widget in 0.75 seconds (quadratic ease-in), then the completion callback
// runs and the icon is gone. Under a canvas it flies in canvas space; a target that is not a UI
// widget gets a flight in world space to the target's position.
#include <functional>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace fern::engine {
class GameObject;
}

namespace fern {

class FlyingIconController : public engine::Component {
public:
    static constexpr float kFlightSeconds = 0.75f;

    /// Creates "Flying Icon" showing `sprite` at `startPosition` (world) and flies it to
    /// `target`. Without a target the callback runs at once and nothing is created (nullptr).
    static FlyingIconController* Spawn(const engine::SpriteRef& sprite, engine::Vector3 startPosition,
                                       engine::GameObject* target, std::function<void()> onComplete);

    FERN_COMPONENT(FlyingIconController, engine::Component)

    /// Moves the icon; on arrival calls the callback once and destroys the icon.
    void Update() override;

private:
    void Place(engine::Vector2 point);

    engine::Vector2 from;
    engine::Vector2 to;
    float elapsed = 0.f;
    bool isOnCanvas = false;
    bool hasArrived = false;
    std::function<void()> onComplete;
};

} // namespace fern
