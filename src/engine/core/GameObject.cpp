#include "engine/core/GameObject.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameError.h"
#include "engine/core/Scene.h"

namespace fern::engine {

GameObject::GameObject(Scene& scene_, std::string name_)
    : name(std::move(name_)), ownerScene(&scene_), ownTransform(*this) {}

GameObject::~GameObject() {
    // Children first, then components newest first: no callbacks here (those ran before).
    children.clear();
    while (!components.empty()) components.pop_back();
}

void GameObject::SetActive(bool value) {
    if (isActiveSelf == value) return;
    isActiveSelf = value;
    RefreshActive();
}

void GameObject::RefreshActive() {
    bool now = isActiveSelf && !building && !destroying &&
               (parent ? parent->isActiveInHierarchy : ownerScene->isLoaded());
    // Children depend on this object only through isActiveInHierarchy, so an unchanged value ends
    // the walk. Enabling a child of an inactive parent stops here without callbacks.
    if (now == isActiveInHierarchy) return;
    isActiveInHierarchy = now;
    // Index loops: callbacks may add components or children, or change this object's state.
    if (now) {
        // Stops if a callback deactivates this object, since the nested RefreshActive has already
        // deactivated the components.
        for (std::size_t i = 0; i < components.size() && isActiveInHierarchy; ++i) components[i]->Activate();
    } else {
        for (std::size_t i = 0; i < components.size(); ++i) components[i]->Deactivate();
    }
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->RefreshActive();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.Attach(*this);
    // Stored before Activate, so callbacks find the component in the list.
    components.push_back(std::move(component));
    if (isActiveInHierarchy) c.Activate();
}

void GameObject::RemoveComponent(Component& component) {
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != components.end()) components.erase(it);
}

// Changes only the scene pointers of the subtree; the scenes' root lists are left to the caller.
void GameObject::MoveToScene(Scene& scene) {
    ownerScene = &scene;
    for (auto& child : children) child->MoveToScene(scene);
}

std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = parent ? parent->children : ownerScene->roots;
    // Looked for from the back: what leaves is mostly what came last (shots, effects), and a
    // scene holding a large battle has thousands of roots.
    auto found = std::find_if(list.rbegin(), list.rend(), [&](const auto& o) { return o.get() == this; });
    if (found == list.rend()) throw GameError("Game object '" + name + "' is missing from its parent's list");
    auto it = std::prev(found.base());
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::CallOnDestroy() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        c.destroying = true;
        if (c.awoken && !c.destroyCalled) {
            // Set before the call, so a nested destruction cannot run OnDestroy twice. A component
            // that never awoke gets no OnDestroy.
            c.destroyCalled = true;
            GuardedCall(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
        if (c.hasRoutines) c.StopAllRoutines();
    }
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->CallOnDestroy();
}

void GameObject::DestroyImmediately() {
    // Forces RefreshActive to compute inactive, whatever the parent's state.
    destroying = true;
    RefreshActive();   // OnDisable through the whole subtree, parents first
    CallOnDestroy();   // then OnDestroy, parents first
    std::unique_ptr<GameObject> self = Detach();
    self.reset();      // deletes this, its children and components
}

void GameObject::DestroyChildren() {
    for (std::size_t i = 0; i < ownTransform.childCount(); ++i) Object::Destroy(&ownTransform.GetChild(i).gameObject());
}

} // namespace fern::engine
