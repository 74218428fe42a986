#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"
#include "engine/assets/FieldCopy.h"
#include "engine/assets/FieldIO.h"
#include "engine/assets/JsonFiles.h"
#include "engine/core/Log.h"

namespace fern::engine {

namespace {

using Report = std::function<void(const std::string&, const std::string&)>;

std::string Join(const std::string& path, std::string_view member) { return fields::JoinPath(path, member); }
std::string Index(const std::string& path, std::size_t i) { return fields::IndexPath(path, i); }

// A value outside the name table is printed as its number, so a problem message can still be
// built. The cast to an unsigned type makes a negative value very large, and the single size test
// covers it too.
template <class E>
std::string EnumName(E value) {
    auto names = FernEnumNames(E{});
    auto i = static_cast<std::size_t>(value);
    return i < names.size() ? std::string(names[i]) : std::to_string(i);
}

std::string ParseErrorDetail(std::string_view text) { return JsonParseErrorDetail(text); }

// Floats accept only the two ordering tests, while Int also accepts Equals and NotEqual. Equals on
// a Float, for example, gives false and makes LinkTransition report the mode. A type that no case
// lists drops out of the switch and fits nothing.
bool ConditionFits(AnimatorCondition::Mode mode, AnimatorParameter::Type type) {
    using M = AnimatorCondition::Mode;
    using T = AnimatorParameter::Type;
    switch (type) {
    case T::Bool:
    case T::Trigger: return mode == M::If || mode == M::IfNot;
    case T::Float: return mode == M::Greater || mode == M::Less;
    case T::Int: return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    }
    return false;
}

/// Links names to indices and checks every authored value that the field reader cannot.
class Linker {
public:
    // Keeps references only, so the controller, the report callback and fileClips must outlive the
    // Linker. clipFiles may be null; a state that names a clip file is then reported instead of
    // loaded.
    Linker(AnimatorController& controller, const Report& report, AnimatorControllerLibrary* clipFiles,
           std::vector<std::shared_ptr<const AnimationClip>>& fileClips)
        : c(controller), report(report), clipFiles(clipFiles), fileClips(fileClips) {}

    // Reports problems and carries on, so that one pass covers parameters, clips and layers.
    // States end up with raw pointers to elements of c.clips, so that vector must not grow, shrink
    // or be reassigned once this has run.
    void Run() {
        for (std::size_t i = 0; i < c.parameters.size(); ++i) {
            const auto& p = c.parameters[i];
            std::string at = Index("parameters", i);
            if (p.name.empty()) report(Join(at, "name"), "a parameter needs a name");
            // Compares with earlier entries only, so the first holder of a name is not reported.
            // With three parameters of one name, index 1 gets one report and index 2 gets two.
            // Empty names are left out because the line above has already reported them.
            for (std::size_t j = 0; j < i; ++j)
                if (!p.name.empty() && c.parameters[j].name == p.name)
                    report(Join(at, "name"), "a second parameter named '" + p.name + "'");
        }
        for (std::size_t i = 0; i < c.clips.size(); ++i) {
            auto& clip = c.clips[i];
            std::string at = Index("clips", i);
            if (clip.name.empty()) report(Join(at, "name"), "a clip needs a name for states to play it");
            for (std::size_t j = 0; j < i; ++j)
                if (!clip.name.empty() && c.clips[j].name == clip.name)
                    report(Join(at, "name"), "a second clip named '" + clip.name + "'");
            clip.Check(at, report);
        }
        if (c.layers.empty()) report("layers", "needs at least one layer");
        for (std::size_t l = 0; l < c.layers.size(); ++l) LinkLayer(c.layers[l], Index("layers", l));
    }

private:
    void LinkLayer(AnimatorLayer& layer, const std::string& at) {
        // The range is tested in negated form so that NaN, which fails both comparisons, is
        // reported as well. The bounds 0 and 1 themselves are accepted.
        if (!(layer.weight >= 0.f && layer.weight <= 1.f)) report(Join(at, "weight"), "must be between 0 and 1");
        if (layer.states.empty()) report(Join(at, "states"), "needs at least one state");
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            const auto& state = layer.states[s];
            std::string sat = Index(Join(at, "states"), s);
            if (state.name.empty()) report(Join(sat, "name"), "a state needs a name");
            for (std::size_t j = 0; j < s; ++j)
                if (!state.name.empty() && layer.states[j].name == state.name)
                    report(Join(sat, "name"), "a second state named '" + state.name + "'");
        }
        // The first state is the default when the layer names none. Index 0 also stays after an
        // unknown name or with an empty state list, but both are reported, and Parse then discards
        // the controller.
        layer.defaultStateIndex = 0;
        if (!layer.defaultState.empty()) {
            int found = layer.FindState(layer.defaultState);
            if (found < 0)
                report(Join(at, "defaultState"), "no state named '" + layer.defaultState + "' in this layer");
            else
                layer.defaultStateIndex = found;
        }
        // Destinations are looked up by name in the complete state list, so a transition may lead
        // to a state that is authored later in the layer.
        for (std::size_t s = 0; s < layer.states.size(); ++s)
            LinkState(layer, layer.states[s], Index(Join(at, "states"), s));
        for (std::size_t t = 0; t < layer.anyStateTransitions.size(); ++t) {
            auto& transition = layer.anyStateTransitions[t];
            std::string tat = Index(Join(at, "anyStateTransitions"), t);
            if (transition.hasExitTime)
                report(Join(tat, "hasExitTime"), "a transition from any state cannot wait for an exit time");
            LinkTransition(layer, transition, tat);
        }
    }

