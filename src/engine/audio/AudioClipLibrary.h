#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/ResourceRef.h"

namespace fern::engine {

class AudioClip;

/// The clips that "audio:" references name, made on first use and kept for the run; music
/// (megabytes a piece) only while something holds it, or while it is one of the last two pieces
/// of music asked for: asked again after that, it is made again, in the background.
///
/// A path names a description under the root (assets/audio): "sfx/bite.json" is a sound for the
/// synthesizer ("type": "Sound"), "music/island1.json" music for the sequencer ("type": "Music").
/// A missing or broken description gives no clip — the sound stays silent — and one warning
/// naming it; asking again stays quiet.
class AudioClipLibrary {
public:
    explicit AudioClipLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return rootFolder; }

    /// The clip of a path, or nullptr (warned once per path).
    Ref<AudioClip> Get(std::string_view path);
    /// The same for a reference; an empty reference is no clip, without a warning.
    Ref<AudioClip> Get(const AudioRef& ref) { return ref.IsEmpty() ? nullptr : Get(ref.path); }
    /// Puts a clip under a path (clips made in code, tests); replaces what was there.
    void Add(std::string path, Ref<AudioClip> clip);
    /// Paths made or added so far.
    std::size_t cachedCount() const { return cache.size(); }
    /// Bytes of PCM held by the clips made or added so far, for memory reports.
    std::size_t pcmBytes() const;
    /// pcmBytes() by path, the largest first.
    std::vector<std::pair<std::string, std::size_t>> PcmBytesByPath() const;

    /// What rendering a description text gives: a clip, or the problems that kept it from one
    /// (each "field.path: reason").
    struct Rendered {
        Ref<AudioClip> clip;
        std::vector<std::string> problems;
        /// Music: caches keep it only while it is in use.
        bool keptWhileUsed = false;
    };
    /// Parses and renders a description (no log). `name` becomes the clip's name. A description
    /// rendered before in this process gives the same clip again.
    /// With `render` false it only checks: no clip, just the problems (cheap, for asset checks).
    static Rendered Render(std::string_view text, const std::string& name, bool render = true);
    /// Reads and renders (or only checks) the file of a path under the root; no log.
    Rendered Load(std::string_view path, bool render = true) const;
    /// Why the sound at `path` cannot be played ("no such file ...", "layers[0].volume: ..."), or
    /// an empty text when it can. Checks without rendering.
    std::string Problem(std::string_view path) const;

private:
    static Rendered RenderUncached(std::string_view text, const std::string& name, bool render);

    struct Entry {
        Ref<AudioClip> clip;            // nullptr: known to be missing
        std::weak_ptr<AudioClip> used;  // music, kept while used
        bool keptWhileUsed = false;
    };
    std::filesystem::path rootFolder;
    std::unordered_map<std::string, Entry> cache;
};

} // namespace fern::engine
