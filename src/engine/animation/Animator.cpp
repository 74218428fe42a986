#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/AnimatableSprite.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(Animator)

namespace {

/// A step spanning more passes of a looping clip than this (a huge delta time) fires the
/// events of the last passes only.
constexpr double kMaxEventPasses = 8.0;

using Property = AnimationCurve::Property;

/// Writes a transform property of a part; false for the properties that go to its sprite
/// renderer instead. Inline: it runs for every slot of every animator each frame.
inline bool WriteTransformValue(Transform& t, Property property, float value) {
    switch (property) {
    case Property::PositionX: { Vector3 p = t.localPosition(); p.x = value; t.SetLocalPosition(p); return true; }
    case Property::PositionY: { Vector3 p = t.localPosition(); p.y = value; t.SetLocalPosition(p); return true; }
    case Property::Rotation: t.SetLocalRotation(value); return true;
    case Property::ScaleX: { Vector3 p = t.localScale(); p.x = value; t.SetLocalScale(p); return true; }
    case Property::ScaleY: { Vector3 p = t.localScale(); p.y = value; t.SetLocalScale(p); return true; }
    case Property::Sprite:
    case Property::Alpha: return false;
    }
    return false;
}


double ClipLength(const AnimatorState& state) {
    // A state without clip runs through a nominal second, so exit times and normalized time
    // still mean something.
    return state.motion ? static_cast<double>(state.motion->length) : 1.0;
}

float ClipTime(const AnimatorState& state, double normalizedTime) {
    if (!state.motion) return 0.f;
    double n = normalizedTime;
    if (state.motion->loop)
        n -= std::floor(n);
    else
        n = std::clamp(n, 0.0, 1.0);
    return static_cast<float>(n * state.motion->length);
}

// A transition without duration counts as finished, which also avoids dividing by zero.
float Blend(float elapsed, float duration) { return duration > 0.f ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f; }

} // namespace

Animator::Animator() = default;

Animator::~Animator() {
    // No part may keep naming an animator that is gone; the pose it waits for stays on it.
    SettlePose();
    if (animatorSlot >= 0) AnimationSystem::Remove(*this);
}

// ---- binding ----

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    if (busy) throw GameError("Animator.SetController cannot be called from inside the animator's own step");
    SettlePose();
    if (ctrl) {
        busy = true;
        for (int l = 0; l < layerCount(); ++l) ExitEnteredStates(l);
        busy = false;
        if (bound) RestoreRestPose();
    }
    ctrl = std::move(value);
    behaviours.clear();
    targets.clear();
    slots.clear();
    layers.clear();
    params.clear();
    pose.clear();
    bound = false;
    rebindRequested = false;
    if (!ctrl) return;
    behaviours.reserve(static_cast<std::size_t>(ctrl->behaviourCount()));
    for (const auto& layer : ctrl->layers)
        for (const auto& state : layer.states)
            for (const auto& prototype : state.behaviours) behaviours.push_back(prototype->Clone());
    ResetRuntime();
    if (awake) BindTargets();
}

void Animator::Awake() {
    awake = true;
    // A controller set from code before Awake wins over the authored path, which is then not
    // loaded.
    if (!ctrl && !controller.IsEmpty()) {
        auto loaded = AnimatorControllerLibrary::Shared().Load(controller.path);
        if (!loaded) {
            Log::Error("Animator on '" + name() + "': animator '" + controller.path + "' cannot be loaded");
            return;
        }
        SetController(std::move(loaded));
    } else if (ctrl && !bound) {
        BindTargets();
    }
}

void Animator::OnEnable() { AnimationSystem::Add(*this); }

void Animator::OnDisable() {
    SettlePose();
    AnimationSystem::Remove(*this);
}

// Puts parameters and layers back to the controller's defaults, dropping values set by code and
// running transitions. States are not exited here, so callers must do that first to keep enter and
// exit calls paired.
void Animator::ResetRuntime() {
    params.assign(ctrl->parameters.size(), {});
    for (std::size_t i = 0; i < params.size(); ++i) {
        const auto& p = ctrl->parameters[i];
        // Only a Bool takes its default; a trigger shares the same field and starts unset.
        params[i].b = p.type == AnimatorParameter::Type::Bool && p.defaultBool;
        params[i].f = p.defaultFloat;
        params[i].i = p.defaultInt;
    }
    layers.assign(ctrl->layers.size(), {});
    for (std::size_t l = 0; l < layers.size(); ++l) {
        layers[l].current = ctrl->layers[l].defaultStateIndex;
        // The base layer is always at full weight, whatever the controller says.
        layers[l].weight = l == 0 ? 1.f : ctrl->layers[l].weight;
    }
}

