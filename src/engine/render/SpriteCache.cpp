#include "engine/render/SpriteCache.h"

#include "engine/core/WorkTimer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace fern::engine {

namespace {

// Only `s` is folded to lower case, so `suffix` must already be lower case: "A.SVG" matches
// ".svg", but a suffix of ".SVG" would match nothing.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char a = s[s.size() - suffix.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != suffix[i]) return false;
    }
    return true;
}

// ---- SVG intrinsic size --------------------------------------------------------------------

std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // The name must follow white space, or "width" would be found inside `stroke-width="2"`.
        // There the character before the match is '-', so the search moves on to a real `width`.
        bool boundary = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\t' || tag[pos - 1] == '\n' ||
                                    tag[pos - 1] == '\r');
        std::size_t i = pos + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        if (boundary && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                char quote = tag[i];
                std::size_t end = tag.find(quote, i + 1);
                if (end != std::string_view::npos) return std::string(tag.substr(i + 1, end - i - 1));
            }
            // The attribute was found but its value is not properly quoted, so the search ends
            // here instead of trying a later match.
            return std::nullopt;
        }
        pos += name.size();
    }
    return std::nullopt;
}

/// A length attribute in pixels at 96 dpi (the SVG loader's unit); none for percentages and
/// anything unreadable.
std::optional<float> Length(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(text->c_str(), &end);
    // strtof leaves `end` at the start when it read no number. Zero, negative and infinite sizes
    // are refused too, so a returned length is positive and finite.
    if (end == text->c_str() || !std::isfinite(v) || v <= 0.0f) return std::nullopt;
    // What follows the number is the unit: "72pt" gives 72 * 96 / 72 = 96 pixels, while "50%"
    // leaves "%" and gives no length.
    std::string_view unit(end);
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
    if (unit.empty() || unit == "px") return v;
    if (unit == "pt") return v * 96.0f / 72.0f;
    if (unit == "pc") return v * 16.0f;
    if (unit == "mm") return v * 96.0f / 25.4f;
    if (unit == "cm") return v * 96.0f / 2.54f;
    if (unit == "in") return v * 96.0f;
    return std::nullopt;
}

/// The size the SVG loader gives the picture at scale 1: width/height, else the viewBox.
std::optional<Vector2> SvgIntrinsicSize(const std::string& bytes) {
    std::size_t start = bytes.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    std::size_t end = bytes.find('>', start);
    if (end == std::string::npos) return std::nullopt;
    // A view into `bytes` covering just the first svg tag, so a width or height on an inner
    // element is not picked up.
    std::string_view tag(bytes.data() + start, end - start);
    std::optional<float> w = Length(Attribute(tag, "width"));
    std::optional<float> h = Length(Attribute(tag, "height"));
    if (!w || !h) {
        // The viewBox fills in only the side that is missing: `width="200"` with `viewBox="0 0 100
        // 50"` gives 200 x 50. Its numbers may be separated by commas, which become spaces so that
        // the stream can read them.
        if (auto box = Attribute(tag, "viewBox")) {
            for (char& c : *box)
                if (c == ',') c = ' ';
            std::istringstream in(*box);
            float x = 0, y = 0, bw = 0, bh = 0;
            if (in >> x >> y >> bw >> bh && bw > 0 && bh > 0) {
                if (!w) w = bw;
                if (!h) h = bh;
            }
        }
    }
    if (!w || !h) return std::nullopt;
    return Vector2{*w, *h};
}

