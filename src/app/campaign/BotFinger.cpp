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
    if (steps.empty()) return false;
    const Step step = steps.front();
    steps.erase(steps.begin());
    engine::Input::QueuePointer(step.isUp ? engine::PointerAction::Up : engine::PointerAction::Move, step.at);
    return true;
}

void BotFinger::TapAt(engine::Vector2 screenPoint) {
    engine::Input::QueuePointer(engine::PointerAction::Move, screenPoint);
    engine::Input::QueuePointer(engine::PointerAction::Down, screenPoint);
    steps = {{true, screenPoint}};
}

void BotFinger::Swipe(engine::Vector2 from, engine::Vector2 to) {
    constexpr int kMoves = 8;
    engine::Input::QueuePointer(engine::PointerAction::Move, from);
    engine::Input::QueuePointer(engine::PointerAction::Down, from);
    steps.clear();
    for (int i = 1; i <= kMoves; ++i)
        steps.push_back({false, from + (to - from) * (static_cast<float>(i) / static_cast<float>(kMoves))});
    steps.push_back({true, to});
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
    if (IsBusy() || !button.IsInteractable() || !IsReachable(button.gameObject())) return false;
    TapAt(engine::UiPointer::ScreenPoint(engine::RectTransform::Of(button.gameObject())));
    return true;
}

namespace {

bool IsUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

} // namespace

engine::Button* BotFinger::FindButton(engine::Scene& scene, const std::string& name, const engine::GameObject* within) {
    std::vector<engine::Button*> buttons;
    scene.FindObjectsOfType(buttons);
    for (engine::Button* button : buttons)
        if (button->gameObject().name == name && button->gameObject().ActiveInHierarchy() && button->IsInteractable() &&
            (!within || IsUnder(button->gameObject(), *within)))
            return button;
    return nullptr;
}

} // namespace fern