void Animator::BindTargets() {
    SettlePose();
    const auto& paths = ctrl->curveTargets();
    targets.assign(paths.size(), {});
    slots.assign(ctrl->curveSlots().size(), {});
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Transform* part = paths[i].empty() ? &transform() : transform().Find(paths[i]);
        if (!part) {
            ctrl->WarnOnce("part:" + paths[i], "Animator on '" + name() + "': no part '" + paths[i] +
                                                   "' for the curves of " + ctrl->displayPath());
            continue;
        }
        targets[i].object = &part->gameObject();
        if (auto* sprite = part->gameObject().GetComponent<AnimatableSprite>()) {
            targets[i].sprite = sprite;
            targets[i].spriteOwner = dynamic_cast<Component*>(sprite);
        }
    }
    // The values the parts have before any clip touches them; a slot that no playing state
    // animates goes back to its rest value (a state only owns the properties it animates).
    for (std::size_t s = 0; s < slots.size(); ++s) {
        const auto& slot = ctrl->curveSlots()[s];
        const BoundTarget& target = targets[static_cast<std::size_t>(slot.target)];
        GameObject* object = target.object.Get();
        if (!object) continue;
        const Transform& t = object->transform();
        SlotRuntime& rt = slots[s];
        switch (slot.property) {
        case Property::PositionX: rt.rest = t.localPosition().x; break;
        case Property::PositionY: rt.rest = t.localPosition().y; break;
        case Property::Rotation: rt.rest = t.localRotation(); break;
        case Property::ScaleX: rt.rest = t.localScale().x; break;
        case Property::ScaleY: rt.rest = t.localScale().y; break;
        case Property::Sprite:
            if (target.sprite) rt.restSprite = target.sprite->GetAnimatedSprite();
            break;
        case Property::Alpha:
            rt.rest = target.sprite ? target.sprite->GetAnimatedAlpha() : 1.f;
            rt.lastAlpha = rt.rest;
            break;
        }
        if (slot.property == Property::Sprite) rt.lastSprite = &rt.restSprite;
    }
    renderersAtRest = true;
    bound = true;
}

void Animator::RestoreRestPose() {
    SettlePose();
    for (std::size_t s = 0; s < slots.size(); ++s) {
        slots[s].lastSprite = nullptr;
        slots[s].lastAlpha = std::numeric_limits<float>::quiet_NaN();
        WriteSlot(s, slots[s].rest, &slots[s].restSprite);
    }
    renderersAtRest = true;
}

void Animator::Rebind() {
    if (busy) {
        rebindRequested = true;
        return;
    }
    if (!ctrl) return;
    SettlePose();
    // Every entered state is exited, so that behaviours that subscribe to something on enter
    // and unsubscribe on exit stay balanced.
    busy = true;
    for (int l = 0; l < layerCount(); ++l) ExitEnteredStates(l);
    busy = false;
    if (bound) RestoreRestPose();
    ResetRuntime();
    bound = false;
    if (awake) BindTargets();
}

// ---- parameters ----

int Animator::ParameterFor(std::string_view name, bool wantBool, bool wantFloat, bool wantInt, bool wantTrigger,
                           const char* kind) const {
    // Finds the parameter's index and checks its type against the kinds the caller accepts. It
    // returns -1 when there is no controller, no such name or no fitting type, so setters then do
    // nothing and getters return false or zero.
    if (!ctrl) return -1;
    int index = ctrl->FindParameter(name);
    if (index < 0) {
        ctrl->WarnOnce("parameter:" + std::string(name), "Animator parameter '" + std::string(name) +
                                                             "' does not exist in " + ctrl->displayPath());
        return -1;
    }
    using T = AnimatorParameter::Type;
    T type = ctrl->parameters[static_cast<std::size_t>(index)].type;
    bool fits = (type == T::Bool && wantBool) || (type == T::Float && wantFloat) || (type == T::Int && wantInt) ||
                (type == T::Trigger && wantTrigger);
    if (!fits) {
        ctrl->WarnOnce("parameter:" + std::string(name), "Animator parameter '" + std::string(name) + "' of " +
                                                             ctrl->displayPath() + " is not a " + kind);
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterFor(name, true, false, false, false, "Bool"); i >= 0) params[static_cast<std::size_t>(i)].b = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterFor(name, false, true, false, false, "Float"); i >= 0) params[static_cast<std::size_t>(i)].f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterFor(name, false, false, true, false, "Int"); i >= 0) params[static_cast<std::size_t>(i)].i = value;
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger is stored as a bool that stays set until a transition testing it starts or
    // ResetTrigger clears it. Set while nothing tests it, it can still fire a transition many
    // steps later.
    if (int i = ParameterFor(name, false, false, false, true, "Trigger"); i >= 0) params[static_cast<std::size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterFor(name, false, false, false, true, "Trigger"); i >= 0) params[static_cast<std::size_t>(i)].b = false;
}

