#include "engine/audio/AudioClipLibrary.h"

#include "engine/assets/JsonFiles.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "engine/assets/FieldIO.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/MusicDescription.h"
#include "engine/audio/synth/Sequencer.h"
#include "engine/audio/synth/SoundDescription.h"
#include "engine/audio/synth/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/WorkTimer.h"

namespace fern::engine {

namespace {

/// The last two pieces of music asked for, the latest first: the map's and a battle's take turns,
/// and making either again on every switch costs a headless run of battles most of its time.
class RecentMusic {
public:
    void Hold(const Ref<AudioClip>& clip) {
        if (held[0] == clip) return;
        held[1] = std::move(held[0]);
        held[0] = clip;
    }

private:
    Ref<AudioClip> held[2];
};

RecentMusic& LastMusic() {
    static RecentMusic recent;
    return recent;
}

} // namespace

AudioClipLibrary::AudioClipLibrary(std::filesystem::path root) : rootFolder(std::move(root)) {}

void AudioClipLibrary::Add(std::string path, Ref<AudioClip> clip) {
    cache[std::move(path)] = Entry{std::move(clip), {}, false};
}

Ref<AudioClip> AudioClipLibrary::Get(std::string_view path) {
    std::string key(path);
    if (auto it = cache.find(key); it != cache.end()) {
        if (!it->second.keptWhileUsed) return it->second.clip;  // nullptr: known to be missing
        if (Ref<AudioClip> alive = it->second.used.lock()) {
            LastMusic().Hold(alive);
            return alive;
        }
        cache.erase(it);  // music nothing holds any more: made again
    }
    Rendered rendered = Load(path);
    if (!rendered.clip) {
        std::string reason = rendered.problems.empty() ? "it cannot be played" : rendered.problems.front();
        if (rendered.problems.size() > 1)
            reason += " (and " + std::to_string(rendered.problems.size() - 1) + " more problems)";
        Log::Warning("Sound 'audio:" + key + "' stays silent: " + reason);
    }
    if (rendered.keptWhileUsed)
        cache[key] = Entry{nullptr, rendered.clip, true};
    else
        cache[key] = Entry{rendered.clip, {}, false};
    return rendered.clip;
}

std::size_t AudioClipLibrary::pcmBytes() const {
    std::size_t total = 0;
    for (const auto& [path, entry] : cache) {
        Ref<AudioClip> clip = entry.keptWhileUsed ? entry.used.lock() : entry.clip;
        if (clip) total += clip->pcm().size_bytes();
    }
    return total;
}

std::vector<std::pair<std::string, std::size_t>> AudioClipLibrary::PcmBytesByPath() const {
    std::vector<std::pair<std::string, std::size_t>> clips;
    for (const auto& [path, entry] : cache) {
        Ref<AudioClip> clip = entry.keptWhileUsed ? entry.used.lock() : entry.clip;
        if (clip) clips.emplace_back(path, clip->pcm().size_bytes());
    }
    std::sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return clips;
}

// Reads the file afresh and ignores the cache, so a clip put in with Add does not hide a missing
// file.
std::string AudioClipLibrary::Problem(std::string_view path) const {
    Rendered checked = Load(path, false);
    return checked.problems.empty() ? std::string() : checked.problems.front();
}

AudioClipLibrary::Rendered AudioClipLibrary::Load(std::string_view path, bool render) const {
    std::filesystem::path file = rootFolder / std::filesystem::path(std::string(path));
    std::ifstream in(file, std::ios::binary);
    // An empty path would name the root folder itself, so it is refused whatever the stream says.
    if (path.empty() || !in) return {nullptr, {"no such file " + file.string()}};
    std::ostringstream text;
    text << in.rdbuf();
    return Render(text.str(), std::string(path), render);
}

namespace {

/// Rendered clips of the whole process by name and description text. Rendering a piece of music
/// takes tens of milliseconds; a process that starts the audio more than once (a series of
/// headless battles, the tests) renders each sound once, and music again only when nothing held
/// it meanwhile (the last two pieces of music asked for are held here). Clips are never changed after
/// rendering, so sharing them is safe; keying by the text keeps an edited file from reusing a
/// stale clip.
struct RenderedClip {
    Ref<AudioClip> clip;            // sounds
    std::weak_ptr<AudioClip> used;  // music
};

std::unordered_map<std::string, RenderedClip>& RenderedClips() {
    static std::unordered_map<std::string, RenderedClip> clips;
    return clips;
}

} // namespace

AudioClipLibrary::Rendered AudioClipLibrary::Render(std::string_view text, const std::string& name, bool render) {
    std::string key;
    if (render) {
        key.reserve(name.size() + 1 + text.size());
        key.append(name).append(1, '\0').append(text);
        if (auto it = RenderedClips().find(key); it != RenderedClips().end()) {
            if (it->second.clip) return {it->second.clip, {}};
            if (Ref<AudioClip> alive = it->second.used.lock()) {
                LastMusic().Hold(alive);
                return {alive, {}, true};
            }
            RenderedClips().erase(it);
        }
    }
    Rendered result = RenderUncached(text, name, render);
    if (render && result.clip) {
        if (result.keptWhileUsed) {
            RenderedClips().emplace(std::move(key), RenderedClip{nullptr, result.clip});
            LastMusic().Hold(result.clip);
        } else {
            RenderedClips().emplace(std::move(key), RenderedClip{result.clip, {}});
        }
    }
    return result;
}

AudioClipLibrary::Rendered AudioClipLibrary::RenderUncached(std::string_view text, const std::string& name,
                                                            bool render) {
    Rendered result;
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        result.problems.push_back("invalid JSON" + JsonParseErrorDetail(text));
        return result;
    }
    if (!json.is_object()) {
        result.problems.push_back("not a JSON object");
        return result;
    }
    ReadContext context;
    context.reportUnknownMembers = true;
    context.onProblem = [&](const std::string& path, const std::string& reason) {
        result.problems.push_back(path.empty() ? reason : path + ": " + reason);
    };
    auto type = json.find("type");
    if (type != json.end() && *type == "Music") {
        MusicDescription music;
        fields::FromJson(json, music, context, "");
        for (auto& p : Sequencer::Check(music)) result.problems.push_back(std::move(p));
        if (!result.problems.empty() || !render) return result;
        // Music takes tens of milliseconds: it is made beside the frame that asked for it (the
        // audio update at the frame's end waits for what is not finished by then).
        int rate = music.sampleRate;
        result.clip = std::make_shared<AudioClip>(name, 2, rate, [music = std::move(music)] {
            WorkTimer timer(WorkTimer::Kind::Synthesize);
            return Sequencer::RenderPcm(music);
        });
        result.keptWhileUsed = true;
    } else if (type != json.end() && *type == "Sound") {
        SoundDescription sound;
        fields::FromJson(json, sound, context, "");
        for (auto& p : SoundSynth::Check(sound)) result.problems.push_back(std::move(p));
        if (!result.problems.empty() || !render) return result;
        WorkTimer timer(WorkTimer::Kind::Synthesize);
        auto samples = SoundSynth::Render(sound);
        result.clip = AudioClip::FromFloats(name, 1, sound.sampleRate, samples);
    } else {
        result.problems.push_back("type: expected \"Sound\" or \"Music\"");
    }
    return result;
}

} // namespace fern::engine