SDL_Surface* ToArgb(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    if (surface->format->format == SDL_PIXELFORMAT_ABGR8888 && !(surface->flags & SDL_PREALLOC) &&
        !SDL_MUSTLOCK(surface)) {
        // The SVG loader's byte order: red and blue swap places in the pixels themselves (the
        // same pixels a converted copy would hold, without holding a large picture twice), and
        // a surface of the right format takes the pixels over.
        SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32,
                                                               surface->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (argb) {
            for (int y = 0; y < surface->h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < surface->w; ++x) {
                    Uint32 p = row[x];
                    row[x] = (p & 0xFF00FF00u) | ((p & 0x000000FFu) << 16) | ((p >> 16) & 0x000000FFu);
                }
            }
            argb->flags = (argb->flags & ~static_cast<Uint32>(SDL_PREALLOC)) | (surface->flags & SDL_SIMD_ALIGNED);
            surface->flags |= SDL_PREALLOC;  // the pixels are argb's now
            SDL_FreeSurface(surface);
            return argb;
        }
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// Expects ARGB8888, where alpha is the top byte of each 32-bit pixel. One pixel below 0xFF settles
// the answer and stops both loops.
bool IsOpaque(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        // Rows are stepped by pitch in bytes, since a row may be padded beyond its w * 4 bytes of
        // pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

// Returns a new surface that the caller owns, or null on failure. Both axes are handled in one
// pass: `my` picks the target row and `mx` reverses the pixels within it, so in a 4-pixel row x =
// 0 lands at 3. The source must be unencoded ARGB8888, because its pixels are read directly.
SDL_Surface* Mirror(SDL_Surface* s, bool mx, bool my) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        int ty = my ? s->h - 1 - y : y;
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + ty * out->pitch);
        if (mx)
            for (int x = 0; x < s->w; ++x) dst[s->w - 1 - x] = src[x];
        else
            std::memcpy(dst, src, static_cast<std::size_t>(s->w) * 4);
    }
    return out;
}

PixelRect Intersect(PixelRect a, PixelRect b) {
    PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return r.empty() ? PixelRect{} : r;
}

bool Contains(PixelRect outer, PixelRect inner) {
    return inner.empty() ||
           (outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1);
}

long Area(PixelRect r) { return r.empty() ? 0 : static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0); }

/// Gives the pages of [start, start + bytes) that lie wholly inside it back to the system
/// (they read as zeros after; nothing reads them).
void ReturnPages(void* start, std::size_t bytes) {
#if defined(__linux__)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
    (void)start;
    (void)bytes;
#endif
}

/// Makes `surface` hold only `area` of its pixels: their rows moved to the start of its memory,
/// one after the other, and the surface that size. The memory after them goes back.
void CutTo(SDL_Surface* surface, PixelRect area) {
    auto* bytes = static_cast<Uint8*>(surface->pixels);
    const std::size_t before = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    const int w = area.x1 - area.x0, h = area.y1 - area.y0;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4u;
    // Each row lands at or before where it was, and after the rows before it: moving them in
    // order never overwrites one still to move.
    for (int y = 0; y < h; ++y)
        std::memmove(bytes + static_cast<std::size_t>(y) * rowBytes,
                     bytes + static_cast<std::size_t>(area.y0 + y) * static_cast<std::size_t>(surface->pitch) +
                         static_cast<std::size_t>(area.x0) * 4u,
                     rowBytes);
    surface->w = w;
    surface->h = h;
    surface->pitch = static_cast<int>(rowBytes);
    SDL_SetClipRect(surface, nullptr);
    const std::size_t after = rowBytes * static_cast<std::size_t>(h);
    ReturnPages(bytes + after, before - after);
}

} // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer_, std::filesystem::path root)
    : renderer(renderer_), rootFolder(std::move(root)) {}

SpriteCache::~SpriteCache() = default;

std::filesystem::path SpriteCache::DefaultRoot() { return AssetDatabase::DefaultAssetsRoot() / "sprites"; }

// A raster of side 200 serves drawn sides from 100 to 250, both ends included.
bool SpriteCache::RasterFits(int rasterSide, float drawnSide) {
    return rasterSide * 1.25f >= drawnSide && rasterSide * 0.5f <= drawnSide;
}

Sprite& SpriteCache::Get(std::string_view path) {
    // The transparent hash lets a string_view be looked up directly, so a hit builds no
    // std::string.
    auto it = sprites.find(path);
    if (it != sprites.end()) return *it->second;
    std::string key(path);
    auto sprite = Load(key);
    // The reference is to the heap object, so moving the unique_ptr into the map, or a later
    // rehash, does not disturb it. Placeholders are stored in the same way, which is why a bad
    // path warns only once.
    Sprite& result = *sprite;
    sprites.emplace(std::move(key), std::move(sprite));
    return result;
}