bool Animator::GetBool(std::string_view name) const {
    // Accepts triggers as well, unlike SetBool, so code can see whether a trigger is still waiting
    // to be used.
    int i = ParameterFor(name, true, false, false, true, "Bool");
    return i >= 0 && params[static_cast<std::size_t>(i)].b;
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterFor(name, false, true, false, false, "Float");
    return i >= 0 ? params[static_cast<std::size_t>(i)].f : 0.f;
}

int Animator::GetInteger(std::string_view name) const {
    int i = ParameterFor(name, false, false, true, false, "Int");
    return i >= 0 ? params[static_cast<std::size_t>(i)].i : 0;
}

bool Animator::HasParameter(std::string_view name) const { return ctrl && ctrl->FindParameter(name) >= 0; }

// ---- state queries ----

const AnimatorState& Animator::StateAt(int layer, int state) const {
    return ctrl->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

// The authored speed times the float parameter the state names, if it names one. The parameter is
// read afresh on each call, so a change takes effect in the next step. A negative result plays the
// state backward.
float Animator::EffectiveStateSpeed(const AnimatorState& state) const {
    float multiplier = state.speedParameterIndex >= 0 ? params[static_cast<std::size_t>(state.speedParameterIndex)].f : 1.f;
    return state.speed * multiplier;
}

// How long one pass lasts at the present speed: a 2 s clip at speed 0.5 or -0.5 takes 4 s. At
// speed 0 the pass never ends and the length is infinite, which StartTransition has to allow for.
// The animator's own speed is left out.
float Animator::StateLengthSeconds(const AnimatorState& state) const {
    float s = std::fabs(EffectiveStateSpeed(state));
    return s > 0.f ? static_cast<float>(ClipLength(state)) / s : std::numeric_limits<float>::infinity();
}

// Normalized time gained per second: 0.5 for a 2 s clip at speed 1, and -0.5 at speed -1.
double Animator::Rate(const AnimatorState& state) const {
    return static_cast<double>(EffectiveStateSpeed(state)) / ClipLength(state);
}

AnimatorStateInfo Animator::MakeInfo(int layer, int state, double normalizedTime) const {
    const AnimatorState& s = StateAt(layer, state);
    AnimatorStateInfo info;
    info.name = s.name;
    info.tag = s.tag;
    info.normalizedTime = static_cast<float>(normalizedTime);
    info.length = StateLengthSeconds(s);
    info.speed = EffectiveStateSpeed(s);
    info.speedMultiplier = s.speedParameterIndex >= 0 ? params[static_cast<std::size_t>(s.speedParameterIndex)].f : 1.f;
    info.loop = s.motion && s.motion->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    return MakeInfo(layer, L.current, L.currentTime);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    // next is negative except while a transition runs, so callers get an empty info then.
    if (L.next < 0) return {};
    return MakeInfo(layer, L.next, L.nextTime);
}

AnimatorTransitionInfo Animator::GetTransitionInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    if (!L.transition) return {};
    return {L.transition->name, Blend(L.transitionElapsed, L.transitionDuration), L.transitionDuration};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers[static_cast<std::size_t>(layer)].transition != nullptr;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return ctrl && layer >= 0 && layer < layerCount() &&
           ctrl->layers[static_cast<std::size_t>(layer)].FindState(stateName) >= 0;
}

const AnimationClip* Animator::GetCurrentClip(int layer) const {
    if (layer < 0 || layer >= layerCount()) return nullptr;
    // Null for a state without a clip as well as for a layer that does not exist.
    return StateAt(layer, layers[static_cast<std::size_t>(layer)].current).motion;
}

const AnimationClip* Animator::GetNextClip(int layer) const {
    if (layer < 0 || layer >= layerCount()) return nullptr;
    int next = layers[static_cast<std::size_t>(layer)].next;
    return next >= 0 ? StateAt(layer, next).motion : nullptr;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!ctrl) return -1;
    for (std::size_t l = 0; l < ctrl->layers.size(); ++l)
        if (ctrl->layers[l].name == layerName) return static_cast<int>(l);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.f;
    return layers[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Refuses layer 0 along with bad indices, which keeps the base layer at full weight.
    if (layer <= 0 || layer >= layerCount()) return;
    layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!ctrl) return;
    if (layer < 0 || layer >= layerCount()) {
        Log::Warning("Animator.Play: no layer " + std::to_string(layer) + " in " + ctrl->displayPath());
        return;
    }
    int state = ctrl->layers[static_cast<std::size_t>(layer)].FindState(stateName);
    if (state < 0) {
        Log::Warning("Animator.Play: no state '" + std::string(stateName) + "' on layer " + std::to_string(layer) +
                     " of " + ctrl->displayPath());
        return;
    }
    LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    // Only notes the request; the layer switches at the start of its next step. That makes Play
    // usable from callbacks, and of several calls before that step the last one wins.
    L.pendingPlay = state;
    L.pendingPlayTime = std::isfinite(normalizedTime) ? normalizedTime : 0.f;
}

