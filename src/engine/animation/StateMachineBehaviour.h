#pragma once
// State behaviours: game code that runs while a state of an animator is active.
//
//   class UnitWaitBehaviour : public engine::StateMachineBehaviour {
//   public:
//       bool isPatient = false;                              // authored in the animator file
//       FERN_STATE_BEHAVIOUR(UnitWaitBehaviour, engine::StateMachineBehaviour, isPatient)
//       void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
//                          int layer) override { ... }
//   };
//   // in UnitWaitBehaviour.cpp:  FERN_STATE_BEHAVIOUR_IMPL(UnitWaitBehaviour)
//
//   animator file: "states": [{"name": "Wait", "behaviours": [{"type": "UnitWaitBehaviour",
//                                                              "isPatient": true}]}]
//
// Each animator gets its own instance per state (a copy of the authored field values); the
// instance keeps its other fields between visits of its state.
#include <memory>

#include "engine/assets/Fields.h"

namespace fern::engine {

class Animator;
struct AnimatorStateInfo;

/// Base of state behaviours. Callbacks run inside the animator's step (frame step 5, or
/// Animator::Update), for the state they belong to:
///   OnStateEnter  in the step the state starts (when a transition to it begins, or at once for
///                 a transition without duration, Play, or the first step after Rebind)
///   OnStateUpdate in every later step while the state is current or the target of the running
///                 transition (so both states of a transition get it)
///   OnStateExit   in the step it stops (when the transition away from it completes, Play, or
///                 Rebind); every OnStateEnter is followed by exactly one OnStateExit.
/// Callbacks may set parameters, call Play or Rebind (both take effect after the step), enable
/// or disable components and destroy objects (deferred as always). An exception is logged and
/// does not stop the animator.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}

    /// The registered class name written as "type" in animator files.
    virtual const char* TypeName() const { return "StateMachineBehaviour"; }
    /// A new instance with the same serialized field values.
    virtual std::unique_ptr<StateMachineBehaviour> Clone() const { return std::make_unique<StateMachineBehaviour>(); }

    template <class V>
    void VisitFields(V&) {}
    template <class V>
    void VisitFields(V&) const {}
    template <class V>
    static void VisitFieldPairs(V&, StateMachineBehaviour&, const StateMachineBehaviour&) {}
};

} // namespace fern::engine

/// Declares the serialized fields of a state behaviour class that animator files can name.
/// Leaves the class body in `public:`.
#define FERN_STATE_BEHAVIOUR(Type, Base, ...)                                                    \
public:                                                                                          \
    FERN_FIELDS_DERIVED(Type, Base, __VA_ARGS__)                                                 \
    const char* TypeName() const override { return #Type; }                                      \
    std::unique_ptr<::fern::engine::StateMachineBehaviour> Clone() const override;

/// Declares the serialized fields of an abstract base of state behaviours (never named in a
/// file itself). Leaves the class body in `public:`.
#define FERN_ABSTRACT_STATE_BEHAVIOUR(Type, Base, ...)                                           \
public:                                                                                          \
    FERN_FIELDS_DERIVED(Type, Base, __VA_ARGS__)
