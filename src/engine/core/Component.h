#pragma once
#include <array>
#include <cstdint>
// Components: the behaviour of game objects.
//
// Usage:
//     class Spinner : public Component {
//     public:
//         float degreesPerSecond = 90.0f;
//         void Update() override {
//             transform().SetLocalRotation(transform().localRotation() + degreesPerSecond * Time::deltaTime());
//         }
//     };
//     Spinner& s = scene.CreateGameObject("Wheel").AddComponent<Spinner>();
//
// Lifecycle of one component (the frame order is documented in Engine.h):
//   Awake      once, when its game object is first active in the hierarchy (at AddComponent when
//              it already is), whether or not the component is enabled.
//   OnEnable   each time it becomes enabled and active in the hierarchy (right after Awake the
//              first time). OnEnable and OnDisable strictly alternate.
//   Start      once, at step 3 of the first frame that begins while it is enabled, before its
//              first Update. A component added during Update starts in the next frame.
//   Update     every frame at step 3 while enabled and active, after Start.
//   LateUpdate every frame at step 6 while enabled and active, after Start.
//   OnDisable  when disabled or deactivated, and before destruction if it was enabled. Its
//              routines stop right after OnDisable returns.
//   OnDestroy  once, when destroyed at the end of the frame (only if Awake ran).
// Adding and destroying components and objects is safe in every callback: destruction is
// deferred to the end of the frame, and the frame's lists are walked in a way that skips
// components disabled meanwhile and leaves new ones for the next frame.
// An exception escaping a callback is logged as an error and does not stop the frame.
// Take time from Time::deltaTime(), never from the wall clock, so that pausing works.
#include <exception>
#include <string>

#include "engine/core/Object.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

namespace fern::engine {

class Collider2D;
class GameObject;
class Transform;
class ComponentRegistry;

/// Base of every scene component. Derived classes override the callbacks they need; all
/// callbacks have empty defaults. Do not use gameObject() in a constructor (it is attached
/// after construction): use Awake.
class Component : public Object {
public:
    ~Component() override;

    /// Once, when the object is first active in the hierarchy. Sibling components added in the
    /// same template build already exist here.
    virtual void Awake() {}
    /// Each time the component becomes enabled and active in the hierarchy.
    virtual void OnEnable() {}
    /// Once, before the first Update (step 3 of the frame).
    virtual void Start() {}
    /// Every frame while enabled and active (step 3).
    virtual void Update() {}
    /// Every frame after animation (step 6), while enabled and active.
    virtual void LateUpdate() {}
    /// When disabled or deactivated, and before destruction. IsActiveAndEnabled() is already
    /// false here; routines cannot be started.
    virtual void OnDisable() {}
    /// Once, when the component or its object is destroyed (only if Awake ran).
    virtual void OnDestroy() {}

    /// When another trigger collider starts touching one on this object (physics, step 2).
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    /// Every physics step while another trigger collider keeps touching.
    virtual void OnTriggerStay2D(Collider2D& other) {}
    /// When another trigger collider stops touching (also when either is disabled).
    virtual void OnTriggerExit2D(Collider2D& other) {}

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    /// The game object's name.
    const std::string& name() const;

    /// The component's own flag; it is active only when also its object is active in the
    /// hierarchy (IsActiveAndEnabled).
    bool enabled() const { return isEnabled; }
    /// Enables or disables the component, calling OnEnable/OnDisable when that changes whether
    /// it is active and enabled.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    /// Whether the class may override the trigger callback of bit `callback` (enter 1, stay 2,
    /// exit 4): false only when it provably keeps Component's empty one.
    bool MayHearTrigger(std::uint8_t callback) const { return (triggerCallbacks & callback) != 0; }
    /// Whether any component on an object now may (MayHearTrigger): physics leaves out the look-ups of
    /// a callback nobody can hear (in a battle nothing listens for exits, and a shot that hits
    /// ends dozens of contacts at once).
    static bool AnyMayHearTrigger(std::uint8_t callback) {
        for (int bit = 0; bit < 3; ++bit)
            if ((callback >> bit & 1) != 0 && hearers[static_cast<std::size_t>(bit)] > 0) return true;
        return false;
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Starts a routine owned by this component: it runs at once up to its first wait and is
    /// stopped when the component is disabled, deactivated or destroyed. On a component that is
    /// not active and enabled nothing starts, an error is logged and the handle is empty.
    RoutineHandle StartRoutine(Task task);
    /// Stops every routine this component started.
    void StopAllRoutines();

    /// Logs an exception that escaped a callback of `component` (used by GuardedCall).
    static void LogCallbackException(const Component& component, const char* callback, std::exception_ptr error);

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class ComponentRegistry;

    void Attach(GameObject& object) {
        owner = &object;
        CountHearers(+1);  // only components on an object can hear anything (not prototypes)
    }
    /// The object became (or is) active in the hierarchy: Awake once, then OnEnable if enabled.
    void Activate();
    /// No longer active and enabled: OnDisable, then its routines stop.
    void Deactivate();
    void DestroyImmediately() override;

    GameObject* owner = nullptr;
    int registrySlot = -1;    // 0 while the registry holds it, -1 otherwise
    int updateSlot = -1;      // places in the registry's Update and LateUpdate lists
    int lateUpdateSlot = -1;
    int startSlot = -1;       // place in the registry's list of components waiting for Start
    // False when the class is known not to override Update / LateUpdate (set by AddComponent):
    // the registry then never walks it for them.
    bool runsUpdate = true;
    bool runsLateUpdate = true;
    // The trigger callbacks the class may override (bits: enter 1, stay 2, exit 4); physics
    // leaves out the others.
    std::uint8_t triggerCallbacks = 7;
    /// Sets triggerCallbacks, keeping the count of components that may hear each.
    void SetTriggerCallbacks(std::uint8_t bits) {
        if (owner) CountHearers(-1);
        triggerCallbacks = bits;
        if (owner) CountHearers(+1);
    }
    void CountHearers(int by) {
        for (int bit = 0; bit < 3; ++bit)
            if ((triggerCallbacks >> bit & 1) != 0) hearers[static_cast<std::size_t>(bit)] += by;
    }
    static inline std::array<int, 3> hearers{};  // live components per trigger callback bit
    bool isEnabled = true;
    bool awoken = false;
    bool enabledState = false;  // between OnEnable and OnDisable
    bool started = false;
    bool destroying = false;
    bool destroyCalled = false;
    bool hasRoutines = false;
};

/// Calls one callback of a component and logs an exception that escapes it instead of letting
/// it unwind the frame. For engine systems that deliver callbacks (e.g. trigger contacts):
///     GuardedCall(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(other); });
template <class F>
void GuardedCall(Component& component, const char* callback, F&& call) {
    try {
        call();
    } catch (...) {
        Component::LogCallbackException(component, callback, std::current_exception());
    }
}

} // namespace fern::engine

// The component's template helpers need the complete GameObject.
#include "engine/core/GameObject.h"