// ---- stepping ----

void Animator::Update(float deltaTime) {
    if (!ctrl) return;
    if (busy) {
        Log::Error("Animator.Update cannot be called from inside the animator's own step ('" + name() + "')");
        return;
    }
    busy = true;
    float dt = deltaTime * speed;
    if (!std::isfinite(dt)) dt = 0.f;
    for (int l = 0; l < layerCount(); ++l) StepLayer(l, dt);
    if (bound) {
        TakePose();
        ApplyRendererPose();
        DeferTransformPose();
    }
    busy = false;
    if (rebindRequested) {
        rebindRequested = false;
        Rebind();
    }
}

void Animator::CallBehaviours(Callback which, int layer, int state, bool asNext) {
    const AnimatorState& s = StateAt(layer, state);
    if (s.behaviours.empty()) return;
    const LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    // One snapshot serves all behaviours of the state. If the first one changes the speed
    // parameter, the others still see the old speed in info.
    AnimatorStateInfo info = MakeInfo(layer, state, asNext ? L.nextTime : L.currentTime);
    for (std::size_t i = 0; i < s.behaviours.size(); ++i) {
        StateMachineBehaviour& b = *behaviours[static_cast<std::size_t>(s.behaviourBegin) + i];
        switch (which) {
        case Callback::Enter: GuardedCall(*this, "OnStateEnter", [&] { b.OnStateEnter(*this, info, layer); }); break;
        case Callback::Update: GuardedCall(*this, "OnStateUpdate", [&] { b.OnStateUpdate(*this, info, layer); }); break;
        case Callback::Exit: GuardedCall(*this, "OnStateExit", [&] { b.OnStateExit(*this, info, layer); }); break;
        }
    }
}

// Sends OnStateExit to the states that had an OnStateEnter, the current one first, and cancels the
// transition. A next state has always been entered, because StartTransition calls its enter
// callbacks at once. The current state stays selected but counts as not entered, so the next step
// would enter it again.
void Animator::ExitEnteredStates(int layer) {
    LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    if (L.currentEntered) CallBehaviours(Callback::Exit, layer, L.current, false);
    if (L.next >= 0) CallBehaviours(Callback::Exit, layer, L.next, true);
    L.currentEntered = false;
    L.next = -1;
    L.transition = nullptr;
    L.transitionElapsed = L.transitionDuration = 0.f;
}

void Animator::ApplyPendingPlay(int layer) {
    LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    if (L.pendingPlay < 0) return;
    int state = L.pendingPlay;
    // Cleared before the exit callbacks, so that a Play made by one of them survives until the
    // next step.
    L.pendingPlay = -1;
    ExitEnteredStates(layer);
    L.current = state;
    L.currentTime = L.pendingPlayTime;
    // Fresh means that the starting time itself has not been played yet. An event exactly at that
    // time therefore still fires in this step.
    L.currentFresh = true;
}

// Advances one layer by dt. The order matters: events come before transitions, so a parameter set
// by an event receiver can start a transition in the same step, and the update callbacks come
// last, so they see the states the step ended with.
void Animator::StepLayer(int layer, float dt) {
    LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    const AnimatorLayer& def = ctrl->layers[static_cast<std::size_t>(layer)];
    if (def.states.empty()) return;

    ApplyPendingPlay(layer);
    bool currentEnteredNow = false, nextEnteredNow = false;
    // Covers the default state's first step and a state chosen by Play. It runs before time moves,
    // so OnStateEnter sees the starting time.
    if (!L.currentEntered) {
        L.currentEntered = true;
        currentEnteredNow = true;
        CallBehaviours(Callback::Enter, layer, L.current, false);
    }

    // Events and exit times are tested against the stretch of time this step covers, so its start
    // and the fresh flag are saved before they are overwritten.
    const double previousCurrent = L.currentTime;
    const bool freshCurrent = L.currentFresh;
    L.currentTime += Rate(def.states[static_cast<std::size_t>(L.current)]) * dt;
    L.currentFresh = false;
    const double previousNext = L.nextTime;
    const bool freshNext = L.nextFresh;
    if (L.transition) {
        L.nextTime += Rate(def.states[static_cast<std::size_t>(L.next)]) * dt;
        L.nextFresh = false;
        // A transition runs forward in animator time whatever direction its states play.
        L.transitionElapsed += std::fabs(dt);
    }

    // Both states of a transition raise their events, the one being left first.
    FireEvents(layer, L.current, previousCurrent, L.currentTime, freshCurrent);
    if (L.transition) FireEvents(layer, L.next, previousNext, L.nextTime, freshNext);

    double exitPrevious = previousCurrent;
    bool exitFresh = freshCurrent;
    if (L.transition && L.transitionElapsed >= L.transitionDuration) {
        CompleteTransition(layer);
        // The former next state is now the current one, so exit times must be checked against the
        // stretch it has played, not that of the state just left.
        exitPrevious = previousNext;
        exitFresh = freshNext;
        // This state was entered when the transition began, in an earlier step, so it is due an
        // update call now.
        currentEnteredNow = false;
    }

    // Called once per step and starts at most one transition, so a chain of instant transitions
    // moves one state per step.
    EvaluateTransitions(layer, exitPrevious, exitFresh, currentEnteredNow, nextEnteredNow);

    // A state entered during this step got OnStateEnter and gets its first OnStateUpdate in the
    // next one.
    if (!currentEnteredNow) CallBehaviours(Callback::Update, layer, L.current, false);
    if (L.next >= 0 && !nextEnteredNow) CallBehaviours(Callback::Update, layer, L.next, true);
}