std::unique_ptr<Sprite> SpriteCache::Load(const std::string& path) {
    if (path == circleSprite || path == squareSprite) {
        auto sprite = std::make_unique<Sprite>(path, Vector2{1.0f, 1.0f}, false, false);
        AddBuiltinRaster(*sprite);
        return sprite;
    }
    std::filesystem::path file = rootFolder / path;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("Missing sprite \"" + path + "\" (" + file.string() + "): drawing a placeholder");
        return MakePlaceholder(path);
    }
    if (EndsWithNoCase(path, ".svg")) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::optional<Vector2> size = SvgIntrinsicSize(bytes);
        SDL_Surface* natural = nullptr;
        if (!size && bytes.find("<svg") == std::string::npos) {
            // Not an SVG document at all (the loader would also leak its empty image here).
            Log::Warning("Could not read sprite \"" + path + "\" (" + file.string() +
                         "): not an SVG document; drawing a placeholder");
            return MakePlaceholder(path);
        }
        if (!size) {
            // No width/height/viewBox: only the loader knows the size, by drawing it once.
            WorkTimer timer(WorkTimer::Kind::Rasterize);
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            natural = rw ? IMG_LoadSizedSVG_RW(rw, 0, 0) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!natural || natural->w <= 0 || natural->h <= 0) {
                if (natural) SDL_FreeSurface(natural);
                Log::Warning("Could not read sprite \"" + path + "\" (" + file.string() +
                             "): not a usable SVG; drawing a placeholder");
                return MakePlaceholder(path);
            }
            size = Vector2{static_cast<float>(natural->w), static_cast<float>(natural->h)};
        }
        auto sprite = std::make_unique<Sprite>(path, *size, true, false);
        sprite->fileBytes = std::move(bytes);
        if (natural) {
            ++sprite->rasterizations;
            AddRaster(*sprite, ToArgb(natural), false);
        }
        return sprite;
    }
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        Log::Warning("Could not read sprite \"" + path + "\" (" + file.string() + "): " + IMG_GetError() +
                     "; drawing a placeholder");
        return MakePlaceholder(path);
    }
    Vector2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    auto sprite = std::make_unique<Sprite>(path, size, false, false);
    ++sprite->rasterizations;
    AddRaster(*sprite, ToArgb(surface), true);
    return sprite;
}

bool SpriteCache::AddBuiltinRaster(Sprite& sprite) {
    bool circle = sprite.path() == circleSprite;
    if (!circle && sprite.path() != squareSprite) return false;
    int n = circle ? 64 : 8;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    // True means the sprite is a built-in, not that drawing worked; Reload relies on this to avoid
    // looking for a file of that name.
    if (!s) return true;
    for (int y = 0; y < n; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < n; ++x) {
            float a = 1.0f;
            if (circle) {
                // Pixel centres are mapped to -1..1, so `d` is 0 at the centre and 1 at the rim.
                // At d = 0.85 the alpha below is 0.15 / 0.3, about one half; the corners lie
                // beyond 1 and clamp to 0.
                float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
                float d = std::sqrt(dx * dx + dy * dy);
                // Full inside 70% of the radius, fading to nothing at the rim.
                a = std::clamp((1.0f - d) / 0.3f, 0.0f, 1.0f);
            }
            // Even fully transparent pixels stay white, so filtering while scaling does not darken
            // the edge.
            row[x] = (static_cast<Uint32>(std::lround(a * 255.0f)) << 24) | 0x00FFFFFFu;
        }
    }
    ++sprite.rasterizations;
    AddRaster(sprite, s, true);
    return true;
}

void SpriteCache::Reload(Sprite& sprite) {
    // After ReleaseTextures: a PNG is decoded again, a placeholder or built-in drawn again.
    if (AddBuiltinRaster(sprite)) return;
    if (sprite.isPlaceholder()) {
        AddPlaceholderRaster(sprite);
        return;
    }
    // Only non-vector sprites get here, as an SVG is drawn again from its kept `fileBytes`. If
    // decoding fails the sprite stays without a raster, nothing is drawn, and the next request
    // tries again. The world size from the first load is kept.
    SDL_Surface* surface = IMG_Load((rootFolder / sprite.path()).string().c_str());
    if (!surface) return;
    ++sprite.rasterizations;
    AddRaster(sprite, ToArgb(surface), true);
}