    // An empty clip name is allowed and gives the state no motion; indexing later marks such a
    // state as animating no slot.
    void LinkState(AnimatorLayer& layer, AnimatorState& state, const std::string& at) {
        if (!std::isfinite(state.speed)) report(Join(at, "speed"), "must be a finite number");
        if (!state.clip.empty()) {
            constexpr std::string_view prefix = "clip:";
            // compare shortens its range to the string's length, so a name shorter than the prefix
            // is simply unequal. "clip:units/run.json" asks the library for "units/run.json"; a
            // name without the prefix is searched among the controller's own clips.
            if (state.clip.compare(0, prefix.size(), prefix) == 0) {
                std::string path = state.clip.substr(prefix.size());
                if (!clipFiles) {
                    report(Join(at, "clip"), "clip files cannot be used here");
                } else if (auto clip = clipFiles->LoadClip(path)) {
                    // state.motion is a raw pointer, so the shared pointer is stored in fileClips
                    // to keep the loaded clip alive as long as that list. Two states using the
                    // same file add two entries.
                    fileClips.push_back(clip);
                    state.motion = clip.get();
                } else {
                    report(Join(at, "clip"), "clip file '" + path + "' cannot be loaded (see " +
                                                 clipFiles->DisplayPath(path) + ")");
                }
            } else {
                // The search does not stop at a match, so the last clip of that name would win.
                // Run reports duplicate names, so in a controller that Parse returns there is just
                // one candidate.
                for (const auto& clip : c.clips)
                    if (clip.name == state.clip) state.motion = &clip;
                if (!state.motion) report(Join(at, "clip"), "no clip named '" + state.clip + "'");
            }
        }
        if (!state.speedParameter.empty()) {
            int p = c.FindParameter(state.speedParameter);
            // The index is stored only for an existing Float parameter, so code that uses it need
            // not check the type again.
            if (p < 0)
                report(Join(at, "speedParameter"), "no parameter named '" + state.speedParameter + "'");
            else if (c.parameters[static_cast<std::size_t>(p)].type != AnimatorParameter::Type::Float)
                report(Join(at, "speedParameter"), "'" + state.speedParameter + "' is not a Float parameter");
            else
                state.speedParameterIndex = p;
        }
        for (std::size_t t = 0; t < state.transitions.size(); ++t)
            LinkTransition(layer, state.transitions[t], Index(Join(at, "transitions"), t));
    }

