#pragma once
// An animation state machine as authored in assets/animators/*.json:
//
//   {
//     "parameters": [{"name": "Run", "type": "Bool"}, {"name": "Attack", "type": "Trigger"},
//                    {"name": "RunSpeed", "type": "Float", "defaultFloat": 1}],
//     "clips": [{"name": "walk", "length": 0.8, "loop": true,
//                "events": [{"time": 0.4, "function": "TriggerAnimationEvent", "intParameter": 0}],
//                "curves": [{"path": "Body/Leg", "property": "Rotation",
//                            "keys": [{"time": 0, "value": -10}, {"time": 0.4, "value": 10}]}]}],
//     "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                 "states": [{"name": "Idle", "clip": "idle",
//                             "behaviours": [{"type": "UnitWaitBehaviour"}],
//                             "transitions": [{"to": "Walk", "duration": 0.1,
//                                              "conditions": [{"mode": "If", "parameter": "Run"}]}]},
//                            {"name": "Walk", "clip": "walk", "speedParameter": "RunSpeed"}],
//                 "anyStateTransitions": [{"to": "Die", "conditions": [{"mode": "If", "parameter": "Die"}]}]}]
//   }
//
// A state's "clip" names a clip of the same file, or a clip file: "clip:units/common/fall.clip.json".
//
// Unit kinds that behave alike but move differently share one state machine: a file with a
// "base" takes parameters, layers, states, transitions and behaviours from that file (a path
// under the same folder, which may itself have a base) and lists only the clips it replaces,
// each as a whole (length, loop, events and curves as written):
//
//   {"base": "units/walker.json", "clips": [{"name": "walk", "length": 0.8, "loop": true, "curves": [...]}]}
// Unwritten members keep the defaults below (transitions: no exit time, no duration, so they
// switch at once).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Fields.h"

namespace fern::engine {

class AnimatorControllerLibrary;

/// A named value the state machine's conditions test.
struct AnimatorParameter {
    /// A Trigger is a bool that the transition using it resets.
    FERN_NESTED_ENUM(Type, Bool, Float, Int, Trigger)
    std::string name;
    Type type = Type::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    FERN_FIELDS(AnimatorParameter, name, type, defaultBool, defaultFloat, defaultInt)
};

/// One test of a transition. If/IfNot take bools and triggers; Greater/Less floats and ints;
/// Equals/NotEqual ints (compared with the threshold rounded to an integer).
struct AnimatorCondition {
    FERN_NESTED_ENUM(Mode, If, IfNot, Greater, Less, Equals, NotEqual)
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0.f;
    FERN_FIELDS(AnimatorCondition, mode, parameter, threshold)

    int parameterIndex = -1;  // resolved on load
};

/// A way from a state (or from any state) to another.
struct AnimatorTransition {
    /// Shown by GetTransitionInfo while it runs ("BreakAndAttack").
    std::string name;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// Also wait until the source state reaches exitTime (normalized).
    bool hasExitTime = false;
    float exitTime = 1.f;
    /// How long both states blend: seconds, or with hasFixedDuration false a fraction of the
    /// source state's length. 0 switches at once.
    float duration = 0.f;
    bool hasFixedDuration = true;
    /// Normalized time the destination starts at (0 to 1).
    float offset = 0.f;
    /// Any-state transitions only: may fire while its destination is already playing.
    bool canTransitionToSelf = false;
    FERN_FIELDS(AnimatorTransition, name, to, conditions, hasExitTime, exitTime, duration, hasFixedDuration,
                offset, canTransitionToSelf)

    int destination = -1;  // state index in the layer, resolved on load
};

/// A state: the clip it plays, how fast, its behaviours and the transitions leaving it.
struct AnimatorState {
    std::string name;
    std::string tag;
    std::string clip;
    float speed = 1.f;
    /// A Float parameter multiplying the speed; empty for none.
    std::string speedParameter;
    std::vector<AnimatorTransition> transitions;
    FERN_FIELDS(AnimatorState, name, tag, clip, speed, speedParameter, transitions)