std::unique_ptr<Sprite> SpriteCache::MakePlaceholder(const std::string& path) {
    auto sprite = std::make_unique<Sprite>(path, Vector2{placeholderSize, placeholderSize}, false, true);
    AddPlaceholderRaster(*sprite);
    return sprite;
}

void SpriteCache::AddPlaceholderRaster(Sprite& sprite) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        for (int y = 0; y < 16; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < 16; ++x) row[x] = ((x / 8 + y / 8) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
        }
        Sprite::Raster* raster = AddRaster(sprite, s, true);
        // Nearest scaling keeps the checker edges hard. With kept pixels there is no texture yet,
        // so TextureFor sets the same mode when it makes one.
        if (raster && raster->textures[0] && raster->textures[0]->native())
            SDL_SetTextureScaleMode(raster->textures[0]->native(), SDL_ScaleModeNearest);
    }
}

Sprite::Raster* SpriteCache::AddRaster(Sprite& sprite, SDL_Surface* surface, bool fixedSize) {
    if (!surface) return nullptr;
    Sprite::Raster raster;
    raster.side = fixedSize ? 0 : std::max(surface->w, surface->h);
    FillRaster(sprite, raster, surface);
    sprite.rasters.push_back(std::move(raster));
    return &sprite.rasters.back();
}

void SpriteCache::FillRaster(Sprite& sprite, Sprite::Raster& raster, SDL_Surface* surface) {
    raster.released = false;
    raster.width = surface->w;
    raster.height = surface->h;
    raster.kept = {};
    bool opaque = IsOpaque(surface);
    raster.opaque = opaque;
    if (renderer && keepPixels) {
        // Software: the texture is made when first asked for; drawing blits the pixels.
        raster.pixels = std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface);
        return;
    }
    if (renderer) {
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
        if (!tex) {
            Log::Error("Could not make a texture for sprite \"" + sprite.path() + "\": " + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            raster.textures[0] = std::make_unique<Texture>(surface->w, surface->h, tex, opaque);
        }
    } else {
        raster.textures[0] = std::make_unique<Texture>(surface->w, surface->h, nullptr, opaque);
    }
    if (keepPixels)
        raster.pixels = std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface);
    else
        SDL_FreeSurface(surface);
}

