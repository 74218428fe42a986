#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tasks/RoutineScheduler.h"

namespace fern::engine {

Component::~Component() {
    if (owner) CountHearers(-1);
    // Normally the lifecycle has already taken it off the lists; this covers deletion by an
    // owner that is torn down without callbacks.
    if (Engine* engine = Engine::Current()) {
        if (registrySlot >= 0) engine->Components().Remove(*this);
        if (hasRoutines) engine->Scheduler().StopAll(this);
    }
}

Transform& Component::transform() const { return owner->transform(); }

const std::string& Component::name() const { return owner->name; }

bool Component::IsActiveAndEnabled() const {
    return isEnabled && !destroying && owner && owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    if (value) {
        // On an inactive object only the flag changes, and no callback runs.
        if (owner && owner->ActiveInHierarchy()) Activate();
    } else {
        Deactivate();
    }
}

void Component::Activate() {
    if (destroying) return;
    if (!awoken) {
        // Set before the call, so activation requested from inside Awake does not run Awake again.
        awoken = true;
        GuardedCall(*this, "Awake", [this] { Awake(); });
    }
    // Awake may have disabled the component or deactivated its object.
    if (isEnabled && !enabledState && owner->ActiveInHierarchy() && !destroying) {
        // Set before OnEnable, so a component that disables itself there still gets its OnDisable.
        enabledState = true;
        Engine::Require().Components().Add(*this);
        GuardedCall(*this, "OnEnable", [this] { OnEnable(); });
    } else if (!enabledState && hasRoutines) {
        StopAllRoutines();  // started in Awake, but the component never got enabled
    }
}

void Component::Deactivate() {
    if (!enabledState) return;
    // Cleared first, so a nested Deactivate returns at once and OnDisable runs once per
    // activation.
    enabledState = false;
    Engine::Require().Components().Remove(*this);
    GuardedCall(*this, "OnDisable", [this] { OnDisable(); });
    if (hasRoutines) StopAllRoutines();
}

void Component::DestroyImmediately() {
    // From here on Activate and StartRoutine refuse, so OnDisable and OnDestroy cannot revive the
    // component.
    destroying = true;
    Deactivate();
    if (awoken && !destroyCalled) {
        destroyCalled = true;
        GuardedCall(*this, "OnDestroy", [this] { OnDestroy(); });
    }
    if (hasRoutines) StopAllRoutines();
    owner->RemoveComponent(*this);  // deletes this
}

RoutineHandle Component::StartRoutine(Task task) {
    if (!IsActiveAndEnabled()) {
        Log::Error("Cannot start a routine on '" + name() + "': the component is not active and enabled");
        return {};
    }
    // Set before Start because the routine runs at once and may disable this component; Deactivate
    // must then know there is something to stop.
    hasRoutines = true;
    return Engine::Require().Scheduler().Start(std::move(task), this, name());
}

void Component::StopAllRoutines() {
    if (!hasRoutines) return;
    if (Engine* engine = Engine::Current()) engine->Scheduler().StopAll(this);
}

void Component::LogCallbackException(const Component& component, const char* callback, std::exception_ptr error) {
    std::string what;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    // The owner is null until the component is attached.
    std::string who = component.owner ? component.owner->name : std::string("?");
    Log::Error("Exception in " + std::string(callback) + " of '" + who + "': " + what);
}

} // namespace fern::engine
