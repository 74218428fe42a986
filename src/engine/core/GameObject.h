#pragma once
// Game objects: named nodes of a scene's tree that carry a Transform and components.
//
// Usage:
//     GameObject& unit = scene.CreateGameObject("Snappy");
//     unit.tag = "Dino";
//     auto& body = unit.AddComponent<UnitBody>(config);      // Awake + OnEnable now
//     GameObject& shadow = scene.CreateGameObject("Shadow", &unit.transform());
//     Handle<GameObject> keep = unit;                         // empty after destruction
//     Object::Destroy(unit);                                  // at the end of the frame
//
// Objects are created only through a Scene (CreateGameObject, Instantiate) and owned by it or by
// their parent; never delete one by hand, call Object::Destroy.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace fern::engine {

class Scene;

namespace detail {

/// dynamic_cast<T*> for the components of a game object, remembering per complete class
/// whether it is a T. GetComponent is asked every frame by many components, and a failed
/// dynamic_cast walks the class's whole base list comparing type names; whether a class is a T
/// never changes, so the answer is kept per thread in a small table keyed by the class's
/// type_info. Each hash value has four places, so that the dozen classes a look-up meets on
/// the objects of a unit do not keep pushing each other out: with one place per value, which
/// two of them met depended on where the linker put their type_info, and a frequent pair cost a
/// dynamic_cast per component in every frame (a class that finds its four places taken pushes
/// out the oldest and is simply asked again). A hit that is a T is a plain static_cast when T
/// derives from Component (a virtual base would make that cast fail to compile rather than go
/// wrong); casts across to an interface still run dynamic_cast.
template <class T>
T* CastComponent(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        struct Known {
            const std::type_info* type = nullptr;
            bool isT = false;
        };
        constexpr std::size_t kWays = 4;
        static thread_local std::array<std::array<Known, kWays>, 32> known;
        const std::type_info& type = typeid(*component);
        const auto key = reinterpret_cast<std::uintptr_t>(&type);
        auto& places = known[static_cast<std::size_t>((key >> 3) * 0x9E3779B97F4A7C15ull >> 59)];
        const Known* slot = nullptr;
        for (const Known& place : places) {
            if (place.type == &type) {
                slot = &place;
                break;
            }
        }
        if (!slot) {
            T* cast = dynamic_cast<T*>(component);
            for (std::size_t way = kWays - 1; way > 0; --way) places[way] = places[way - 1];
            places[0] = {&type, cast != nullptr};
            return cast;
        }
        if (!slot->isT) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }
}

/// True unless T provably keeps Component's empty Update (resp. LateUpdate): when `&T::Update`
/// names Component's own function. An override anywhere between, an overload set or a member
/// out of reach all count as "overrides", so a doubtful class is still called every frame.
template <class T>
inline constexpr bool kOverridesUpdate =
    !requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
inline constexpr bool kOverridesLateUpdate =
    !requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
/// The same test for the trigger callbacks, one bit each (enter 1, stay 2, exit 4).
template <class T>
inline constexpr std::uint8_t kTriggerCallbacks =
    (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D&)>; } ? 1 : 0) |
    (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D&)>; } ? 2 : 0) |
    (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Collider2D&)>; } ? 4 : 0);

} // namespace detail

/// A scene object: name, tag, active flag, transform, components and children.
/// It is active in the hierarchy when it and all its parents are active and its scene is
/// loaded (activated); only then do its components get callbacks.
class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag;

    bool CompareTag(std::string_view value) const { return tag == value; }

    /// The object's own active flag.
    bool activeSelf() const { return isActiveSelf; }
    /// Whether the object really takes part: active itself, all parents active, scene loaded.
    bool ActiveInHierarchy() const { return isActiveInHierarchy; }
    /// Sets the own flag; components of every object whose ActiveInHierarchy changes get
    /// Awake/OnEnable or OnDisable at once (parents before children).
    void SetActive(bool value);

    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }
    /// Destroys every child (deferred to the end of the frame, like Object::Destroy): a holder
    /// emptied before it shows something new.
    void DestroyChildren();
    Scene& scene() const { return *ownerScene; }

    /// Creates a component of type T from `args` and attaches it. On an object active in the
    /// hierarchy its Awake and OnEnable run before this returns; Start follows in the next
    /// frame's step 3.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Component& base = result;
        base.runsUpdate = detail::kOverridesUpdate<T>;
        base.runsLateUpdate = detail::kOverridesLateUpdate<T>;
        base.SetTriggerCallbacks(detail::kTriggerCallbacks<T>);
        AttachComponent(std::move(component));
        return result;
    }

    /// The first component that is a T (dynamic_cast), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = detail::CastComponent<T>(c.get())) return t;
        return nullptr;
    }
    /// All components that are a T, in the order they were added.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    /// Appends all components that are a T to `out` (no allocation when it has room).
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
    }

    /// The first T on this object or a descendant (depth first, this object first). Objects
    /// not active in the hierarchy are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    /// Appends every T on this object and its descendants, depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy) return;
        GetComponents(out);
        for (const auto& child : children) child->GetComponentsInChildren(out, includeInactive);
    }
    /// The first T on this object or one of its parents, nearest first. Objects not active in
    /// the hierarchy are skipped unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent) {
            if (!includeInactive && !o->isActiveInHierarchy) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    std::size_t componentCount() const { return components.size(); }
    /// Whether a component here may override the trigger callback of bit `callback` (see
    /// Component::MayHearTrigger).
    bool MayHearTrigger(std::uint8_t callback) const {
        for (const auto& c : components)
            if (c->MayHearTrigger(callback)) return true;
        return false;
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    GameObject(Scene& scene, std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    /// Recomputes ActiveInHierarchy and runs the callbacks of everything whose state changed.
    void RefreshActive();
    void MoveToScene(Scene& scene);
    /// Takes this object out of its parent's or scene's list, handing over its ownership.
    std::unique_ptr<GameObject> Detach();
    void CallOnDestroy();
    void RemoveComponent(Component& component);
    void DestroyImmediately() override;

    Scene* ownerScene;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = false;
    bool building = false;    // a template is being built into it: dormant until done
    bool destroying = false;
    // Right before the transform, which reads it on every walk up the chain (world position,
    // change stamps): in one cache line with the start of the transform, not two lines apart
    // (with thousands of units, a pass over their positions no longer stays in cache).
    GameObject* parent = nullptr;
    Transform ownTransform;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}

} // namespace fern::engine
