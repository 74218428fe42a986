#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <cmath>

#include "engine/core/GameError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace fern::engine {

namespace {
EventSystem* current = nullptr;
// Inside EventSystem, Input names the step-1 hook.
using PointerInput = Input;
} // namespace

EventSystem::EventSystem() {
    // Thrown before the assignment, so the existing system stays registered; the destructor does
    // not run for an object whose constructor threw.
    if (current) throw GameError("An event system already exists; only one may exist at a time");
    current = this;
}

EventSystem::~EventSystem() {
    if (current == this) current = nullptr;
}

EventSystem* EventSystem::Current() { return current; }

bool EventSystem::IsPointerOverUI() { return current && current->data.pointerCurrentRaycast.Get() != nullptr; }

bool EventSystem::IsPressOverUI() { return current && current->data.isPressed && current->pressOverUI; }

GameObject* EventSystem::ParentOf(const GameObject& object) {
    Transform* p = object.transform().parent();
    return p ? &p->gameObject() : nullptr;
}

// Appends hits with the topmost first, by going backwards through layers, nodes and graphics,
// which are all stored in drawing order.
void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<UiRaycastResult>& out) {
    std::vector<Canvas*> layers = Canvas::SortedLayers();
    std::vector<Graphic*> graphics;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        nodes.clear();
        CanvasWalker::Collect(**layer, nodes);
        Vector2 canvasPoint = (*layer)->ScreenToCanvas(screenPoint);
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
            if (!node->group.blocksRaycasts) continue;
            // The clip is in canvas units, so it is tested before the point is converted to the
            // object's space.
            if (node->clipped && !node->clip.Contains(canvasPoint)) continue;
            graphics.clear();
            node->object->GetComponents(graphics);
            if (graphics.empty()) continue;
            Affine2 toLocal;
            // A transform that flattens the object, such as a zero scale, has no inverse, so the
            // object cannot be hit.
            if (!UiMath::Invert(node->toCanvas, toLocal)) continue;
            Vector2 local = toLocal.Apply(canvasPoint);
            for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
                if (!(*g)->raycastTarget || !(*g)->IsActiveAndEnabled()) continue;
                if (!(*g)->HitTest(local, node->localRect)) continue;
                out.push_back({node->object, *g, *layer});
                break;  // one result per object
            }
        }
    }
}

UiRaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    std::vector<UiRaycastResult> hits;
    RaycastAll(screenPoint, hits);
    return hits.empty() ? UiRaycastResult{} : hits.front();
}

void EventSystem::Input() {
    UiLayout::UpdateAll();

    Vector2 position = PointerInput::mousePosition();
    data.delta = hasPosition ? position - data.position : Vector2{};
    data.position = position;
    hasPosition = true;
    data.scrollDelta = PointerInput::mouseScrollDelta();

    GameObject* hit = Raycast(position).gameObject;
    data.pointerCurrentRaycast = hit;

    bool pressed = PointerInput::GetMouseButtonDown(0);
    bool released = PointerInput::GetMouseButtonUp(0);

    UpdateHover(hit);
    if (pressed) Press(hit);
    if (data.isPressed && !released) Drag();
    if (released && data.isPressed) Release(data.pointerCurrentRaycast.Get());
    if (data.scrollDelta != Vector2{}) Scroll(data.pointerCurrentRaycast.Get());
    Keyboard();
}

void EventSystem::Keyboard() {
    using engine::Input;
    if (Input::GetKeyDown(KeyCode::Tab))
        MoveFocus(Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ? -1 : 1);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) SubmitFocused();
}

std::vector<GameObject*> EventSystem::FocusableObjects() {
    struct Candidate {
        GameObject* object;
        Vector2 center;
    };
    std::vector<Candidate> candidates;
    for (Selectable* selectable : SceneManager::Instance().FindObjectsOfType<Selectable>()) {
        if (!selectable->IsActiveAndEnabled() || !selectable->IsInteractable()) continue;
        GameObject& object = selectable->gameObject();
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect) continue;
        const ScreenRect bounds = rect->ScreenBounds();
        if (bounds.IsEmpty()) continue;
        // Reachable: a tap on its middle would click it (nothing covers it).
        if (FindHandler<IPointerClickHandler>(Raycast(bounds.center()).gameObject) != &object) continue;
        candidates.push_back({&object, bounds.center()});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // Rows a few pixels apart still read as one row.
        if (std::abs(a.center.y - b.center.y) > 8.f) return a.center.y < b.center.y;
        return a.center.x < b.center.x;
    });
    std::vector<GameObject*> objects;
    for (const Candidate& c : candidates) objects.push_back(c.object);
    return objects;
}

void EventSystem::Focus(GameObject* object) {
    if (GameObject* old = focused.Get())
        if (auto* selectable = old->GetComponent<Selectable>()) selectable->SetFocused(false);
    focused = object;
    if (object)
        if (auto* selectable = object->GetComponent<Selectable>()) selectable->SetFocused(true);
}

