#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

#include "engine/render/Renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace fern::engine {

/// The game's fonts through SDL2_ttf: Quicksand in four weights, DejaVu Sans as the fallback for
/// glyphs Quicksand lacks (and for everything when Quicksand is not installed). Opens a font
/// face once per (weight, pixel size) and keeps it while it is used: a face (with its glyph
/// cache, most of its memory) unused for kKeptFrames frames is closed and opened again when
/// asked for, which draws the same glyphs.
///
/// When no font file can be opened at all, one error is logged and text is not drawn; nothing
/// crashes.
class FontLibrary {
public:
    /// One font face at one size.
    struct Face {
        TTF_Font* font = nullptr;
        int ascent = 0;
        int height = 0;
        int lineSkip = 0;
    };

    /// The files searched, in order, for each weight; the first that opens is used.
    struct Files {
        std::vector<std::string> primary[4];  // by FontWeight
        std::vector<std::string> fallback[4];
    };

    /// The installed Quicksand and DejaVu Sans files (fonts-quicksand, fonts-dejavu-core).
    static Files SystemFiles();

    explicit FontLibrary(Files files = SystemFiles());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The primary face (null font when none could be opened).
    const Face& Primary(FontWeight weight, int pixelSize);
    /// The fallback face (null font when none could be opened).
    const Face& Fallback(FontWeight weight, int pixelSize);
    /// The face that has the glyph: the primary when it does, else the fallback when that
    /// does, else the primary (which draws its "missing glyph" box).
    const Face& ForCodepoint(FontWeight weight, int pixelSize, std::uint32_t codepoint);

    /// True when at least one font file opened.
    bool available();

    /// Frames a face stays open after it was last asked for.
    static constexpr std::uint64_t kKeptFrames = 600;
    /// Starts a frame: faces unused for kKeptFrames frames are closed. A face handed out stays
    /// valid until then.
    void NextFrame();
    /// Faces open now.
    int openCount() const;

private:
    struct Entry {
        bool fallback;
        FontWeight weight;
        int size;
        Face face;
        std::uint64_t lastUsed = 0;
        bool closed = false;  // closed for disuse; opened again in place when asked for
    };
    const Face& Open(bool fallback, FontWeight weight, int pixelSize);
    void OpenFace(Entry& entry);

    Files files;
    std::deque<Entry> faces;  // a deque: faces handed out stay where they are
    Face none;
    bool reportedMissing = false;
    std::uint64_t frame = 0;
};

} // namespace fern::engine
