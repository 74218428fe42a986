#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace fern::engine {

class FontLibrary;

/// Lays out texts and keeps each laid-out text as one white texture (tinted when drawn), so a
/// label that stays the same costs one lookup per frame. Texts not used for a while are
/// dropped. A text that is only measured (a label shrinking to fit tries several sizes) keeps
/// its size and no pixels; its texture is made the first time it is drawn.
class TextCache {
public:
    /// One laid-out text.
    struct Entry {
        std::unique_ptr<Texture> texture;  // null for an empty text, without a renderer, or
                                           // when only measured so far
        Vector2 size;                      // pixels
        std::uint64_t lastUsed = 0;
        int framesUsed = 0;                // frames it was asked for in
        bool composed = false;             // the texture was made (or could not be)
    };

    /// Texts unused for this many frames are dropped.
    static constexpr std::uint64_t keepFrames = 300;
    /// A text of at least passingFromPixels pixels asked for in fewer frames than
    /// settledFrames is passing: a speech bubble that grows wraps its text at a new width in
    /// nearly every frame. Unused for passingKeepFrames it is dropped (asked for again, it is
    /// laid out again the same). Smaller texts (a counter pulsing through a few sizes, again
    /// and again) cost little to keep and more to lay out anew.
    static constexpr int settledFrames = 3;
    static constexpr std::uint64_t passingKeepFrames = 2;
    static constexpr long passingFromPixels = 128 * 64;
    /// Most texts kept; beyond it the least recently used go first.
    static constexpr std::size_t maxEntries = 1024;

    /// `renderer` may be null: then only sizes are computed.
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The text laid out with these settings; `wrapWidth` > 0 breaks lines at spaces to fit.
    /// Null when no font is available. With `texture` false only the size is wanted: the entry
    /// may come without a texture.
    const Entry* Get(std::string_view text, FontWeight weight, int pixelSize, TextAlign align, int wrapWidth,
                     bool texture = true);

    /// Advances the frame counter and drops texts unused for keepFrames frames.
    void NextFrame();
    void Clear() { entries.clear(); }
    void SetRenderer(SDL_Renderer* value);
    std::size_t size() const { return entries.size(); }
    /// Bytes of the kept texts' pixels (4 a pixel), for memory reports.
    std::size_t pixelBytes() const;
    /// The kept texts with pixels and their bytes, the largest first, for memory reports.
    std::vector<std::pair<std::string, std::size_t>> PixelBytesByText() const;

private:
    struct Run {
        std::size_t begin, end;  // bytes of the text
        bool fallback;
    };
    struct Line {
        std::size_t begin, end;
        int width = 0;
    };

    int MeasureRange(std::string_view text, std::size_t begin, std::size_t end, FontWeight weight, int size);
    void SplitRuns(std::string_view text, std::size_t begin, std::size_t end, FontWeight weight, int size);
    void LayOut(std::string_view text, FontWeight weight, int size, int wrapWidth);
    /// The size of the laid-out lines, and with `draw` their pixels (null without a renderer).
    SDL_Surface* Compose(std::string_view text, FontWeight weight, int size, TextAlign align, int& outW, int& outH,
                         bool draw);
    void Evict();
    static bool IsLarge(const Entry& entry);
    void MakeTexture(std::string_view text, FontWeight weight, int size, TextAlign align, int wrapWidth, Entry& entry);

    SDL_Renderer* renderer;
    FontLibrary& fonts;
    std::unordered_map<std::string, Entry> entries;
    std::string key;           // reused lookup key
    std::string runText;       // reused NUL-terminated run
    std::vector<Run> runs;     // reused
    std::vector<Line> lines;   // reused
    std::uint64_t frame = 0;
    /// Large entries that may still be passing; none: the frame's look for them is skipped.
    std::size_t passing = 0;
};

} // namespace fern::engine
