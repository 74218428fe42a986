#include "engine/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace fern::engine {

namespace {

// A failed start is only logged; Open asks TTF_WasInit again and then hands out faces with a null
// font.
void EnsureTtf() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::Error(std::string("Could not start the font library: ") + TTF_GetError());
}

} // namespace

FontLibrary::Files FontLibrary::SystemFiles() {
    const std::string q = "/usr/share/fonts/truetype/quicksand/Quicksand-";
    const std::string d = "/usr/share/fonts/truetype/dejavu/DejaVuSans";
    Files f;
    f.primary[static_cast<int>(FontWeight::Light)] = {q + "Light.ttf", q + "Regular.ttf"};
    f.primary[static_cast<int>(FontWeight::Regular)] = {q + "Regular.ttf", q + "Medium.ttf"};
    f.primary[static_cast<int>(FontWeight::Medium)] = {q + "Medium.ttf", q + "Regular.ttf"};
    f.primary[static_cast<int>(FontWeight::Bold)] = {q + "Bold.ttf", q + "Medium.ttf"};
    f.fallback[static_cast<int>(FontWeight::Light)] = {d + "-ExtraLight.ttf", d + ".ttf"};
    f.fallback[static_cast<int>(FontWeight::Regular)] = {d + ".ttf"};
    f.fallback[static_cast<int>(FontWeight::Medium)] = {d + ".ttf"};
    f.fallback[static_cast<int>(FontWeight::Bold)] = {d + "-Bold.ttf", d + ".ttf"};
    return f;
}

FontLibrary::FontLibrary(Files files_) : fileLists(std::move(files_)) { EnsureTtf(); }

FontLibrary::~FontLibrary() {
    for (auto& f : files)
        if (f.font) TTF_CloseFont(f.font);
}

const FontLibrary::Face& FontLibrary::Open(bool fallback, FontWeight weight, int pixelSize) {
    for (const auto& e : faces)
        if (e.fallback == fallback && e.weight == weight && e.size == pixelSize) return e.face;
    Face face;
    face.pixelSize = pixelSize;
    if (TTF_WasInit()) {
        for (const auto& path : (fallback ? fileLists.fallback : fileLists.primary)[static_cast<int>(weight)]) {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) continue;
            face.font = FileFont(path, pixelSize);
            if (face.font) break;
        }
    }
    if (face.font && Use(face)) {
        face.ascent = TTF_FontAscent(face.font);
        face.height = TTF_FontHeight(face.font);
        face.lineSkip = TTF_FontLineSkip(face.font);
    } else {
        face.font = nullptr;
    }
    faces.push_back({fallback, weight, pixelSize, face});
    return faces.back().face;
}

TTF_Font* FontLibrary::FileFont(const std::string& path, int pixelSize) {
    for (const auto& f : files)
        if (f.path == path) return f.font;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    files.push_back({path, font, pixelSize});
    return font;
}

TTF_Font* FontLibrary::Use(const Face& face) {
    if (!face.font) return nullptr;
    for (auto& f : files) {
        if (f.font != face.font) continue;
        // Setting the size is what opening at that size does; it empties the glyph cache.
        if (f.size != face.pixelSize) {
            if (TTF_SetFontSize(f.font, face.pixelSize) != 0) return nullptr;
            f.size = face.pixelSize;
        }
        return f.font;
    }
    return nullptr;
}

const FontLibrary::Face& FontLibrary::Primary(FontWeight weight, int pixelSize) {
    const Face& p = Open(false, weight, pixelSize);
    if (p.font) return p;
    return Open(true, weight, pixelSize);
}

const FontLibrary::Face& FontLibrary::Fallback(FontWeight weight, int pixelSize) {
    const Face& f = Open(true, weight, pixelSize);
    if (f.font) return f;
    return Open(false, weight, pixelSize);
}

const FontLibrary::Face& FontLibrary::ForCodepoint(FontWeight weight, int pixelSize, std::uint32_t codepoint) {
    const Face& p = Primary(weight, pixelSize);
    // A null font here means both roles have failed already. Codes below 0x80 are taken as present
    // without asking: 0x41 returns at once, while 0x20AC is looked up in the font.
    if (!p.font || codepoint < 0x80 || TTF_GlyphIsProvided32(p.font, codepoint)) return p;
    const Face& f = Fallback(weight, pixelSize);
    if (f.font && TTF_GlyphIsProvided32(f.font, codepoint)) return f;
    return p;
}

bool FontLibrary::available() {
    bool ok = Primary(FontWeight::Regular, 16).font != nullptr;
    if (!ok && !reportedMissing) {
        reportedMissing = true;
        Log::Error("No font could be opened (install fonts-quicksand or fonts-dejavu-core): text is not drawn");
    }
    return ok;
}

} // namespace fern::engine