SDL_Surface* SpriteCache::RasterizeSvg(Sprite& sprite, int w, int h) {
    WorkTimer timer(WorkTimer::Kind::Rasterize);
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.fileBytes.data(), static_cast<int>(sprite.fileBytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    ++sprite.rasterizations;
    if (!surface) Log::Error("Could not rasterise sprite \"" + sprite.path() + "\": " + IMG_GetError());
    return ToArgb(surface);
}

Sprite::Raster* SpriteCache::RasterFor(Sprite& sprite, Vector2 pixelSize) {
    if (!sprite.isVector()) {
        if (sprite.rasters.empty()) Reload(sprite);
        return sprite.rasters.empty() ? nullptr : &sprite.rasters.front();
    }
    float drawn = std::max(std::abs(pixelSize.x), std::abs(pixelSize.y));
    // Rasterise at the drawn size, but never above the cap and never below one pixel.
    float wanted = std::clamp(drawn, 1.0f, static_cast<float>(maxRasterSide));
    Sprite::Raster* best = nullptr;
    float bestRatio = 0.0f;
    for (auto& r : sprite.rasters) {
        if (!RasterFits(r.side, wanted)) continue;
        float ratio = std::abs(std::log(r.side / wanted));
        if (!best || ratio < bestRatio) {
            best = &r;
            bestRatio = ratio;
        }
    }
    if (best) {
        best->lastFrame = frame;
        if (best->released) {
            // The same call that made it: the same pixels.
            SDL_Surface* again = RasterizeSvg(sprite, best->requestW, best->requestH);
            if (!again) return nullptr;
            FillRaster(sprite, *best, again);
        }
        return best;
    }

    int side = static_cast<int>(std::ceil(wanted));
    Vector2 size = sprite.size();
    int w = 0, h = 0;
    if (size.x >= size.y)
        w = side;
    else
        h = side;
    SDL_Surface* surface = RasterizeSvg(sprite, w, h);
    if (!surface) {
        for (auto& r : sprite.rasters)
            if (!r.released) return &r;
        return nullptr;
    }
    Sprite::Raster* made = AddRaster(sprite, surface, false);
    if (made) {
        made->lastFrame = frame;
        made->requestW = w;
        made->requestH = h;
    }
    return made;
}

const Texture* SpriteCache::TextureFor(Sprite& sprite, Vector2 pixelSize, int mirror) {
    Sprite::Raster* raster = RasterFor(sprite, pixelSize);
    if (!raster) return nullptr;
    if (!raster->textures[0] && raster->pixels && renderer) {
        SDL_Surface* whole = WholePixels(sprite, *raster);
        if (!whole) return nullptr;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, whole);
        if (!tex) {
            Log::Error("Could not make a texture for sprite \"" + sprite.path() + "\": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        if (sprite.isPlaceholder()) SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        raster->textures[0] = std::make_unique<Texture>(raster->width, raster->height, tex, raster->opaque);
    }
    if (!raster->textures[0]) return nullptr;
    if (mirror == 0) return raster->textures[0].get();
    return Mirrored(sprite, *raster, mirror & 3);
}

const Texture* SpriteCache::Mirrored(Sprite& sprite, Sprite::Raster& raster, int mirror) {
    if (raster.textures[mirror]) return raster.textures[mirror].get();
    if (!raster.pixels || !renderer) return nullptr;
    SDL_Surface* whole = WholePixels(sprite, raster);
    if (!whole) return nullptr;
    SDL_Surface* m = Mirror(whole, (mirror & 1) != 0, (mirror & 2) != 0);
    if (!m) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, m);
    SDL_FreeSurface(m);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const Texture& base = *raster.textures[0];
    raster.textures[mirror] = std::make_unique<Texture>(base.width(), base.height(), tex, base.opaque());
    return raster.textures[mirror].get();
}

std::shared_ptr<SDL_Surface> SpriteCache::MirroredPixels(Sprite& sprite, Sprite::Raster& raster, int mirror) {
    if (!WholePixels(sprite, raster)) return nullptr;
    if (mirror == 0) return raster.pixels;
    Sprite::Variant& v = VariantOf(raster, raster.width, raster.height, mirror);
    v.lastFrame = frame;
    if (!v.plain) {
        SDL_Surface* m = Mirror(raster.pixels.get(), (mirror & 1) != 0, (mirror & 2) != 0);
        if (!m) return nullptr;
        SDL_SetSurfaceBlendMode(m, SDL_BLENDMODE_BLEND);
        v.plain = std::shared_ptr<SDL_Surface>(m, SDL_FreeSurface);
    }
    return v.plain;
}

// Finds or adds the entry for one size and mirroring. The reference stays valid when more entries
// are appended, which Pick needs because it holds one while MirroredPixels may add another. A new
// entry has lastFrame 0 and no surfaces, so callers must stamp it with the current frame.
Sprite::Variant& SpriteCache::VariantOf(Sprite::Raster& raster, int w, int h, int mirror) {
    for (auto& v : raster.variants)
        if (v.w == w && v.h == h && v.mirror == mirror) return v;
    Sprite::Variant v;
    v.w = w;
    v.h = h;
    v.mirror = mirror;
    raster.variants.push_back(std::move(v));
    return raster.variants.back();
}

namespace {

/// Pictures from this many pixels on know their opaque rows, with which they hide what they
/// cover from the compositor (the background's layers); for smaller ones that saves little.
constexpr long kOpaqueRowsFrom = 128 * 128;

/// The pixels of an ARGB8888 surface as a compositor source, with its visible bounds (and,
/// for a large one, its opaque rows) found on first use and kept in `content` and `opaque`.
SourcePixels View(SDL_Surface* surface, PixelRect& content, std::vector<PixelSpan>& opaque, bool& contentKnown) {
    if (!surface) return {};
    SourcePixels source{static_cast<const std::uint32_t*>(surface->pixels), surface->w, surface->h,
                        surface->pitch / 4, {}};
    if (!contentKnown) {
        content = ContentBounds(source);
        if (static_cast<long>(surface->w) * surface->h >= kOpaqueRowsFrom) opaque = OpaqueRows(source);
        contentKnown = true;
    }
    source.content = content;
    if (!opaque.empty()) source.opaqueRows = opaque.data();
    return source;
}

} // namespace

SpriteCache::Blit SpriteCache::SurfaceFor(Sprite& sprite, int w, int h, int mirror, bool snap, bool drawMirrored) {
    if (w <= 0 || h <= 0) return {};
    Sprite::Raster* raster = RasterFor(sprite, {static_cast<float>(w), static_cast<float>(h)});
    if (!raster || !raster->pixels) return {};
    if (snap && std::abs(w - raster->width) <= 1 && std::abs(h - raster->height) <= 1) {
        w = raster->width;
        h = raster->height;
    }
    Blit result = Pick(sprite, *raster, w, h, mirror, drawMirrored);
    result.w = w;
    result.h = h;
    return result;
}

SourcePixels SpriteCache::SourceFor(Sprite& sprite, Vector2 pixelSize) {
    Sprite::Raster* raster = RasterFor(sprite, pixelSize);
    if (!raster || !raster->pixels) return {};
    return RasterView(*raster);
}

SourcePixels SpriteCache::MirroredView(Sprite& sprite, Sprite::Raster& raster, int mirror) {
    if (mirror == 0) return RasterView(raster);
    if (!MirroredPixels(sprite, raster, mirror)) return {};
    Sprite::Variant& v = VariantOf(raster, raster.width, raster.height, mirror);
    return View(v.plain.get(), v.content, v.opaqueRows, v.contentKnown);
}

SourcePixels SpriteCache::RasterView(Sprite::Raster& raster) {
    if (raster.kept.empty()) return View(raster.pixels.get(), raster.content, raster.opaqueRows, raster.contentKnown);
    // A part: the source stands for the whole picture, its first pixel where the part's first
    // pixel would be in it (only the part's pixels are ever read: the content is cut to it).
    const SDL_Surface* part = raster.pixels.get();
    const int pitch = part->pitch / 4;
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(raster.kept.y0) * pitch + raster.kept.x0;
    const auto origin = reinterpret_cast<std::uintptr_t>(part->pixels) - static_cast<std::uintptr_t>(first) * 4u;
    SourcePixels source{reinterpret_cast<const std::uint32_t*>(origin), raster.width, raster.height, pitch,
                        Intersect(raster.content, raster.kept)};
    if (!raster.opaqueRows.empty()) source.opaqueRows = raster.opaqueRows.data();
    return source;
}

void SpriteCache::ReplacePixels(Sprite::Raster& raster, SDL_Surface* surface) {
    replaced.push_back(std::move(raster.pixels));
    raster.pixels = std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface);
}

