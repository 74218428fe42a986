#include "app/campaign/BotFinger.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

namespace fern {

bool BotFinger::Update() {
    if (!isDown) return false;
    engine::Input::QueuePointer(engine::PointerAction::Up, at);
    isDown = false;
    return true;
}

void BotFinger::TapAt(engine::Vector2 screenPoint) {
    at = screenPoint;
    engine::Input::QueuePointer(engine::PointerAction::Move, at);
    engine::Input::QueuePointer(engine::PointerAction::Down, at);
    isDown = true;
}

bool BotFinger::IsReachable(engine::GameObject& object) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || !object.ActiveInHierarchy()) return false;
    const engine::Vector2 point = engine::UiPointer::ScreenPoint(engine::RectTransform::Of(object));
    engine::UiRaycastResult hit = events->Raycast(point);
    // The tap goes to the first click handler from the hit up through its parents.
    return hit.gameObject && engine::EventSystem::FindHandler<engine::IPointerClickHandler>(hit.gameObject) == &object;
}

bool BotFinger::Tap(engine::Button& button) {
    if (isDown || !button.IsInteractable() || !IsReachable(button.gameObject())) return false;
    TapAt(engine::UiPointer::ScreenPoint(engine::RectTransform::Of(button.gameObject())));
    return true;
}

engine::Button* BotFinger::FindButton(engine::Scene& scene, const std::string& name) {
    std::vector<engine::Button*> buttons;
    scene.FindObjectsOfType(buttons);
    for (engine::Button* button : buttons)
        if (button->gameObject().name == name && button->gameObject().ActiveInHierarchy() && button->IsInteractable())
            return button;
    return nullptr;
}

} // namespace fern