// Makes the next state current, keeping the time it has already played. It gets no enter callback
// here, since StartTransition has made that call; only the state being left is told. Needs a
// running transition, as next becomes current unchecked.
void Animator::CompleteTransition(int layer) {
    LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    CallBehaviours(Callback::Exit, layer, L.current, false);
    L.current = L.next;
    L.currentTime = L.nextTime;
    // Carried over so that a starting time not yet played keeps its events.
    L.currentFresh = L.nextFresh;
    L.currentEntered = true;
    L.next = -1;
    L.transition = nullptr;
    L.transitionElapsed = L.transitionDuration = 0.f;
}

bool Animator::TransitionHolds(const AnimatorTransition& t, int layer, double previousTime, bool fresh) const {
    for (const auto& c : t.conditions) {
        const ParameterValue& v = params[static_cast<std::size_t>(c.parameterIndex)];
        // The parameter's type is only needed by comparisons (most conditions test a flag).
        auto isFloat = [&] {
            return ctrl->parameters[static_cast<std::size_t>(c.parameterIndex)].type == AnimatorParameter::Type::Float;
        };
        bool holds = false;
        switch (c.mode) {
        case AnimatorCondition::Mode::If: holds = v.b; break;
        case AnimatorCondition::Mode::IfNot: holds = !v.b; break;
        case AnimatorCondition::Mode::Greater: holds = isFloat() ? v.f > c.threshold : static_cast<float>(v.i) > c.threshold; break;
        case AnimatorCondition::Mode::Less: holds = isFloat() ? v.f < c.threshold : static_cast<float>(v.i) < c.threshold; break;
        case AnimatorCondition::Mode::Equals: holds = v.i == static_cast<int>(std::lround(c.threshold)); break;
        case AnimatorCondition::Mode::NotEqual: holds = v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!holds) return false;
    }
    if (!t.hasExitTime) return true;

    const LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    const AnimatorState& source = StateAt(layer, L.current);
    const double now = L.currentTime;
    const double e = t.exitTime;
    if (source.motion && source.motion->loop && e < 1.0) {
        // Looping state, exit time below 1: the exit time comes round once per pass (at
        // k + exitTime) and holds only in the step that passes it; with its conditions false
        // then, the transition waits for the next pass.
        if (now >= previousTime) {
            double k = fresh ? std::ceil(previousTime - e) : std::floor(previousTime - e) + 1.0;
            return k + e <= now;
        }
        double k = fresh ? std::floor(previousTime - e) : std::ceil(previousTime - e) - 1.0;
        return k + e >= now;
    }
    // Otherwise the exit time is a point of no return: from the step that reaches it on, the
    // transition fires as soon as its conditions hold (a clip that does not loop never blocks).
    return now >= e;
}

// Picks the transition to start, if one holds. Within a list the first match wins, so the
// controller's order is the priority.
void Animator::EvaluateTransitions(int layer, double previousTime, bool fresh, bool& currentEnteredNow,
                                   bool& nextEnteredNow) {
    const LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    const AnimatorLayer& def = ctrl->layers[static_cast<std::size_t>(layer)];
    const AnimatorTransition* fire = nullptr;
    // Any-state transitions come first and may interrupt a running transition; a state's own
    // transitions wait until its running transition has completed.
    for (const auto& t : def.anyStateTransitions) {
        // Without this, a condition that stays true would restart the transition in every step and
        // the layer would never settle in its destination.
        if (!t.canTransitionToSelf && (t.destination == L.current || t.destination == L.next)) continue;
        if (TransitionHolds(t, layer, previousTime, fresh)) {
            fire = &t;
            break;
        }
    }
    if (!fire && !L.transition) {
        for (const auto& t : def.states[static_cast<std::size_t>(L.current)].transitions) {
            if (TransitionHolds(t, layer, previousTime, fresh)) {
                fire = &t;
                break;
            }
        }
    }
    if (fire) StartTransition(layer, *fire, currentEnteredNow, nextEnteredNow);
}

