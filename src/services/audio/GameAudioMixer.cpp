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

engine::AudioMixer GameAudioMixer::Load(const std::filesystem::path& layoutFile) {
    std::ifstream in(layoutFile, std::ios::binary);
    if (!in) {
        engine::Log::Error("The audio mixer layout " + layoutFile.string() + " cannot be read; only \"Master\" is mixed");
        return engine::AudioMixer();
    }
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
    if (problems.empty()) {
        try {
            return engine::AudioMixer(layout);
        } catch (const engine::GameError& e) {
            problems = e.what();
        }
    }
    engine::Log::Error("The audio mixer layout " + layoutFile.string() + " is broken (" + problems +
                       "); only \"Master\" is mixed");
    return engine::AudioMixer();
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
