#include "services/audio/GameAudioMixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/assets/FieldIO.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"

namespace fern {

namespace {

/// Reads the layout file into `mixer`; returns why it could not (empty when it could).
std::string ReadLayout(const std::filesystem::path& layoutFile, engine::AudioMixer& mixer) {
    std::ifstream in(layoutFile, std::ios::binary);
    if (!in) return "cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    engine::AudioMixerLayout layout;
    std::string problems;
    engine::ReadContext context;
    context.reportUnknownMembers = true;
    context.onProblem = [&](const std::string& path, const std::string& reason) {
        problems += (problems.empty() ? "" : "; ") + (path.empty() ? reason : path + ": " + reason);
    };
    engine::ReadJsonText(text.str(), layout, context);
    if (!problems.empty()) return "is broken (" + problems + ")";
    try {
        mixer = engine::AudioMixer(layout);
    } catch (const engine::GameError& e) {
        return std::string("is broken (") + e.what() + ")";
    }
    return {};
}

} // namespace

engine::AudioMixer GameAudioMixer::Load(const std::filesystem::path& layoutFile) {
    engine::AudioMixer mixer;
    std::string problem = ReadLayout(layoutFile, mixer);
    if (problem.empty()) return mixer;
    engine::Log::Error("The audio mixer layout " + layoutFile.string() + " " + problem + "; only \"Master\" is mixed");
    return engine::AudioMixer();
}

std::string GameAudioMixer::LayoutProblem(const std::filesystem::path& layoutFile) {
    engine::AudioMixer mixer;
    std::string problem = ReadLayout(layoutFile, mixer);
    if (!problem.empty()) return problem;
    for (const char* group : {kMusicGroup, kSfxGroup})
        if (mixer.FindGroup(group) < 0) return std::string("has no group \"") + group + "\"";
    for (const char* parameter : {kMusicVolume, kSoundVolume})
        if (!mixer.GetFloat(parameter)) return std::string("exposes no \"") + parameter + "\"";
    return {};
}

float GameAudioMixer::VolumeToDecibels(float volume) {
    if (!(volume > 0.f)) return kOffDecibels;
    return std::clamp(20.f * std::log10(std::min(volume, 1.f)), kOffDecibels, kOnDecibels);
}

bool GameAudioMixer::EnableAudioParam(engine::AudioMixer* mixer, const std::string& paramName, bool isEnabled, float volume) {
    if (mixer && mixer->SetFloat(paramName, isEnabled ? VolumeToDecibels(volume) : kOffDecibels)) return true;
    engine::Log::Error("'" + paramName + "' could not be set");
    return false;
}

} // namespace fern