// Leaves the current state along t, either at once or as a blend over the coming steps. The two
// flags tell StepLayer which states were entered here and so get no update call in this step.
void Animator::StartTransition(int layer, const AnimatorTransition& t, bool& currentEnteredNow, bool& nextEnteredNow) {
    LayerRuntime& L = layers[static_cast<std::size_t>(layer)];
    // The triggers a transition tests are used up by it; triggers it does not test stay set.
    for (const auto& c : t.conditions) {
        if (ctrl->parameters[static_cast<std::size_t>(c.parameterIndex)].type == AnimatorParameter::Type::Trigger)
            params[static_cast<std::size_t>(c.parameterIndex)].b = false;
    }
    if (L.transition) {
        // An interrupted transition completes at once: its source exits and its destination
        // becomes the state the new transition leaves.
        CompleteTransition(layer);
        currentEnteredNow = false;
    }
    // Read only now, because completing the interrupted transition above may have changed the
    // current state.
    const AnimatorState& source = StateAt(layer, L.current);
    float duration = t.duration;
    if (!t.hasFixedDuration) {
        float length = StateLengthSeconds(source);
        // A relative duration is a share of the source's pass: 0.25 of a state lasting 2 s is 0.5
        // s. At speed 0 the pass is infinite and the blend would never end, so the clip's own
        // length is used instead.
        duration *= std::isfinite(length) ? length : static_cast<float>(ClipLength(source));
    }
    if (duration <= 0.f || t.destination == L.current) {
        // No duration, or back to the state itself (which cannot blend with itself): switch at
        // once, the source exiting before the destination enters.
        CallBehaviours(Callback::Exit, layer, L.current, false);
        L.current = t.destination;
        // The offset is normalized time: 0.5 starts the destination halfway through its clip.
        L.currentTime = t.offset;
        L.currentFresh = true;
        L.currentEntered = true;
        currentEnteredNow = true;
        CallBehaviours(Callback::Enter, layer, L.current, false);
        return;
    }
    // All transition fields are set before the enter callbacks, so that a behaviour asking for the
    // next state or the transition gets the new one. Time first moves in the next step, which is
    // why the next state is marked fresh.
    L.next = t.destination;
    L.nextTime = t.offset;
    L.nextFresh = true;
    // Points into the controller, which ctrl keeps alive; SetController discards the layers along
    // with it.
    L.transition = &t;
    L.transitionElapsed = 0.f;
    L.transitionDuration = duration;
    nextEnteredNow = true;
    CallBehaviours(Callback::Enter, layer, L.next, true);
}

// ---- events ----

void Animator::FireEvents(int layer, int state, double from, double to, bool fresh) {
    const AnimationClip* clip = StateAt(layer, state).motion;
    if (!clip || clip->events.empty()) return;
    // Layers faded out completely raise no events.
    if (layer > 0 && layers[static_cast<std::size_t>(layer)].weight <= 0.f) return;
    // A paused step raises nothing, except that a state that has just started still raises an
    // event exactly at its start.
    if (to == from && !fresh) return;
    const auto& events = clip->events;
    const double length = clip->length;
    // An event fires when playback passes its time: from the last step's time (excluded, unless
    // the state has only just started) to this step's time (included). A clip that does not
    // loop raises each event once, in its first pass; a looping clip raises it once per pass,
    // also when a step wraps from the end back to the start.
    if (!clip->loop) {
        if (to >= from) {
            for (const auto& e : events) {
                double p = e.time / length;
                // For a 2 s clip, an event at 2 s has p = 1. A step from 0.9 to 1.1 raises it; the
                // next one starts at 1.1 and does not.
                if ((fresh ? p >= from : p > from) && p <= to) Dispatch(e);
            }
        } else {
            // Backward play meets the latest event first, so the sorted list is walked from its
            // end.
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                double p = it->time / length;
                if ((fresh ? p <= from : p < from) && p >= to) Dispatch(*it);
            }
        }
        return;
    }
    bool inclusive = fresh;
    if (to >= from) {
        if (to - from > kMaxEventPasses) {
            // A step from 0 to 20 is cut to 12 to 20, so one huge delta cannot flood the
            // receivers. The new start was not played by an earlier step, so it counts as
            // included.
            from = to - kMaxEventPasses;
            inclusive = true;
        }
        // Each k is one pass. For a 1 s clip with events at 0 and 0.95, a step from 0.9 to 1.2
        // raises 0.95 in pass 0 and then 1.0 in pass 1, so the order holds across the wrap.
        for (double k = std::floor(from); k <= std::floor(to); k += 1.0) {
            for (const auto& e : events) {
                double p = k + e.time / length;
                if ((inclusive ? p >= from : p > from) && p <= to) Dispatch(e);
            }
        }
    } else {
        if (from - to > kMaxEventPasses) {
            from = to + kMaxEventPasses;
            inclusive = true;
        }
        // Passes count down here, so that events stay in playback order across a backward wrap.
        for (double k = std::floor(from); k >= std::floor(to); k -= 1.0) {
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                double p = k + it->time / length;
                if ((inclusive ? p <= from : p < from) && p >= to) Dispatch(*it);
            }
        }
    }
}

