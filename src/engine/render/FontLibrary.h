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
/// glyphs Quicksand lacks (and for everything when Quicksand is not installed). Each font file
/// is opened once and serves every pixel size (a face per size would hold its own copy of the
/// font's tables and glyph cache; texts that grow and shrink ask for dozens of sizes): a
/// face's font is set to the face's size by Use before it measures or draws.
///
/// When no font file can be opened at all, one error is logged and text is not drawn; nothing
/// crashes.
class FontLibrary {
public:
    /// One font face at one size. Its font is shared with the other sizes of the same file:
    /// pass the face through Use before measuring or drawing with it.
    struct Face {
        TTF_Font* font = nullptr;
        int ascent = 0;
        int height = 0;
        int lineSkip = 0;
        int pixelSize = 0;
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

    /// The face's font set to the face's size (null for a face without a font).
    TTF_Font* Use(const Face& face);
    /// Font files open now.
    int openCount() const { return static_cast<int>(files.size()); }

private:
    struct Entry {
        bool fallback;
        FontWeight weight;
        int size;
        Face face;
    };
    /// One open font file and the size it is set to.
    struct OpenFile {
        std::string path;
        TTF_Font* font = nullptr;
        int size = 0;
    };
    const Face& Open(bool fallback, FontWeight weight, int pixelSize);
    /// The open font of `path` (opened at `pixelSize` when it is not yet); null when it
    /// does not open.
    TTF_Font* FileFont(const std::string& path, int pixelSize);

    Files fileLists;
    std::vector<OpenFile> files;
    std::deque<Entry> faces;  // a deque: faces handed out stay where they are
    Face none;
    bool reportedMissing = false;
};

} // namespace fern::engine
