#pragma once
// Plays an animation state machine (AnimatorController) on its object.
//
//   auto& animator = unit.AddComponent<Animator>();
//   animator.SetController(AnimatorControllerLibrary::Shared().Load("units/snappy.json"));
//   animator.SetBool("Run", true);
//   animator.SetTrigger("Attack");
//   if (animator.GetCurrentStateInfo(0).IsName("Attack")) ...
//
// In a template: {"type": "Animator", "controller": "animator:units/snappy.json"}.
//
// The AnimationSystem steps every active animator at frame step 5 by Time::deltaTime() (or the
// unscaled frame time, for UpdateMode::UnscaledTime) times `speed`. A disabled or inactive
// animator keeps its state, parameters and pose and continues where it was when enabled again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"

namespace fern::engine {

class AnimatableSprite;
class AnimationEventReceiver;
class AnimationSystem;

/// The state machine player. Step semantics (per layer, in this order):
///  1. a Play request from before the step switches states (exit, then enter);
///  2. the state's first step after binding or Rebind calls its OnStateEnter;
///  3. time advances: normalized time += dt × state speed / clip length (both states of a
///     running transition, and the transition itself);
///  4. clip events whose time was passed fire (see FireEvents);
///  5. a transition whose duration has run out completes (the source's OnStateExit);
///  6. transitions are tested, any-state ones first, then the current state's, in authored
///     order; the first that holds fires (at most one per step);
///  7. OnStateUpdate for the states that were active before this step and still are.
/// Then the curves of all layers are applied to the bound parts. A property that some clip of
/// the controller animates belongs to the animator: while no playing state animates it, it is
/// held at its rest value (the value it had when the parts were bound).
///
/// The parts' transforms are written when they are next looked at, not in the step: most
/// frames nobody reads most parts but the draw (never, headless). What the step leaves is the
/// pose of that moment (layer times, weights, blends), so a part read at any later time reads
/// exactly what a write in the step would have left, whatever the animator did since. Sprites
/// and alphas still go to the renderers in the step (they change rarely and cost little).
class Animator final : public Component, private DeferredTransformWrites {
public:
    FERN_NESTED_ENUM(UpdateMode, Normal, UnscaledTime)

    /// The controller to load at Awake ("animator:units/snappy.json").
    AnimatorRef controller;
    /// Playback speed: every step advances by dt × speed. Game code may change it at any time.
    float speed = 1.f;
    /// Normal follows game time (stands still while paused); UnscaledTime runs on real time.
    UpdateMode updateMode = UpdateMode::Normal;
    FERN_COMPONENT(Animator, Component, controller, speed, updateMode)

    Animator();
    ~Animator() override;

    /// Plays `value` from its default states with default parameters. Before Awake it is only
    /// stored; the parts are bound at Awake. Throws GameError inside the animator's own step.
    void SetController(std::shared_ptr<const AnimatorController> value);
    const AnimatorController* runtimeController() const { return ctrl.get(); }
    bool hasController() const { return ctrl != nullptr; }

    // ---- parameters (a name the controller lacks is logged once and ignored) ----
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    /// Sets a trigger: it stays set until a transition that tests it fires (which resets it)
    /// or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Bools and triggers.
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // ---- states ----
    int layerCount() const { return static_cast<int>(layers.size()); }
    /// The index of the layer named `layerName`, or -1.
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    /// Layer 0 always has weight 1.
    void SetLayerWeight(int layer, float weight);

    /// The layer's current state; during a transition the state it leaves. Empty (IsName false
    /// for every name) without controller or for a layer that does not exist.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    /// The state a running transition leads to; empty when there is none.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    /// The running transition; empty when there is none.
    AnimatorTransitionInfo GetTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, std::string_view stateName) const;
    /// The clip of the current / next state of the layer, or nullptr.
    const AnimationClip* GetCurrentClip(int layer) const;
    const AnimationClip* GetNextClip(int layer) const;

    /// Switches the layer to `stateName` at `normalizedTime` at the start of the next step
    /// (Update(0) applies it at once), cancelling a running transition. Restarts the state when
    /// it is already playing. An unknown state is logged as a warning and ignored.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.f);

    /// Back to the start: the states that are entered get OnStateExit, the animated parts get
    /// their rest values back, parts are looked up again, parameters return to their defaults
    /// and every layer to its default state (entered by the next step). Behaviour instances
    /// keep their own fields. Inside the animator's own step it happens when the step ends.
    void Rebind();

    /// Steps the state machine by deltaTime × speed seconds. Update(0) evaluates without moving
    /// time: it enters states, applies Play, fires events lying exactly at the current time of
    /// a state just entered, tests transitions and applies the pose. Ignored (with an error)
    /// when called from inside the animator's own step.
    void Update(float deltaTime);
    using Component::Update;