    // Resolved on load:
    const AnimationClip* motion = nullptr;
    int speedParameterIndex = -1;
    /// The authored behaviours; every animator plays copies of them.
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    /// Index of the first of this state's behaviours in an animator's flat list.
    int behaviourBegin = 0;
    /// For every curve slot of the controller, the index of the motion's curve driving it, or -1.
    std::vector<int> curveOfSlot;
    /// A curve of the motion and the controller's curve slot it drives.
    struct SlotCurve {
        std::size_t slot;
        const AnimationCurve* curve;
        bool isSprite;  // the slot's property is Sprite
    };
    /// The motion's curves by where their slots' values go, in slot order.
    std::vector<SlotCurve> transformCurves;  // positions, rotations, scales
    std::vector<SlotCurve> rendererCurves;   // sprites and alphas
};

/// A state machine of its own; layers above the first blend their curves over the ones below
/// by their weight.
struct AnimatorLayer {
    std::string name;
    float weight = 1.f;
    /// Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    FERN_FIELDS(AnimatorLayer, name, weight, defaultState, states, anyStateTransitions)

    int defaultStateIndex = 0;  // resolved on load

    /// The index of the state named `stateName`, or -1.
    int FindState(std::string_view stateName) const;
};

/// A loaded state machine: immutable and shared by every Animator that plays it.
class AnimatorController {
public:
    using Problem = AssetDatabase::Problem;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;
    FERN_FIELDS(AnimatorController, parameters, clips, layers)

    /// One animated property of one part: where curves of every clip of the controller write.
    struct CurveSlot {
        int target;  // index into curveTargets()
        AnimationCurve::Property property;
    };

    /// Reads and checks an animator file. Problems go to `problems` with `displayPath` as the
    /// file; then the result is null. Clip files ("clip:...") and base files are loaded through
    /// `clipFiles` (without one they are problems).
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& displayPath,
                                                           std::vector<Problem>& problems,
                                                           AnimatorControllerLibrary* clipFiles = nullptr);

    /// The file it was read from, as shown in messages.
    const std::string& displayPath() const { return sourcePath; }
    /// The index of the parameter named `name`, or -1.
    int FindParameter(std::string_view name) const;
    /// The part paths curves animate ("" is the animator's own object).
    const std::vector<std::string>& curveTargets() const { return targets; }
    const std::vector<CurveSlot>& curveSlots() const { return slots; }
    /// The slots that go to the parts' transforms and those that go to their sprite renderers
    /// (Sprite, Alpha), ascending; and the targets of the first kind, each once.
    const std::vector<std::size_t>& transformSlots() const { return transformSlotList; }
    const std::vector<std::size_t>& rendererSlots() const { return rendererSlotList; }
    const std::vector<std::size_t>& transformTargets() const { return transformTargetList; }
    static bool IsRendererProperty(AnimationCurve::Property property) {
        return property == AnimationCurve::Property::Sprite || property == AnimationCurve::Property::Alpha;
    }
    /// All behaviours of all states, which is the size of an animator's flat list.
    int behaviourCount() const { return totalBehaviours; }

    /// Logs `message` as a warning the first time it is reported under `key` for this
    /// controller (a parameter that does not exist, a part that is missing), so that pooled
    /// objects that bind again and again do not flood the log.
    void WarnOnce(std::string_view key, const std::string& message) const;

private:
    void IndexBehavioursAndCurves();

    std::string sourcePath;
    std::vector<std::shared_ptr<const AnimationClip>> fileClips;  // keeps clip files alive
    std::vector<std::string> targets;
    std::vector<CurveSlot> slots;
    std::vector<std::size_t> transformSlotList;
    std::vector<std::size_t> rendererSlotList;
    std::vector<std::size_t> transformTargetList;
    int totalBehaviours = 0;
    mutable std::vector<std::string> warnedKeys;
};

} // namespace fern::engine