void Animator::Dispatch(const AnimationEvent& event) {
    // Steps never nest (Update is refused while busy), so one scratch list serves every event.
    receivers.clear();
    gameObject().GetComponents<AnimationEventReceiver>(receivers);
    for (AnimationEventReceiver* receiver : receivers) {
        auto* component = dynamic_cast<Component*>(receiver);
        // Checked just before each call, because an earlier receiver may have disabled this one.
        if (!component || !component->IsActiveAndEnabled()) continue;
        GuardedCall(*component, "OnAnimationEvent",
                    [&] { receiver->OnAnimationEvent(event.function, event.intParameter); });
    }
    // Emptied at once, so that no component pointers are kept between events.
    receivers.clear();
    if (!onAnimationEvent.Empty())
        GuardedCall(*this, "onAnimationEvent", [&] { onAnimationEvent.Invoke(event.function, event.intParameter); });
}

// ---- pose ----

Animator::PoseScratch& Animator::Scratch(SlotKind kind) {
    static thread_local PoseScratch scratch[2];
    return scratch[kind == SlotKind::Transform ? 0 : 1];
}

void Animator::TakePose() {
    pose.clear();
    for (int l = 0; l < layerCount(); ++l) {
        const auto& states = ctrl->layers[static_cast<std::size_t>(l)].states;
        if (states.empty()) continue;
        const LayerRuntime& L = layers[static_cast<std::size_t>(l)];
        // Filled in place: a copy assembled on the stack stalled on its own partial writes.
        LayerPose& p = pose.emplace_back();
        p.weight = l == 0 ? 1.f : L.weight;
        p.current = &states[static_cast<std::size_t>(L.current)];
        p.currentTime = L.currentTime;
        if (L.next >= 0) {
            p.next = &states[static_cast<std::size_t>(L.next)];
            p.nextTime = L.nextTime;
            p.transitionElapsed = L.transitionElapsed;
            p.transitionDuration = L.transitionDuration;
        }
    }
}

void Animator::BlendPose(SlotKind kind, PoseScratch& scratch) const {
    std::vector<float>& poseValues = scratch.values;
    std::vector<const SpriteRef*>& poseSprites = scratch.sprites;
    poseValues.resize(slots.size());
    poseSprites.resize(slots.size());
    for (std::size_t s : kind == SlotKind::Transform ? ctrl->transformSlots() : ctrl->rendererSlots()) {
        poseValues[s] = slots[s].rest;
        poseSprites[s] = &slots[s].restSprite;
    }
    // What every slot needs of a layer is the same for all its slots: worked out once.
    struct LayerTimes {
        float current = 0.f;  // clip times
        float next = 0.f;
        float blend = 0.f;
    };
    // `ca` and `cb`: the slot's curves in the current and the next state, or nullptr.
    auto mix = [&](const LayerPose& p, const LayerTimes& t, std::size_t s, bool isSprite, const AnimationCurve* ca,
                   const AnimationCurve* cb) {
        const bool blending = p.next != nullptr;
        if (isSprite) {
            const SpriteRef* a = ca ? ca->EvaluateSprite(t.current) : nullptr;
            const SpriteRef* b = cb ? cb->EvaluateSprite(t.next) : nullptr;
            // Sprites cannot blend: the state with the larger share shows its sprite.
            const SpriteRef* chosen = t.blend >= 0.5f ? (b ? b : a) : (a ? a : b);
            if (chosen && p.weight >= 0.5f) poseSprites[s] = chosen;
        } else {
            float& value = poseValues[s];
            float a = ca ? ca->Evaluate(t.current) : value;
            float b = cb ? cb->Evaluate(t.next) : value;
            float layerValue = blending ? a + (b - a) * t.blend : a;
            value += (layerValue - value) * p.weight;
        }
    };
    // Each layer walks only the curves its states have (parts a state leaves alone keep the
    // value of the layers below), in layer order per slot, as blending one slot at a time would.
    const bool transformKind = kind == SlotKind::Transform;
    for (const LayerPose& p : pose) {
        if (p.weight <= 0.f) continue;
        const AnimatorState& cur = *p.current;
        const AnimatorState* nxt = p.next;
        LayerTimes t;
        t.current = ClipTime(cur, p.currentTime);
        if (nxt) {
            t.next = ClipTime(*nxt, p.nextTime);
            t.blend = Blend(p.transitionElapsed, p.transitionDuration);
        }
        for (const auto& sc : transformKind ? cur.transformCurves : cur.rendererCurves) {
            int ni = nxt && !nxt->curveOfSlot.empty() ? nxt->curveOfSlot[sc.slot] : -1;
            mix(p, t, sc.slot, sc.isSprite, sc.curve, ni >= 0 ? &nxt->motion->curves[static_cast<std::size_t>(ni)] : nullptr);
        }
        if (!nxt) continue;
        for (const auto& sc : transformKind ? nxt->transformCurves : nxt->rendererCurves) {
            if (!cur.curveOfSlot.empty() && cur.curveOfSlot[sc.slot] >= 0) continue;  // done above
            mix(p, t, sc.slot, sc.isSprite, nullptr, sc.curve);
        }
    }
}