SDL_Surface* SpriteCache::WholePixels(Sprite& sprite, Sprite::Raster& raster) {
    raster.keepWhole = true;
    if (raster.kept.empty()) return raster.pixels.get();
    // The same call that made it: the same pixels, all of them.
    SDL_Surface* whole = RasterizeSvg(sprite, raster.requestW, raster.requestH);
    if (!whole) return nullptr;
    ReplacePixels(raster, whole);
    raster.kept = {};
    return whole;
}

SourcePixels SpriteCache::Reach(Sprite& sprite, const SourcePixels& source, PixelRect area) {
    if (!sprite.isVector() || !source.pixels) return source;
    for (auto& raster : sprite.rasters) {
        if (raster.side == 0 || !raster.pixels || RasterView(raster).pixels != source.pixels) continue;
        const bool firstThisFrame = raster.reachedFrame != frame;
        raster.reachedFrame = frame;
        const PixelRect whole{0, 0, raster.width, raster.height};
        // Only what shows counts: the draw leaves the transparent margin alone.
        const PixelRect shown = Intersect(Intersect(area, whole), raster.content);
        if (!raster.kept.empty()) {
            if (Contains(raster.kept, shown)) return source;
            // Drawn beyond its part (a pan, a taller view): the same call rasterises it again,
            // and it keeps both parts and a quarter of the picture more on each side it grew
            // at, so that a pan along it rasterises it a few times, not every few frames.
            SDL_Surface* again = RasterizeSvg(sprite, raster.requestW, raster.requestH);
            if (!again) return source;
            ReplacePixels(raster, again);
            const PixelRect& k = raster.kept;
            const int growX = std::max(kPartMargin, raster.width / 4), growY = std::max(kPartMargin, raster.height / 4);
            const PixelRect part = Intersect({shown.x0 < k.x0 ? shown.x0 - growX : k.x0,
                                              shown.y0 < k.y0 ? shown.y0 - growY : k.y0,
                                              shown.x1 > k.x1 ? shown.x1 + growX : k.x1,
                                              shown.y1 > k.y1 ? shown.y1 + growY : k.y1},
                                             whole);
            raster.kept = {};
            if (Area(part) * 4 <= Area(whole) * 3) {
                CutTo(again, part);
                raster.kept = part;
            } else {
                raster.keepWhole = true;  // most of it shows after all (two tiles of it, a pan)
            }
            return RasterView(raster);
        }
        // Cut in place only before any draw of this frame took these pixels.
        if (raster.keepWhole || !firstThisFrame || shown.empty() || Area(whole) < kPartFrom) return source;
        const PixelRect part = Intersect(
            {shown.x0 - kPartMargin, shown.y0 - kPartMargin, shown.x1 + kPartMargin, shown.y1 + kPartMargin}, whole);
        if (Area(part) * 4 > Area(whole) * 3) return source;
        CutTo(raster.pixels.get(), part);
        raster.kept = part;
        return RasterView(raster);
    }
    return source;
}