    // Looks for the destination in the given layer only; a transition cannot cross layers. The
    // empty name is tested first so that it gets one message and not a second one about an unknown
    // state.
    void LinkTransition(const AnimatorLayer& layer, AnimatorTransition& t, const std::string& at) {
        t.destination = layer.FindState(t.to);
        if (t.to.empty())
            report(Join(at, "to"), "a transition needs a destination state");
        else if (t.destination < 0)
            report(Join(at, "to"), "no state named '" + t.to + "' in this layer");
        // The negated comparison catches negative numbers and NaN, and isfinite catches positive
        // infinity, which would pass the first test. An exit time above 1, such as 1.5, is
        // accepted, whereas the offset must stay within 0 and 1.
        if (!(t.exitTime >= 0.f) || !std::isfinite(t.exitTime)) report(Join(at, "exitTime"), "must not be negative");
        if (!(t.duration >= 0.f) || !std::isfinite(t.duration)) report(Join(at, "duration"), "must not be negative");
        if (!(t.offset >= 0.f && t.offset <= 1.f)) report(Join(at, "offset"), "must be between 0 and 1");
        for (std::size_t i = 0; i < t.conditions.size(); ++i) {
            auto& condition = t.conditions[i];
            std::string cat = Index(Join(at, "conditions"), i);
            condition.parameterIndex = c.FindParameter(condition.parameter);
            // Without a parameter there is no type to test the mode against, and the -1 would
            // become a huge index below, so the loop moves on to the next condition.
            if (condition.parameterIndex < 0) {
                report(Join(cat, "parameter"), "no parameter named '" + condition.parameter + "'");
                continue;
            }
            auto type = c.parameters[static_cast<std::size_t>(condition.parameterIndex)].type;
            if (!ConditionFits(condition.mode, type))
                report(Join(cat, "mode"), EnumName(condition.mode) + " cannot test the " + EnumName(type) +
                                              " parameter '" + condition.parameter + "'");
        }
    }

    AnimatorController& c;
    const Report& report;
    AnimatorControllerLibrary* clipFiles;
    std::vector<std::shared_ptr<const AnimationClip>>& fileClips;
};

/// What an override file may hold: the controller it is made from and the clips it replaces.
struct ClipOverrides {
    std::string base;
    std::vector<AnimationClip> clips;
    FERN_FIELDS(ClipOverrides, base, clips)
};

/// Fills `c` with a copy of `base`'s parameters, clips and layers, with fresh copies of its
/// behaviours. Resolved links are left for the linker, so they point into `c` and not `base`.
void CopyStateMachine(const AnimatorController& base, AnimatorController& c) {
    // The field copy comes first because it gives c the same layers and states as the base, which
    // the loops then address by the base's indices. Cloning the behaviours keeps the two
    // controllers from sharing objects.
    fields::CopyValue(c.parameters, base.parameters);
    fields::CopyValue(c.clips, base.clips);
    fields::CopyValue(c.layers, base.layers);
    for (std::size_t l = 0; l < base.layers.size(); ++l)
        for (std::size_t s = 0; s < base.layers[l].states.size(); ++s)
            for (const auto& behaviour : base.layers[l].states[s].behaviours)
                c.layers[l].states[s].behaviours.push_back(behaviour->Clone());
}

/// Reads a file of the form {"base": "units/walker.json", "clips": [...]}: the state machine is
/// the base's, and each clip given replaces the base's clip of that name as written.
void ReadOverride(Json& json, AnimatorController& c, const Report& report, ReadContext& context,
                  AnimatorControllerLibrary* library, std::vector<std::shared_ptr<const AnimationClip>>& fileClips) {
    // The state machine must stay the base's, or the variants drift apart again.
    for (const char* member : {"parameters", "layers"})
        if (json.contains(member)) {
            report(member, "comes from the base; a file with a base only replaces clips");
            json.erase(member);
        }
    if (!json["base"].is_string()) {
        report("base", "expected the path of an animator file");
        return;
    }
    // Problems sent through check also clear this flag, and the linker at the end is then skipped.
    // It checks all clips again, so a bad replacement clip would otherwise be reported twice.
    bool clean = true;
    auto check = [&](const std::string& path, const std::string& reason) {
        clean = false;
        report(path, reason);
    };
    ReadContext overrideContext = context;
    overrideContext.onProblem = check;
    ClipOverrides overrides;
    fields::FromJson(json, overrides, overrideContext, "");
    if (overrides.base.empty()) {
        report("base", "expected the path of an animator file");
        return;
    }
    if (!library) {
        report("base", "base files cannot be used here");
        return;
    }
    // A null result has two causes. If file A names B as its base and B names A, loading A asks
    // for B, which asks for A while A is still loading; IsLoading tells this cycle apart from a
    // base that cannot be read.
    std::shared_ptr<const AnimatorController> base = library->Load(overrides.base);
    if (!base) {
        if (library->IsLoading(overrides.base))
            report("base", "'" + overrides.base + "' leads back to this file; bases must not form a cycle");
        else
            report("base", "base '" + overrides.base + "' cannot be loaded (see " +
                               library->DisplayPath(overrides.base) + ")");
        return;
    }
    CopyStateMachine(*base, c);
    for (std::size_t i = 0; i < overrides.clips.size(); ++i) {
        auto& clip = overrides.clips[i];
        std::string at = Index("clips", i);
        // Checked here, before the clip is copied into c, so that the reported path gives its
        // position in the override file and not its position in the base's clip list.
        clip.Check(at, check);
        auto replaced = std::find_if(c.clips.begin(), c.clips.end(),
                                     [&](const AnimationClip& own) { return own.name == clip.name; });
        if (clip.name.empty()) {
            check(Join(at, "name"), "a clip needs the name of the base's clip it replaces");
            continue;
        }
        bool twice = false;
        // Clips are replaced in place, before linking. With base clips Idle and Run, an override
        // named Run overwrites element 1, and the states that play Run are linked to the new clip.
        // The assignment replaces the whole clip, so nothing of the base's clip is merged in.
        for (std::size_t j = 0; j < i; ++j) twice = twice || overrides.clips[j].name == clip.name;
        if (twice)
            check(Join(at, "name"), "a second clip named '" + clip.name + "'");
        else if (replaced == c.clips.end())
            check(Join(at, "name"), "the base '" + overrides.base + "' has no clip named '" + clip.name + "'");
        else
            *replaced = clip;
    }
    if (clean) Linker(c, report, library, fileClips).Run();
}

} // namespace

