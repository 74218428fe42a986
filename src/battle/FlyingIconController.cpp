/*
 * Builds an icon that flies to a target and runs a callback when it lands. Spawn chooses the
 * space: under the target's canvas it creates a UI image and converts both ends to canvas
 * coordinates, otherwise it creates a sprite that moves in world space. Place writes a position in
 * the chosen space, and Update advances the flight until arrival, then runs the callback and
 * destroys the icon's object.
 */
#include "battle/FlyingIconController.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace fern {

FERN_COMPONENT_IMPL(FlyingIconController)

FlyingIconController* FlyingIconController::Spawn(const engine::SpriteRef& sprite, engine::Vector3 startPosition,
                                                  engine::GameObject* target, std::function<void()> onComplete) {
    if (!target) {
        if (onComplete) onComplete();
        return nullptr;
    }
    engine::Scene& scene = target->scene();
    auto* targetRect = target->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = targetRect ? targetRect->canvas() : nullptr;
    engine::GameObject& icon = scene.CreateGameObject("Flying Icon", canvas ? &canvas->transform() : nullptr);
    auto& flying = icon.AddComponent<FlyingIconController>();
    flying.onComplete = std::move(onComplete);
    if (canvas) {
        flying.isOnCanvas = true;
        auto& rect = engine::RectTransform::Of(icon);
        // Anchored at the canvas's bottom-left corner, the anchored position is the canvas point.
        rect.anchorMin = rect.anchorMax = {0.f, 0.f};
        rect.sizeDelta = targetRect->size();
        icon.transform().SetLocalScale(target->transform().localScale());
        icon.AddComponent<engine::Image>().sprite = sprite;
        engine::Vector2 screen{0.f, 0.f};
        // Without a main camera the flight starts from screen point (0, 0).
        if (engine::Camera* camera = engine::Camera::main()) {
            engine::Vector3 point = camera->WorldToScreenPoint(startPosition);
            screen = {point.x, point.y};
        }
        flying.from = canvas->ScreenToCanvas(screen);
        // The end point is read once, so the icon heads for where the target was at this moment
        // even if the target moves later.
        flying.to = targetRect->LocalToCanvas().Apply({0.f, 0.f});
    } else {
        icon.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        flying.from = startPosition.xy();
        flying.to = target->transform().position().xy();
    }
    flying.Place(flying.from);
    return &flying;
}

void FlyingIconController::Place(engine::Vector2 point) {
    if (isOnCanvas)
        engine::RectTransform::Of(gameObject()).anchoredPosition = point;
    else
        transform().SetPosition({point.x, point.y, transform().position().z});
}

void FlyingIconController::Update() {
    if (hasArrived) return;
    elapsed += engine::Time::deltaTime();
    const float t = std::min(elapsed / kFlightSeconds, 1.f);
    // Squaring the time gives the ease-in: after 0.375 seconds t is 0.5 and the icon has covered a
    // quarter of the way.
    Place(from + (to - from) * (t * t));
    if (t < 1.f) return;
    hasArrived = true;
    // hasArrived is already set here, so an Update that still comes after this one does nothing
    // and the callback does not run again.
    if (auto callback = std::move(onComplete)) callback();
    engine::Object::Destroy(&gameObject());
}

} // namespace fern