SpriteCache::Blit SpriteCache::Pick(Sprite& sprite, Sprite::Raster& raster, int w, int h, int mirror,
                                    bool drawMirrored) {
    bool exact = w == raster.width && h == raster.height;
    if (exact && mirror == 0) return {RasterView(raster)};
    if (exact && drawMirrored) {
        Blit unmirrored{RasterView(raster)};
        unmirrored.mirrorLeft = mirror;
        return unmirrored;
    }
    // A pointer into a deque: it stays valid while MirroredPixels adds variants.
    Sprite::Variant* v = &VariantOf(raster, w, h, mirror);
    if (v->lastFrame != frame) ++v->frames;
    v->lastFrame = frame;
    if (!exact && !v->plain && v->frames < 2) {
        // A size seen once (an animation passing through): scale at draw time.
        return {MirroredView(sprite, raster, mirror)};
    }
    if (!v->plain) {
        if (exact) {
            MirroredPixels(sprite, raster, mirror);  // makes v's pixels: the same variant
        } else {
            std::shared_ptr<SDL_Surface> src = MirroredPixels(sprite, raster, mirror);
            if (!src) return {};
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!scaled) return {};
            // The placeholder keeps its hard checker edges.
            int ok = sprite.isPlaceholder() ? SDL_SoftStretch(src.get(), nullptr, scaled, nullptr)
                                            : SDL_SoftStretchLinear(src.get(), nullptr, scaled, nullptr);
            if (ok != 0) {
                SDL_FreeSurface(scaled);
                return {MirroredView(sprite, raster, mirror)};
            }
            v->plain = std::shared_ptr<SDL_Surface>(scaled, SDL_FreeSurface);
        }
    }
    return {View(v->plain.get(), v->content, v->opaqueRows, v->contentKnown)};
}

namespace {

std::size_t SurfaceBytes(const std::shared_ptr<SDL_Surface>& surface) {
    return surface ? static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h) : 0u;
}

} // namespace