// Names must match exactly, and the first match wins. The result is -1 when there is none, also
// for a layer without states.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// The key alone decides whether a warning is repeated: a second message under a known key is
// dropped even if its text differs. The method is const but still adds to warnedKeys.
void AnimatorController::WarnOnce(std::string_view key, const std::string& message) const {
    for (const auto& warned : warnedKeys)
        if (warned == key) return;
    warnedKeys.emplace_back(key);
    Log::Warning(message);
}

// Returns null if this call added a problem. Entries already in `problems` do not count, because
// only growth beyond the size taken at the start is tested. With a null clipFiles, files that name
// a base or a clip file are reported.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    const std::string& displayPath,
                                                                    std::vector<Problem>& problems,
                                                                    AnimatorControllerLibrary* clipFiles) {
    const std::size_t before = problems.size();
    Report report = [&](const std::string& path, const std::string& reason) {
        problems.push_back({displayPath, path, reason});
    };
    // The last two arguments mean no callback and no exceptions, so malformed text yields a
    // discarded value that is tested next.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        report("", "invalid JSON" + ParseErrorDetail(text));
        return nullptr;
    }
    if (!json.is_object()) {
        report("", "expected a JSON object");
        return nullptr;
    }

    auto controller = std::make_shared<AnimatorController>();
    controller->sourcePath = displayPath;
    ReadContext context;
    context.reportUnknownMembers = true;
    context.onProblem = report;
    // Behaviours of an override come as clones from the base, so this branch needs none of the
    // behaviour handling below.
    if (json.contains("base")) {
        ReadOverride(json, *controller, report, context, clipFiles, controller->fileClips);
        if (problems.size() != before) return nullptr;
        controller->IndexBehavioursAndCurves();
        return controller;
    }

    // Behaviours are objects of game classes with fields of their own: they are taken out
    // before the fixed-shape read and created through the behaviour registry afterwards.
    struct PendingBehaviours {
        std::size_t layer, state;
        Json list;
        std::string path;
    };
    std::vector<PendingBehaviours> pending;
    if (auto layers = json.find("layers"); layers != json.end() && layers->is_array()) {
        for (std::size_t l = 0; l < layers->size(); ++l) {
            Json& layer = (*layers)[l];
            // Entries of the wrong shape are passed over here and stay in the JSON for the field
            // read below.
            if (!layer.is_object()) continue;
            auto states = layer.find("states");
            if (states == layer.end() || !states->is_array()) continue;
            for (std::size_t s = 0; s < states->size(); ++s) {
                Json& state = (*states)[s];
                if (!state.is_object() || !state.contains("behaviours")) continue;
                // The list is moved out and its member erased, so the field read does not meet it.
                // The indices and the path are kept to find the state again and to report problems
                // at the place where the author wrote them.
                pending.push_back({l, s, std::move(state["behaviours"]),
                                   Join(Index(Join(Index("layers", l), "states"), s), "behaviours")});
                state.erase("behaviours");
            }
        }
    }

    fields::FromJson(json, *controller, context, "");

    // Runs even when the read reported problems, so one load can show both kinds. The controller
    // already sits at its final heap address, and adding behaviours afterwards does not move its
    // clips, so the links set here stay valid.
    Linker(*controller, report, clipFiles, controller->fileClips).Run();

    for (auto& p : pending) {
        // The indices come from the JSON, so they are checked against what the field read actually
        // produced before they are used.
        if (p.layer >= controller->layers.size() || p.state >= controller->layers[p.layer].states.size()) continue;
        auto& state = controller->layers[p.layer].states[p.state];
        if (!p.list.is_array()) {
            report(p.path, "expected a list");
            continue;
        }
        for (std::size_t i = 0; i < p.list.size(); ++i) {
            const Json& item = p.list[i];
            std::string at = Index(p.path, i);
            if (!item.is_object()) {
                report(at, "expected an object with a \"type\"");
                continue;
            }
            auto type = item.find("type");
            if (type == item.end() || !type->is_string()) {
                report(Join(at, "type"), "a state behaviour needs a \"type\"");
                continue;
            }
            const auto* entry = StateMachineBehaviourRegistry::Instance().Find(type->get_ref<const std::string&>());
            if (!entry) {
                report(Join(at, "type"), "unknown state behaviour '" + type->get<std::string>() + "'");
                continue;
            }
            auto behaviour = entry->create();
            // The reader shares the context, so a bad field goes through the same report callback.
            // The behaviour is still added, but the controller is then dropped by the count test
            // below.
            FieldReader reader(item, context, at);
            entry->readFields(*behaviour, reader);
            reader.ReportUnknownMembers();
            state.behaviours.push_back(std::move(behaviour));
        }
    }
    if (problems.size() != before) return nullptr;
    controller->IndexBehavioursAndCurves();
    return controller;
}