void EventSystem::MoveFocus(int direction) {
    std::vector<GameObject*> objects = FocusableObjects();
    if (objects.empty()) {
        Focus(nullptr);
        return;
    }
    auto at = std::find(objects.begin(), objects.end(), focused.Get());
    const int count = static_cast<int>(objects.size());
    int index = at == objects.end() ? (direction > 0 ? 0 : count - 1)
                                    : ((static_cast<int>(at - objects.begin()) + direction) % count + count) % count;
    Focus(objects[static_cast<std::size_t>(index)]);
}

bool EventSystem::SubmitFocused() {
    GameObject* object = focused.Get();
    if (!object) return false;
    std::vector<GameObject*> objects = FocusableObjects();
    if (std::find(objects.begin(), objects.end(), object) == objects.end()) {
        // It went away or is covered now: the next Tab starts afresh.
        Focus(nullptr);
        return false;
    }
    PointerEventData submit = data;
    submit.pointerPress = object;
    return Execute<IPointerClickHandler>(object, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(submit); });
}

// Compares the chain from the hit object up to its root with the previous one. Moving between two
// children of a panel sends exit to the first and enter to the second, while the panel, present in
// both chains, hears nothing.
void EventSystem::UpdateHover(GameObject* hit) {
    std::vector<Handle<GameObject>> now;
    for (GameObject* o = hit; o; o = ParentOf(*o)) now.emplace_back(o);
    auto contains = [](const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& h) {
        return std::find(list.begin(), list.end(), h) != list.end();
    };
    std::vector<Handle<GameObject>> before = std::move(hovered);
    // Stored before any handler runs, and the loops use local copies, so the deliveries work on
    // fixed lists.
    hovered = now;
    // Left: innermost first. Entered: outermost first.
    for (const Handle<GameObject>& h : before)
        if (!contains(now, h))
            Execute<IPointerExitHandler>(h.Get(), "OnPointerExit", [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!contains(before, *it))
            Execute<IPointerEnterHandler>(it->Get(), "OnPointerEnter",
                                          [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    data.pointerEnter = hit;
}

void EventSystem::Press(GameObject* hit) {
    data.isPressed = true;
    data.pressPosition = data.position;
    data.dragging = false;
    data.eligibleForClick = true;
    // Fixed for the whole press: it stays true when the pointer later leaves the UI.
    pressOverUI = hit != nullptr;

    GameObject* down = ExecuteHierarchy<IPointerDownHandler>(hit, "OnPointerDown",
                                                             [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // Without a down handler the click handler stands in as the pressed object, so it still gets
    // OnPointerUp. The click target is kept apart because the two can be different objects.
    data.pointerPress = down ? down : click;
    clickTarget = click;

    float now = Time::unscaledTime();
    // clickTime is set on release, so the gap runs from the last click to this press. A second
    // press in time makes the count 2; a release that makes no click resets it to 0, and the next
    // press starts at 1.
    if (click && data.clickCount > 0 && now - data.clickTime < multiClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;

    GameObject* drag = FindHandler<IDragHandler>(hit);
    data.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(drag, "OnInitializePotentialDrag",
                                                 [&](IInitializePotentialDragHandler& h) {
                                                     h.OnInitializePotentialDrag(data);
                                                 });
}

void EventSystem::Drag() {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        // Measured from the press position, not from the last frame, so slow movement adds up: an
        // offset of (3, 4) counts as 5.
        if ((data.position - data.pressPosition).Magnitude() < dragThreshold) return;
        data.dragging = true;
        // Once a drag has begun, letting go no longer clicks, even back over the same object.
        data.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The press goes to the drag now: the pressed object hears that the press is over.
        GameObject* press = data.pointerPress.Get();
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that Release does not send OnPointerUp a second time.
            data.pointerPress = nullptr;
        }
        // Looked up again because OnBeginDrag or OnPointerUp may have destroyed the dragged
        // object.
        drag = data.pointerDrag.Get();
        if (!drag) return;
        Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
        return;
    }
    if (data.delta != Vector2{}) Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(GameObject* hit) {
    // Cleared before the handlers run, so IsPressOverUI already answers false inside them.
    data.isPressed = false;
    if (GameObject* press = data.pointerPress.Get())
        Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

    GameObject* click = clickTarget.Get();
    // Compares handlers, not hit objects: pressing a button's label and releasing on its icon both
    // lead up to the button and count as a click.
    if (data.eligibleForClick && click && FindHandler<IPointerClickHandler>(hit) == click) {
        data.clickTime = Time::unscaledTime();
        Execute<IPointerClickHandler>(click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else {
        data.clickCount = 0;
    }

    if (data.dragging) {
        // The drop is delivered before the drag ends, while pointerDrag still names the dragged
        // object for the receiver.
        ExecuteHierarchy<IDropHandler>(hit, "OnDrop", [&](IDropHandler& h) { h.OnDrop(data); });
        if (GameObject* drag = data.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Forgets the targets last, since the deliveries above still pass this data to their handlers.
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    clickTarget = nullptr;
    pressOverUI = false;
}

void EventSystem::Scroll(GameObject* hit) {
    ExecuteHierarchy<IScrollHandler>(hit, "OnScroll", [&](IScrollHandler& h) { h.OnScroll(data); });
}

} // namespace fern::engine
