/*
 * Holds a tree of volume groups and turns it into linear gains. The constructor resolves names to
 * indices and rejects bad layouts, so later calls can index groups and walk parents without
 * repeating those checks. SetFloat and ClearFloat change a group's volume through a parameter, and
 * GroupGain reads the current volumes on each call, so a change needs no refresh.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameError.h"

namespace fern::engine {

namespace {
float ClampDecibels(float decibels) {
    return std::clamp(decibels, AudioMixer::kSilentDecibels, AudioMixer::kMaxDecibels);
}
} // namespace

// Master sits at index 0 with parent -1; FindGroup and the parent walks rely on both.
AudioMixer::AudioMixer() { groups.push_back(Group{kMasterGroup, -1, 0.0f, 0.0f}); }

AudioMixer::AudioMixer(const AudioMixerLayout& layout) : AudioMixer() {
    // Master may be listed to give it a volume; it cannot have a parent.
    for (const auto& g : layout.groups) {
        if (g.name.empty()) throw GameError("Audio mixer: a group has no name");
        if (g.name == kMasterGroup) {
            if (!g.parent.empty()) throw GameError("Audio mixer: \"Master\" cannot have a parent");
            // Both values are set so that ClearFloat returns Master to the layout's volume, not to
            // 0 dB.
            groups[0].volume = groups[0].authoredVolume = ClampDecibels(g.volume);
            continue;
        }
        if (FindGroup(g.name) >= 0) throw GameError("Audio mixer: the group '" + g.name + "' is listed twice");
        float volume = ClampDecibels(g.volume);
        groups.push_back(Group{g.name, -1, volume, volume});
    }
    // A second pass, since a group may name a parent listed after it. An empty parent resolves to
    // Master through FindGroup.
    for (const auto& g : layout.groups) {
        if (g.name == kMasterGroup) continue;
        int parent = FindGroup(g.parent);
        if (parent < 0)
            throw GameError("Audio mixer: the group '" + g.name + "' feeds the unknown group '" + g.parent + "'");
        groups[static_cast<std::size_t>(FindGroup(g.name))].parent = parent;
    }
    // Every chain must reach Master.
    for (std::size_t i = 1; i < groups.size(); ++i) {
        int at = static_cast<int>(i);
        for (std::size_t steps = 0; at > 0; ++steps) {
            // A walk longer than the number of groups must have revisited one: with A feeding B
            // and B feeding A, index 0 is never reached, and GroupGain would loop forever.
            if (steps > groups.size()) throw GameError("Audio mixer: the group '" + groups[i].name + "' feeds itself");
            at = groups[static_cast<std::size_t>(at)].parent;
        }
    }
    for (const auto& p : layout.exposedParameters) {
        if (p.name.empty()) throw GameError("Audio mixer: an exposed parameter has no name");
        if (FindParameter(p.name)) throw GameError("Audio mixer: the parameter '" + p.name + "' is listed twice");
        int group = FindGroup(p.group);
        if (group < 0)
            throw GameError("Audio mixer: the parameter '" + p.name + "' drives the unknown group '" + p.group + "'");
        parameters.push_back(Parameter{p.name, group});
    }
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const Parameter* p = FindParameter(parameter);
    // NaN is refused here because clamping would let it through.
    if (!p || std::isnan(decibels)) return false;
    groups[static_cast<std::size_t>(p->group)].volume = ClampDecibels(decibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const Parameter* p = FindParameter(parameter);
    if (!p) return std::nullopt;
    return groups[static_cast<std::size_t>(p->group)].volume;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const Parameter* p = FindParameter(parameter);
    if (!p) return false;
    auto& g = groups[static_cast<std::size_t>(p->group)];
    g.volume = g.authoredVolume;
    return true;
}

int AudioMixer::FindGroup(std::string_view name) const {
    if (name.empty()) return 0;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == name) return static_cast<int>(i);
    return -1;
}

float AudioMixer::GroupGain(int group) const {
    float gain = 1.0f;
    // Decibels add up as gains multiply: a group at -6 under Master at -6 gives about 0.5 * 0.5 =
    // 0.25. A group of -1 skips the loop and gives 1.
    for (int at = group; at >= 0 && at < groupCount(); at = groups[static_cast<std::size_t>(at)].parent)
        gain *= DecibelsToGain(groups[static_cast<std::size_t>(at)].volume);
    return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated test sends NaN to silence too. The floor gives exactly 0, which mutes every
    // group feeding this one.
    if (!(decibels > kSilentDecibels)) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // Zero, negative and NaN gains have no usable logarithm, so they map to the floor.
    if (!(gain > 0.0f)) return kSilentDecibels;
    return ClampDecibels(20.0f * std::log10(gain));
}

} // namespace fern::engine