void AnimatorController::IndexBehavioursAndCurves() {
    // Flat behaviour indices and curve slots, so that animators keep plain arrays.
    auto& c = *this;
    for (auto& layer : c.layers)
        for (auto& state : layer.states) {
            state.behaviourBegin = c.totalBehaviours;
            c.totalBehaviours += static_cast<int>(state.behaviours.size());
        }
    auto slotOf = [&](const AnimationCurve& curve) {
        int target = -1;
        for (std::size_t i = 0; i < c.targets.size(); ++i)
            if (c.targets[i] == curve.path) target = static_cast<int>(i);
        if (target < 0) {
            target = static_cast<int>(c.targets.size());
            c.targets.push_back(curve.path);
        }
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            if (c.slots[i].target == target && c.slots[i].property == curve.property) return static_cast<int>(i);
        c.slots.push_back({target, curve.property});
        return static_cast<int>(c.slots.size()) - 1;
    };
    for (auto& layer : c.layers)
        for (auto& state : layer.states)
            if (state.motion)
                for (const auto& curve : state.motion->curves) slotOf(curve);
    for (auto& layer : c.layers)
        for (auto& state : layer.states) {
            state.curveOfSlot.assign(c.slots.size(), -1);
            if (!state.motion) continue;
            for (std::size_t i = 0; i < state.motion->curves.size(); ++i)
                state.curveOfSlot[static_cast<std::size_t>(slotOf(state.motion->curves[i]))] = static_cast<int>(i);
        }
    // What an animator walks each step: per state the curves it plays, per kind of slot.
    for (auto& layer : c.layers)
        for (auto& state : layer.states)
            for (std::size_t s = 0; s < state.curveOfSlot.size(); ++s) {
                const int curve = state.curveOfSlot[s];
                if (curve < 0) continue;
                const auto property = c.slots[s].property;
                (IsRendererProperty(property) ? state.rendererCurves : state.transformCurves)
                    .push_back({s, &state.motion->curves[static_cast<std::size_t>(curve)],
                                property == AnimationCurve::Property::Sprite});
            }
    for (std::size_t s = 0; s < c.slots.size(); ++s) {
        if (IsRendererProperty(c.slots[s].property)) {
            c.rendererSlotList.push_back(s);
            continue;
        }
        c.transformSlotList.push_back(s);
        const auto target = static_cast<std::size_t>(c.slots[s].target);
        if (std::find(c.transformTargetList.begin(), c.transformTargetList.end(), target) == c.transformTargetList.end())
            c.transformTargetList.push_back(target);
    }
}

} // namespace fern::engine