std::size_t SpriteCache::PixelBytesOf(const Sprite& sprite) {
    std::size_t total = 0;
    for (const auto& raster : sprite.rasters) {
        total += SurfaceBytes(raster.pixels);
        for (const auto& v : raster.variants) total += SurfaceBytes(v.plain);
    }
    return total;
}

std::size_t SpriteCache::pixelBytes() const {
    std::size_t total = 0;
    for (const auto& [path, sprite] : sprites) total += PixelBytesOf(*sprite);
    return total;
}

std::vector<std::pair<std::string, std::size_t>> SpriteCache::PixelBytesByFolder() const {
    std::vector<std::pair<std::string, std::size_t>> folders;
    for (const auto& [path, sprite] : sprites) {
        std::size_t cut = std::min(path.find('/'), path.find(':'));
        std::string folder = path.substr(0, cut);
        auto it = std::find_if(folders.begin(), folders.end(), [&](const auto& f) { return f.first == folder; });
        if (it == folders.end()) it = folders.insert(folders.end(), {folder, 0});
        it->second += PixelBytesOf(*sprite);
    }
    std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return folders;
}

std::vector<SpriteCache::PixelHolder> SpriteCache::PixelHolders() const {
    std::vector<PixelHolder> holders;
    auto add = [&](const std::string& path, const std::shared_ptr<SDL_Surface>& surface, int mirror, bool variant,
                   bool part) {
        if (surface) holders.push_back({path, surface->w, surface->h, mirror, variant, part, SurfaceBytes(surface)});
    };
    for (const auto& [path, sprite] : sprites)
        for (const auto& raster : sprite->rasters) {
            add(path, raster.pixels, 0, false, !raster.kept.empty());
            for (const auto& v : raster.variants) add(path, v.plain, v.mirror, true, false);
        }
    std::sort(holders.begin(), holders.end(), [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
    return holders;
}

void SpriteCache::NextFrame() {
    ++frame;
    replaced.clear();
    // A variant is the raster scaled or mirrored by a fixed call: its pixels can go early (a
    // growing picture leaves a copy at each size it passed) and come back the same when the
    // size is asked for again; the entry, which decides whether there is a copy at all, stays
    // its two seconds.
    for (auto& [path, sprite] : sprites)
        for (auto& raster : sprite->rasters)
            for (auto& v : raster.variants)
                if (v.plain && frame - v.lastFrame > kVariantPixelsKeptFrames) {
                    v.plain.reset();
                    v.contentKnown = false;
                }
    if (frame % 60 != 0) return;
    // Variants unused for two seconds go; an animation's passing sizes do not pile up. An SVG's
    // rasterisation unused for ten seconds gives its pixels back (a picture of a level played
    // before, a window closed a while ago) but keeps its place: drawn again within its range,
    // it is rasterised again at its own size, exactly as before. Unused for a minute it goes
    // (every size a growing or shrinking picture passed through): drawn again, it is rasterised
    // at the size it is drawn at then.
    for (auto& [path, sprite] : sprites) {
        for (auto& raster : sprite->rasters)
            std::erase_if(raster.variants, [&](const Sprite::Variant& v) { return frame - v.lastFrame > 120; });
        if (!sprite->isVector()) continue;
        std::erase_if(sprite->rasters,
                      [&](const Sprite::Raster& r) { return r.side > 0 && frame - r.lastFrame > kRasterKeptFrames; });
        for (auto& raster : sprite->rasters)
            if (raster.side > 0 && !raster.released && frame - raster.lastFrame > kPixelsKeptFrames) {
                raster.pixels.reset();
                for (auto& texture : raster.textures) texture.reset();
                raster.variants.clear();
                raster.contentKnown = false;
                raster.released = true;
            }
    }
}

// World sizes and SVG sources stay in the sprites, so references from Get remain usable. Textures
// and surfaces handed out earlier must not be used after this.
void SpriteCache::ReleaseTextures() {
    for (auto& [path, sprite] : sprites) sprite->rasters.clear();
}

void SpriteCache::SetRenderer(SDL_Renderer* value) {
    // Must come before the switch, since the stored textures were made with the old renderer;
    // later draws make new ones with the new renderer.
    ReleaseTextures();
    renderer = value;
}

} // namespace fern::engine