    /// The first behaviour of type T on any state, or nullptr.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    /// Called for every clip event after the AnimationEventReceiver components got it:
    /// (function, intParameter).
    Signal<const std::string&, int> onAnimationEvent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct ParameterValue {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    struct LayerRuntime {
        int current = 0;
        double currentTime = 0.0;   // normalized
        bool currentFresh = true;   // nothing of the current state has played yet
        bool currentEntered = false;
        int next = -1;
        double nextTime = 0.0;
        bool nextFresh = true;
        const AnimatorTransition* transition = nullptr;
        float transitionElapsed = 0.f;
        float transitionDuration = 0.f;
        float weight = 1.f;
        int pendingPlay = -1;
        float pendingPlayTime = 0.f;
    };
    struct BoundTarget {
        Handle<GameObject> object;
        Handle<Component> spriteOwner;
        AnimatableSprite* sprite = nullptr;
    };
    struct SlotRuntime {
        float rest = 0.f;
        SpriteRef restSprite;
        const SpriteRef* lastSprite = nullptr;
        float lastAlpha = -1.f;
    };

    void StepLayer(int layer, float dt);
    void ApplyPendingPlay(int layer);
    void EvaluateTransitions(int layer, double previousTime, bool fresh, bool& currentEnteredNow, bool& nextEnteredNow);
    bool TransitionHolds(const AnimatorTransition& t, int layer, double previousTime, bool fresh) const;
    void StartTransition(int layer, const AnimatorTransition& t, bool& currentEnteredNow, bool& nextEnteredNow);
    void CompleteTransition(int layer);
    void ExitEnteredStates(int layer);
    void FireEvents(int layer, int state, double from, double to, bool fresh);
    void Dispatch(const AnimationEvent& event);
    double Rate(const AnimatorState& state) const;

    enum class Callback { Enter, Update, Exit };
    void CallBehaviours(Callback which, int layer, int state, bool asNext);

    const AnimatorState& StateAt(int layer, int state) const;
    AnimatorStateInfo MakeInfo(int layer, int state, double normalizedTime) const;
    float EffectiveStateSpeed(const AnimatorState& state) const;
    float StateLengthSeconds(const AnimatorState& state) const;

    void ResetRuntime();
    void BindTargets();
    void RestoreRestPose();
    void WriteSlot(std::size_t slot, float value, const SpriteRef* sprite);
    /// The sprite and alpha slots, which go to the part's sprite renderer.
    void WriteRendererSlot(std::size_t slot, const AnimatorController::CurveSlot& def, float value,
                           const SpriteRef* sprite);

    /// Index of a parameter of the expected kinds, or -1 (warned once).
    int ParameterFor(std::string_view name, bool wantBool, bool wantFloat, bool wantInt, bool wantTrigger,
                     const char* kind) const;

    std::shared_ptr<const AnimatorController> ctrl;
    std::vector<ParameterValue> params;
    std::vector<LayerRuntime> layers;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    std::vector<BoundTarget> targets;
    std::vector<SlotRuntime> slots;
    enum class SlotKind { Transform, Renderer };

    /// A layer's share of the pose as its step left it: its weight, its states, their
    /// normalized times and the transition's progress (clip times and the blend are worked out
    /// only when the pose is).
    struct LayerPose {
        float weight = 0.f;
        const AnimatorState* current = nullptr;
        const AnimatorState* next = nullptr;
        double currentTime = 0.0;
        double nextTime = 0.0;
        float transitionElapsed = 0.f;
        float transitionDuration = 0.f;
    };
    // Scratch of working a pose out. One set per kind serves every animator of the thread (it
    // calls no game code and never nests within its kind), so it stays in cache from one
    // animator to the next and allocates nothing once it has grown.
    struct LiveTarget {
        Transform* transform = nullptr;  // null when the part is gone
    };
    struct PoseScratch {
        std::vector<LiveTarget> liveTargets;
        std::vector<float> values;
        std::vector<const SpriteRef*> sprites;
    };
    /// One per kind: a renderer may be written while a transform pose is worked out elsewhere.
    static PoseScratch& Scratch(SlotKind kind);

    /// What every slot needs of each layer at the end of a step: the pose of that moment.
    std::vector<LayerPose> pose;
    /// The parts of the controller's transformTargets name this animator and wait for the transform slots of
    /// `pose` (all of them do, or none).
    bool posePending = false;
    /// The renderers were last given the rest values (by a step, Rebind or binding): a step
    /// in which no playing state animates them has nothing to write.
    bool renderersAtRest = false;
    /// The change stamp of the step that took `pose`: the parts' changes are dated then.
    std::uint64_t poseDue = 0;
    void TakePose();
    /// The values of the slots of one kind in `pose`, into the scratch's values and sprites.
    void BlendPose(SlotKind kind, PoseScratch& scratch) const;
    void ApplyRendererPose();
    void DeferTransformPose();
    void WriteDeferred() override;
    void SettlePose() {
        if (posePending) WriteDeferred();
    }
    std::vector<AnimationEventReceiver*> receivers;  // reused by every event (steps do not nest)
    int animatorSlot = -1;                            // place in the AnimationSystem's list
    bool bound = false;
    bool awake = false;
    bool busy = false;  // inside a step, or calling behaviours from Rebind / SetController
    bool rebindRequested = false;
};

} // namespace fern::engine