void Animator::ApplyRendererPose() {
    const auto& rendererSlots = ctrl->rendererSlots();
    if (rendererSlots.empty()) return;
    const auto& slotDefs = ctrl->curveSlots();
    // Mostly no playing state fades or swaps anything (units fade only as they die): every
    // slot is at its rest value then, which the parts mostly show already.
    bool animated = false;
    for (const LayerPose& p : pose)
        animated = animated || (p.weight > 0.f && (!p.current->rendererCurves.empty() ||
                                                   (p.next && !p.next->rendererCurves.empty())));
    if (!animated) {
        if (renderersAtRest) return;  // nothing to write: the last rest values are still shown
        for (std::size_t s : rendererSlots) WriteRendererSlot(s, slotDefs[s], slots[s].rest, &slots[s].restSprite);
        renderersAtRest = true;
        return;
    }
    renderersAtRest = false;
    PoseScratch& scratch = Scratch(SlotKind::Renderer);
    BlendPose(SlotKind::Renderer, scratch);
    for (std::size_t s : rendererSlots) WriteRendererSlot(s, slotDefs[s], scratch.values[s], scratch.sprites[s]);
}

void Animator::DeferTransformPose() {
    if (ctrl->transformSlots().empty()) return;
    poseDue = Transform::ReserveChangeStamp();
    if (posePending) return;  // every part still names this animator
    posePending = true;
    for (std::size_t t : ctrl->transformTargets()) {
        GameObject* object = targets[t].object.Get();
        if (object && !object->transform().SetDeferredWrites(this)) {
            WriteDeferred();  // a part whose changes are recorded as they happen is written now
            return;
        }
    }
}

void Animator::WriteDeferred() {
    if (!posePending) return;
    posePending = false;
    PoseScratch& scratch = Scratch(SlotKind::Transform);
    // A part is looked up once, not once per animated property (a handle look-up each);
    // writing the pose runs no game code, so nothing is destroyed meanwhile.
    std::vector<LiveTarget>& liveTargets = scratch.liveTargets;
    liveTargets.assign(targets.size(), {});
    for (std::size_t t : ctrl->transformTargets()) {
        if (GameObject* object = targets[t].object.Get()) {
            liveTargets[t].transform = &object->transform();
            liveTargets[t].transform->ForgetDeferredWrites(this);
        }
    }
    BlendPose(SlotKind::Transform, scratch);
    Transform::BackdatedChanges backdated(poseDue);
    // Written in one loop with the slot list at hand: a call per slot cost more than the
    // writes themselves.
    const auto& slotDefs = ctrl->curveSlots();
    for (std::size_t s : ctrl->transformSlots()) {
        const auto& slot = slotDefs[s];
        if (Transform* live = liveTargets[static_cast<std::size_t>(slot.target)].transform)
            WriteTransformValue(*live, slot.property, scratch.values[s]);
    }
}

void Animator::WriteSlot(std::size_t s, float value, const SpriteRef* sprite) {
    const auto& slot = ctrl->curveSlots()[s];
    GameObject* object = targets[static_cast<std::size_t>(slot.target)].object.Get();
    if (!object) return;
    if (!WriteTransformValue(object->transform(), slot.property, value)) WriteRendererSlot(s, slot, value, sprite);
}

void Animator::WriteRendererSlot(std::size_t s, const AnimatorController::CurveSlot& slot, float value, const SpriteRef* sprite) {
    SlotRuntime& rt = slots[s];
    // Most frames write what the part already shows: that is known before the part is looked up.
    const bool isSprite = slot.property == Property::Sprite;
    if (isSprite ? (!sprite || sprite == rt.lastSprite) : (slot.property != Property::Alpha || value == rt.lastAlpha))
        return;
    BoundTarget& target = targets[static_cast<std::size_t>(slot.target)];
    if (!target.sprite || !target.spriteOwner.Get()) return;
    if (isSprite) {
        target.sprite->SetAnimatedSprite(*sprite);
        rt.lastSprite = sprite;
    } else {
        target.sprite->SetAnimatedAlpha(value);
        rt.lastAlpha = value;
    }
}

} // namespace fern::engine
