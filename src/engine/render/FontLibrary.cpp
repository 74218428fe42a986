#include "engine/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace fern::engine {

namespace {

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

FontLibrary::FontLibrary(Files files_) : files(std::move(files_)) { EnsureTtf(); }

FontLibrary::~FontLibrary() {
    for (auto& e : faces)
        if (e.face.font) TTF_CloseFont(e.face.font);
}

const FontLibrary::Face& FontLibrary::Open(bool fallback, FontWeight weight, int pixelSize) {
    for (auto& e : faces)
        if (e.fallback == fallback && e.weight == weight && e.size == pixelSize) {
            e.lastUsed = frame;
            if (e.closed) OpenFace(e);
            return e.face;
        }
    faces.push_back({fallback, weight, pixelSize, Face{}, frame, false});
    OpenFace(faces.back());
    return faces.back().face;
}

void FontLibrary::OpenFace(Entry& entry) {
    entry.closed = false;
    Face face;
    if (TTF_WasInit()) {
        for (const auto& path : (entry.fallback ? files.fallback : files.primary)[static_cast<int>(entry.weight)]) {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) continue;
            face.font = TTF_OpenFont(path.c_str(), entry.size);
            if (face.font) break;
        }
    }
    if (face.font) {
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        face.ascent = TTF_FontAscent(face.font);
        face.height = TTF_FontHeight(face.font);
        face.lineSkip = TTF_FontLineSkip(face.font);
    }
    entry.face = face;
}

void FontLibrary::NextFrame() {
    ++frame;
    if (frame % 60 != 0) return;
    for (auto& e : faces)
        if (!e.closed && e.face.font && frame - e.lastUsed > kKeptFrames) {
            TTF_CloseFont(e.face.font);
            e.face.font = nullptr;
            e.closed = true;
        }
}

int FontLibrary::openCount() const {
    int n = 0;
    for (const auto& e : faces)
        if (e.face.font) ++n;
    return n;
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
