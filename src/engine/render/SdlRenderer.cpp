#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace fern::engine {

namespace {

// Clamping comes first so that a bright colour cannot wrap round: 1.2 gives 255, and 0.5 gives
// 127.5, rounded to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_FRect ToSdl(const ScreenRect& r) { return {r.x, r.y, r.w, r.h}; }

/// Pictures are large blocks made and freed as the view changes (rasterisations, mirrored and
/// scaled copies). glibc raises its threshold for mapping large blocks each time one is freed,
/// after which they come from the heap, where a freed one stays resident behind smaller live
/// ones. A fixed threshold keeps every picture in its own mapping, returned when it goes.
void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    static const bool once = [] { return mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1; }();
    (void)once;
#endif
}

} // namespace

// Defined here so that the header does not need SDL's vertex type. The vector lives as long as the
// renderer and keeps its capacity between draws.
struct SdlRenderer::GeometryScratch {
    std::vector<SDL_Vertex> vertices;
};

// SDL reads the scale hint when a texture is created, so it is set before any cache can make one.
// The window stays the caller's: the destructor destroys only the renderer.
std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync, Options options) {
    // Sprites scaled by the GPU (a zoom, an animated scale) are filtered, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    // The software fallback is requested without the vsync flag, whatever the caller asked for.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) throw GameError(std::string("Could not create a renderer for the window: ") + SDL_GetError());
    // The null surface marks the window form; the other methods test it to tell the two forms
    // apart.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, std::move(options)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Headless(int width, int height, Options options) {
    if (width < 1 || height < 1)
        throw GameError("Headless screen size must be at least 1x1, got " + std::to_string(width) + "x" +
                        std::to_string(height));
    // PixelAt unpacks this exact pixel layout, and Resize makes its new surface in the same one.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw GameError(std::string("Could not create the headless screen surface: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        // No SdlRenderer owns the surface yet, so it has to be released here before the throw.
        SDL_FreeSurface(s);
        throw GameError(std::string("Could not create the software renderer: ") + SDL_GetError());
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s, std::move(options)));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, Options options)
    : sdl(renderer), surface(target), geometry(std::make_unique<GeometryScratch>()) {
    KeepLargeBlocksMapped();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) == 0) software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (surface) software = true;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    fontLibrary = std::make_unique<FontLibrary>(std::move(options.fonts));
    spriteCache = std::make_unique<SpriteCache>(sdl, std::move(options.spriteRoot));
    spriteCache->SetKeepPixels(software);
    textCache = std::make_unique<TextCache>(sdl, *fontLibrary);
}

SdlRenderer::~SdlRenderer() {
    composites.Clear();
    // Textures first: they belong to the SDL renderer.
    textCache.reset();
    spriteCache.reset();
    fontLibrary.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
}

// For a window this is the output size in pixels, which can be larger than the window's own size
// on a high-density display.
int SdlRenderer::width() const {
    if (surface) return surface->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    return w;
}

int SdlRenderer::height() const {
    if (surface) return surface->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    return h;
}

