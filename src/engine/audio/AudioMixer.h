#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Fields.h"

namespace fern::engine {

/// One group of the mixer as authored: its name, the group it feeds ("Master" when empty) and
/// its volume in decibels.
struct AudioMixerGroupLayout {
    std::string name;
    std::string parent;
    float volume = 0.0f;
    FERN_FIELDS(AudioMixerGroupLayout, name, parent, volume)
};

/// A parameter the game may set by name; it drives the volume (dB) of one group.
struct AudioMixerParameterLayout {
    std::string name;
    std::string group;
    FERN_FIELDS(AudioMixerParameterLayout, name, group)
};

/// The authored shape of a mixer (content: a JSON file under assets/audio).
struct AudioMixerLayout {
    std::vector<AudioMixerGroupLayout> groups;
    std::vector<AudioMixerParameterLayout> exposedParameters;
    FERN_FIELDS(AudioMixerLayout, groups, exposedParameters)
};

/// A tree of groups under "Master", each with a volume in decibels, and named exposed
/// parameters that set those volumes. A source plays through one group; its gain is the product
/// of the gains of that group and every group above it.
///
/// Decibels become gain as 10^(dB/20): 0 dB is 1, -6 dB about 0.5, and -80 dB (the floor) or
/// below is silence. Values are kept within [-80, 20] dB.
class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;
    static constexpr const char* kMasterGroup = "Master";

    /// A mixer with only "Master".
    AudioMixer();
    /// Builds the layout; throws GameError naming the problem for a duplicate or unnamed group, an
    /// unknown parent, a cycle, or a parameter on an unknown group or with a duplicate name.
    explicit AudioMixer(const AudioMixerLayout& layout);

    /// Sets an exposed parameter to `decibels` (clamped to [-80, 20]). False, and nothing
    /// changes, when no parameter has that name or the value is not a number.
    bool SetFloat(std::string_view parameter, float decibels);
    /// The current value of an exposed parameter, or nothing for an unknown name.
    std::optional<float> GetFloat(std::string_view parameter) const;
    /// Puts a parameter back to its group's authored volume; false for an unknown name.
    bool ClearFloat(std::string_view parameter);

    /// The index of a group by name, or -1. The empty name is "Master".
    int FindGroup(std::string_view name) const;
    int groupCount() const { return static_cast<int>(groups.size()); }
    const std::string& GroupName(int group) const { return groups[static_cast<std::size_t>(group)].name; }
    /// The group's own volume in dB.
    float GroupVolume(int group) const { return groups[static_cast<std::size_t>(group)].volume; }
    /// The linear gain a source in this group gets from the mixer (its chain up to Master).
    float GroupGain(int group) const;

    static float DecibelsToGain(float decibels);
    /// The decibels of a linear gain; -80 for 0 or less.
    static float GainToDecibels(float gain);

private:
    struct Group {
        std::string name;
        int parent = -1;
        float volume = 0.0f;
        float authoredVolume = 0.0f;
    };
    struct Parameter {
        std::string name;
        int group = 0;
    };

    const Parameter* FindParameter(std::string_view name) const;

    std::vector<Group> groups;
    std::vector<Parameter> parameters;
};

} // namespace fern::engine