void SdlRenderer::Resize(int w, int h) {
    if (!surface) return;
    if (w < 1 || h < 1)
        throw GameError("Headless screen size must be at least 1x1, got " + std::to_string(w) + "x" +
                        std::to_string(h));
    if (w == surface->w && h == surface->h) return;
    FlushComposites();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw GameError(std::string("Could not create the headless screen surface: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        throw GameError(std::string("Could not create the software renderer: ") + SDL_GetError());
    }
    spriteCache->SetRenderer(r);
    textCache->SetRenderer(r);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    sdl = r;
    surface = s;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    clips.clear();
    clipEmpty = false;
}

void SdlRenderer::BeginFrame(Color background) {
    FlushComposites();
    textCache->NextFrame();
    spriteCache->NextFrame();
    clips.clear();
    clipEmpty = false;
    SDL_RenderSetClipRect(sdl, nullptr);
    if (surface) SDL_SetClipRect(surface, nullptr);
    if (surface) {
        // As SDL clears (every pixel set to the colour, alpha too), but held with the
        // composites: what the first pictures cover is not cleared first.
        composites.AddClear(static_cast<std::uint32_t>(ToByte(background.a)) << 24 |
                            static_cast<std::uint32_t>(ToByte(background.r)) << 16 |
                            static_cast<std::uint32_t>(ToByte(background.g)) << 8 | ToByte(background.b));
        return;
    }
    SDL_SetRenderDrawColor(sdl, ToByte(background.r), ToByte(background.g), ToByte(background.b), ToByte(background.a));
    SDL_RenderClear(sdl);
}

void SdlRenderer::EndFrame() {
    FlushComposites();
    if (surface)
        SDL_RenderFlush(sdl);
    else
        SDL_RenderPresent(sdl);
}

void SdlRenderer::FillRect(const ScreenRect& rect, Color color) {
    if (clipEmpty || rect.IsEmpty() || color.a <= 0.0f) return;
    FlushComposites();
    if (surface && color.a < 1.0f) {
        // SDL blends a fill one pixel at a time (a screen dimmed behind a window costs more
        // than the rest of the frame); the compositor does SDL's arithmetic on whole runs. The
        // rectangle becomes whole pixels as SDL makes it: corner and size truncated, at least
        // one pixel each way.
        if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.w) || !std::isfinite(rect.h))
            return;
        constexpr float kFar = 1e9f;  // keeps the conversions and the sums inside int
        const int x = static_cast<int>(std::clamp(rect.x, -kFar, kFar));
        const int y = static_cast<int>(std::clamp(rect.y, -kFar, kFar));
        const int w = std::max(static_cast<int>(std::min(rect.w, kFar)), 1);
        const int h = std::max(static_cast<int>(std::min(rect.h, kFar)), 1);
        const PixelRect area = ClipPixels();
        SDL_RenderFlush(sdl);  // what SDL still holds lands first
        BlendFill(SurfacePixels(),
                  {std::max(x, area.x0), std::max(y, area.y0), std::min(x + w, area.x1), std::min(y + h, area.y1)},
                  {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
        return;
    }
    SDL_SetRenderDrawBlendMode(sdl, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(sdl, &r);
}

void SdlRenderer::CopyQuad(const Texture& texture, ScreenRect dest, const QuadStyle& style) {
    SDL_Texture* tex = texture.native();
    if (!tex || clipEmpty || dest.w == 0.0f || dest.h == 0.0f || style.tint.a <= 0.0f) return;
    FlushComposites();
    // A negative size mirrors.
    bool flipX = style.flipX, flipY = style.flipY;
    if (dest.w < 0) {
        dest.x += dest.w;
        dest.w = -dest.w;
        flipX = !flipX;
    }
    if (dest.h < 0) {
        dest.y += dest.h;
        dest.h = -dest.h;
        flipY = !flipY;
    }
    SDL_SetTextureColorMod(tex, ToByte(style.tint.r), ToByte(style.tint.g), ToByte(style.tint.b));
    Uint8 alpha = ToByte(style.tint.a);
    SDL_SetTextureAlphaMod(tex, alpha);
    bool rotated = std::fmod(style.rotation, 360.0f) != 0.0f;
    // Blending costs the software renderer most of its time; a fully opaque picture drawn
    // opaquely does not need it.
    SDL_SetTextureBlendMode(tex, texture.opaque() && alpha == 255 && !rotated ? SDL_BLENDMODE_NONE
                                                                              : SDL_BLENDMODE_BLEND);
    SDL_Rect src;
    const SDL_Rect* srcPtr = nullptr;
    if (!style.source.IsFull()) {
        float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
        int x0 = static_cast<int>(std::lround(style.source.u * tw));
        int y0 = static_cast<int>(std::lround(style.source.v * th));
        int x1 = static_cast<int>(std::lround((style.source.u + style.source.w) * tw));
        int y1 = static_cast<int>(std::lround((style.source.v + style.source.h) * th));
        src = {x0, y0, x1 - x0, y1 - y0};
        if (src.w <= 0 || src.h <= 0) return;
        srcPtr = &src;
    }
    SDL_FRect dst = ToSdl(dest);
    if (!rotated && !flipX && !flipY) {
        SDL_RenderCopyF(sdl, tex, srcPtr, &dst);
        return;
    }
    SDL_FPoint center{style.pivot.x * dest.w, style.pivot.y * dest.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(sdl, tex, srcPtr, &dst, -style.rotation, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawTexture(const Texture& texture, const ScreenRect& dest, const QuadStyle& style) {
    CopyQuad(texture, dest, style);
}

void SdlRenderer::DrawSprite(Sprite& sprite, const ScreenRect& dest, const QuadStyle& style) {
    if (clipEmpty || dest.w == 0.0f || dest.h == 0.0f || style.tint.a <= 0.0f) return;
    Vector2 px{std::abs(dest.w), std::abs(dest.h)};
    bool rotated = std::fmod(style.rotation, 360.0f) != 0.0f;
    bool flipX = style.flipX != (dest.w < 0), flipY = style.flipY != (dest.h < 0);
    ScreenRect d = dest;
    if (d.w < 0) {
        d.x += d.w;
        d.w = -d.w;
    }
    if (d.h < 0) {
        d.y += d.h;
        d.h = -d.h;
    }
    QuadStyle s = style;
    s.flipX = flipX;
    s.flipY = flipY;
    if (surface && !rotated && BlitSprite(sprite, d, s)) return;
    if (surface && rotated && style.source.IsFull() && DrawTurned(sprite, d, s)) return;
    int mirror = 0;
    if (software && !rotated && (flipX || flipY) && style.source.IsFull()) {
        // SDL's software renderer mirrors through a temporary copy per draw; a cached mirrored
        // raster is much cheaper.
        mirror = (flipX ? 1 : 0) | (flipY ? 2 : 0);
        s.flipX = s.flipY = false;
    }
    const Texture* tex = spriteCache->TextureFor(sprite, px, mirror);
    if (!tex && mirror) {
        s.flipX = flipX;
        s.flipY = flipY;
        tex = spriteCache->TextureFor(sprite, px, 0);
    }
    if (!tex) return;
    if (software && !rotated && style.source.IsFull() && std::abs(d.w - tex->width()) <= 1.0f &&
        std::abs(d.h - tex->height()) <= 1.0f) {
        // Within a pixel of the rasterisation: draw it unscaled (the software renderer's fast
        // path), centred on the requested rectangle.
        Vector2 c = d.center();
        d = {std::round(c.x - tex->width() * 0.5f), std::round(c.y - tex->height() * 0.5f),
             static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    }
    CopyQuad(*tex, d, s);
}

bool SdlRenderer::DrawTurned(Sprite& sprite, const ScreenRect& dest, const QuadStyle& style) {
    // SDL's software renderer turns a picture by scaling and rotating all of it into fresh
    // surfaces on every draw; a unit's limbs turn a little every frame. Here the turned
    // picture is sampled straight onto the screen, visiting only the pixels it covers.
    if (dest.w < 0.5f || dest.h < 0.5f) return true;
    SourcePixels source = spriteCache->SourceFor(sprite, {dest.w, dest.h});
    if (!source.pixels) return false;
    SourceMap map = SourceMap::ForRect(source.width, source.height, dest.x, dest.y, dest.w, dest.h, style.flipX,
                                       style.flipY, style.rotation, dest.x + style.pivot.x * dest.w,
                                       dest.y + style.pivot.y * dest.h);
    const PixelRect clip = ClipPixels();
    if (SpriteCache::MayHoldPart(source))
        source = spriteCache->Reach(sprite, source, SourceArea(source, SurfacePixels(), clip, map));
    if (!source.pixels || source.content.empty()) return true;
    CompositeOntoSurface(source, clip, map, style.tint);
    return true;
}

TargetPixels SdlRenderer::SurfacePixels() const {
    return {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

PixelRect SdlRenderer::ClipPixels() const {
    ScreenRect area = clips.empty() ? screenRect() : clips.back();
    return {static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
            static_cast<int>(std::ceil(area.right())), static_cast<int>(std::ceil(area.bottom()))};
}

void SdlRenderer::CompositeOntoSurface(const SourcePixels& source, PixelRect clip, const SourceMap& map, Color tint) {
    // SDL's queued draws land first, so that the picture goes over them; everything SDL
    // draws flushes the composites first in turn.
    SDL_RenderFlush(sdl);
    composites.Add(source, clip, map, {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)});
}

void SdlRenderer::FlushComposites() const {
    if (surface && !composites.empty()) composites.Flush(SurfacePixels());
}

bool SdlRenderer::BlitSprite(Sprite& sprite, const ScreenRect& dest, const QuadStyle& style) {
    // Headless drawing goes straight to the surface: SDL's software renderer can only scale
    // and mirror at draw time (slowly) and blends every pixel, while the cache here keeps each
    // drawn size and mirroring ready, with the bounds of its visible pixels.
    const UvRect& uv = style.source;
    if (uv.w <= 0.0f || uv.h <= 0.0f) return true;
    bool whole = uv.IsFull();
    int x0, y0, x1, y1, fullW, fullH;
    if (whole) {
        // Size from the rectangle's size, not from its rounded edges, so that a moving sprite
        // keeps one size.
        fullW = static_cast<int>(std::lround(dest.w));
        fullH = static_cast<int>(std::lround(dest.h));
    } else {
        x0 = static_cast<int>(std::lround(dest.x));
        y0 = static_cast<int>(std::lround(dest.y));
        x1 = static_cast<int>(std::lround(dest.right()));
        y1 = static_cast<int>(std::lround(dest.bottom()));
        if (x1 <= x0 || y1 <= y0) return true;
        // The whole picture's size on screen; only a part of it is drawn.
        fullW = static_cast<int>(std::lround((x1 - x0) / uv.w));
        fullH = static_cast<int>(std::lround((y1 - y0) / uv.h));
    }
    if (fullW <= 0 || fullH <= 0) return true;
    int mirror = (style.flipX ? 1 : 0) | (style.flipY ? 2 : 0);
    // A whole picture at its rasterised size is read mirrored in drawing (exactly the pixels of
    // a mirrored copy); a part keeps its mirrored copy (its placement is worked out on that).
    SpriteCache::Blit blit = spriteCache->SurfaceFor(sprite, fullW, fullH, mirror, whole, whole);
    SourcePixels src = blit.pixels;
    if (!src.pixels) return false;
    if (whole) {
        Vector2 c = dest.center();
        x0 = static_cast<int>(std::lround(c.x - blit.w * 0.5f));
        y0 = static_cast<int>(std::lround(c.y - blit.h * 0.5f));
        x1 = x0 + blit.w;
        y1 = y0 + blit.h;
    }
    // Mirroring is in the pixels; the part drawn is mirrored with them. The whole picture is
    // placed so that the part lands on [x0, x1) x [y0, y1), and the clip keeps the rest out.
    double u = style.flipX ? 1.0 - uv.u - uv.w : uv.u;
    double v = style.flipY ? 1.0 - uv.v - uv.h : uv.v;
    double wholeW = (x1 - x0) / static_cast<double>(uv.w), wholeH = (y1 - y0) / static_cast<double>(uv.h);
    SourceMap map = SourceMap::ForRect(src.width, src.height, x0 - u * wholeW, y0 - v * wholeH, wholeW, wholeH,
                                       (blit.mirrorLeft & 1) != 0, (blit.mirrorLeft & 2) != 0, 0.0, 0.0, 0.0);
    PixelRect area = ClipPixels();
    PixelRect clip{std::max(x0, area.x0), std::max(y0, area.y0), std::min(x1, area.x1), std::min(y1, area.y1)};
    if (clip.empty()) return true;
    if (SpriteCache::MayHoldPart(src))
        src = spriteCache->Reach(sprite, src, SourceArea(src, SurfacePixels(), clip, map));
    if (!src.pixels || src.content.empty()) return true;
    CompositeOntoSurface(src, clip, map, style.tint);
    return true;
}

void SdlRenderer::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) {
    if (clipEmpty || !vertices || vertexCount <= 0) return;
    SDL_Texture* tex = texture ? texture->native() : nullptr;
    if (texture && !tex) return;
    FlushComposites();
    auto& out = geometry->vertices;
    out.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.position.x, v.position.y};
        out[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(sdl, tex, out.data(), vertexCount, indices, indices ? indexCount : 0);
}

// The reference stays owned by the cache (or is the shared fallback) and the raster is upright; a
// caller that wants it mirrored does so when drawing.
const Texture& SdlRenderer::SpriteTexture(Sprite& sprite, Vector2 pixelSize) {
    if (const Texture* t = spriteCache->TextureFor(sprite, pixelSize, 0)) return *t;
    // Only when SDL could not make the texture (already logged): a texture that draws nothing.
    static Texture none(1, 1);
    return none;
}

Sprite& SdlRenderer::GetSprite(std::string_view path) { return spriteCache->Get(path); }

// The colour is applied as a tint and is not part of the cache lookup, so the same text in another
// colour uses the same entry.
void SdlRenderer::DrawText(std::string_view text, const TextStyle& style, const ScreenRect& box) {
    if (clipEmpty || text.empty() || style.color.a <= 0.0f) return;
    int px = static_cast<int>(std::lround(std::min(style.size, 1024.0f)));
    // Zero stands for no wrapping. The width is cut down to whole pixels, 200.9 to 200, so that
    // the wrap width does not exceed the box.
    int wrap = style.wrap && box.w > 0.0f ? static_cast<int>(box.w) : 0;
    const TextCache::Entry* e = textCache->Get(text, style.weight, px, style.align, wrap);
    if (!e || !e->texture) return;
    float w = e->size.x, h = e->size.y;
    // Text wider than the box sticks out evenly when centred: 80 pixels in a box 50 wide at x 100
    // start at 85.
    float x = style.align == TextAlign::Left    ? box.x
              : style.align == TextAlign::Right ? box.right() - w
                                                : box.x + (box.w - w) * 0.5f;
    float y = style.verticalAlign == TextVAlign::Top      ? box.y
              : style.verticalAlign == TextVAlign::Bottom ? box.bottom() - h
                                                          : box.y + (box.h - h) * 0.5f;
    QuadStyle q;
    q.tint = style.color;
    // Whole-pixel positions and the entry's own size keep the glyphs from being resampled.
    CopyQuad(*e->texture, {std::round(x), std::round(y), w, h}, q);
}

Vector2 SdlRenderer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    if (text.empty()) return {};
    int px = static_cast<int>(std::lround(std::min(style.size, 1024.0f)));
    int wrap = style.wrap && wrapWidth > 0.0f ? static_cast<int>(wrapWidth) : 0;
    const TextCache::Entry* e = textCache->Get(text, style.weight, px, style.align, wrap, false);
    return e ? e->size : Vector2{};
}

// Each entry is already cut to the one below it, so the top alone describes the clip and nesting
// can only narrow it: 0 to 100 followed by 50 to 150 leaves 50 to 100.
void SdlRenderer::PushClip(const ScreenRect& rect) {
    ScreenRect r = clips.empty() ? rect : ScreenRect::Intersect(clips.back(), rect);
    clips.push_back(r);
    ApplyClip();
}

// An extra pop on an empty stack does no harm; it just sets no clipping again.
void SdlRenderer::PopClip() {
    if (!clips.empty()) clips.pop_back();
    ApplyClip();
}

// Carries the top of the stack to both the renderer and the headless surface, since queued draws
// obey the one and direct blits the other.
void SdlRenderer::ApplyClip() {
    if (clips.empty()) {
        clipEmpty = false;
        SDL_RenderSetClipRect(sdl, nullptr);
        if (surface) SDL_SetClipRect(surface, nullptr);
        return;
    }
    const ScreenRect& c = clips.back();
    // Rounded outwards so that partly covered pixels are kept: 10.6 to 20.2 becomes 10 to 21.
    int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    int x1 = static_cast<int>(std::ceil(c.right())), y1 = static_cast<int>(std::ceil(c.bottom()));
    // SDL reads a rectangle without area as "no clipping", so an empty clip is kept here and
    // draws are skipped instead.
    clipEmpty = x1 <= x0 || y1 <= y0;
    // SDL keeps its previous rectangle here; the flag alone holds back draws until the clip
    // changes.
    if (clipEmpty) return;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(sdl, &r);
    if (surface) SDL_SetClipRect(surface, &r);
}

bool SdlRenderer::SavePng(const std::string& path) {
    FlushComposites();
    SDL_RenderFlush(sdl);
    int result = -1;
    if (surface) {
        result = IMG_SavePNG(surface, path.c_str());
    } else {
        int w = width(), h = height();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot && SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0)
            result = IMG_SavePNG(shot, path.c_str());
        if (shot) SDL_FreeSurface(shot);
    }
    if (result != 0) {
        Log::Error("Could not write the screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color SdlRenderer::PixelAt(int x, int y) const {
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {0, 0, 0, 0};
    FlushComposites();
    SDL_RenderFlush(sdl);
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    Uint32 p = row[x];
    return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, ((p >> 24) & 0xFF) / 255.0f};
}

} // namespace fern::engine
