#include "engine/render/RotatedSpriteCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fern::engine {

namespace {

std::size_t SurfaceBytes(const SDL_Surface* s) {
    return s ? static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) + sizeof(SDL_Surface) : 0;
}

} // namespace

RotatedSpriteCache::RotatedSpriteCache(std::size_t byteCap) : cap(byteCap) {}

RotatedSpriteCache::~RotatedSpriteCache() = default;

std::size_t RotatedSpriteCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.source);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.w));
    mix(static_cast<std::size_t>(k.h));
    mix(static_cast<std::size_t>(k.mirror));
    mix(static_cast<std::size_t>(k.step));
    return h;
}

int RotatedSpriteCache::StepOf(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    long step = std::lround(std::fmod(degrees, 360.0f) / stepDegrees);
    step %= stepsPerTurn;
    if (step < 0) step += stepsPerTurn;
    return static_cast<int>(step);
}

SDL_Surface* RotatedSpriteCache::Find(const Key& key, bool rle) {
    auto it = entries.find(key);
    if (it == entries.end()) {
        ++missCount;
        return nullptr;
    }
    ++hitCount;
    return Use(it->second, rle);
}

SDL_Surface* RotatedSpriteCache::Use(List::iterator it, bool rle) {
    if (it != order.begin()) order.splice(order.begin(), order, it);
    Entry& e = *it;
    if (!rle) return e.plain.get();
    if (!e.rle) {
        SDL_Surface* copy = SDL_DuplicateSurface(e.plain.get());
        if (!copy) return e.plain.get();
        SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(copy, 1);
        e.rle = std::shared_ptr<SDL_Surface>(copy, SDL_FreeSurface);
        // The encoded size is not known until first blitted; count it as a full copy.
        std::size_t extra = SurfaceBytes(copy);
        e.bytes += extra;
        usedBytes += extra;
        Trim();
    }
    return e.rle.get();
}

SDL_Surface* RotatedSpriteCache::Make(const Key& key, SDL_Surface* pixels, bool rle) {
    if (!pixels || key.w <= 0 || key.h <= 0) return nullptr;
    if (auto found = entries.find(key); found != entries.end()) return Use(found->second, rle);
    SDL_Surface* turned = Rotate(pixels, key.w, key.h, static_cast<float>(key.step) * stepDegrees, key.mirror);
    if (!turned) return nullptr;
    SDL_SetSurfaceBlendMode(turned, SDL_BLENDMODE_BLEND);
    Entry e;
    e.key = key;
    e.plain = std::shared_ptr<SDL_Surface>(turned, SDL_FreeSurface);
    e.bytes = SurfaceBytes(turned);
    usedBytes += e.bytes;
    order.push_front(std::move(e));
    entries.emplace(key, order.begin());
    // The new entry is at the front: trimming never drops what is about to be drawn unless it
    // alone exceeds the cap (then it goes with the next insertion).
    Trim();
    return Use(order.begin(), rle);
}

void RotatedSpriteCache::Trim() {
    while (usedBytes > cap && order.size() > 1) {
        Entry& last = order.back();
        usedBytes -= last.bytes;
        entries.erase(last.key);
        order.pop_back();
    }
}

void RotatedSpriteCache::Clear() {
    askedOnce.clear();
    entries.clear();
    order.clear();
    usedBytes = 0;
}

namespace {

/// Inverse mapping from turned, scaled picture back into the source, and its bilinear filter.
struct TurnSampler {
    const Uint8* base;
    int pitch, sw, sh;
    bool mx, my;
    double c, s;         // cos/sin of the turn in screen axes (y down)
    double kx, ky;       // source pixels per drawn pixel
    double icx, icy;     // drawn picture's centre (drawn pixels)

    TurnSampler(SDL_Surface* src, double w, double h, float degrees, int mirror) {
        base = static_cast<const Uint8*>(src->pixels);
        pitch = src->pitch;
        sw = src->w;
        sh = src->h;
        mx = (mirror & 1) != 0;
        my = (mirror & 2) != 0;
        // Screen y points down: counter-clockwise on screen is a negative angle in these axes.
        double a = -static_cast<double>(degrees) * 0.017453292519943295;
        c = std::cos(a);
        s = std::sin(a);
        if (std::abs(c) < 1e-7) c = 0.0;
        if (std::abs(s) < 1e-7) s = 0.0;
        kx = sw / w;
        ky = sh / h;
        icx = w * 0.5;
        icy = h * 0.5;
    }

    Uint32 Texel(int x, int y) const {
        if (x < 0 || y < 0 || x >= sw || y >= sh) return 0u;
        if (mx) x = sw - 1 - x;
        if (my) y = sh - 1 - y;
        return reinterpret_cast<const Uint32*>(base + y * pitch)[x];
    }

    /// Source position (pixel centres at .5 removed) of offset (dx, dy) from the turned
    /// picture's centre, and its change per step right along a row.
    void Map(double dx, double dy, double& sx, double& sy) const {
        sx = (c * dx + s * dy + icx) * kx - 0.5;
        sy = (-s * dx + c * dy + icy) * ky - 0.5;
    }
    double StepX() const { return c * kx; }
    double StepY() const { return -s * ky; }

    /// Bilinear sample at source position (sx, sy), premultiplied: alpha in 0..255 and each
    /// colour times alpha in 0..65025. False where nothing is there.
    bool Sample(double sx, double sy, Uint32& alpha, Uint32& pr, Uint32& pg, Uint32& pb) const {
        if (!(sx > -1.0 && sy > -1.0 && sx < sw && sy < sh)) return false;
        int x0 = static_cast<int>(sx + 1.0) - 1, y0 = static_cast<int>(sy + 1.0) - 1;
        // 7-bit weights keep every sum below 2^32.
        Uint32 fx = static_cast<Uint32>((sx - x0) * 128.0), fy = static_cast<Uint32>((sy - y0) * 128.0);
        Uint32 wt[4] = {(128 - fx) * (128 - fy), fx * (128 - fy), (128 - fx) * fy, fx * fy};
        Uint32 p[4];
        if (!mx && !my && x0 >= 0 && y0 >= 0 && x0 + 1 < sw && y0 + 1 < sh) {
            const auto* r0 = reinterpret_cast<const Uint32*>(base + y0 * pitch) + x0;
            const auto* r1 = reinterpret_cast<const Uint32*>(base + (y0 + 1) * pitch) + x0;
            p[0] = r0[0];
            p[1] = r0[1];
            p[2] = r1[0];
            p[3] = r1[1];
        } else {
            p[0] = Texel(x0, y0);
            p[1] = Texel(x0 + 1, y0);
            p[2] = Texel(x0, y0 + 1);
            p[3] = Texel(x0 + 1, y0 + 1);
        }
        if ((p[0] | p[1] | p[2] | p[3]) >> 24 == 0) return false;
        Uint32 sa = 0, sr = 0, sg = 0, sb = 0;
        for (int i = 0; i < 4; ++i) {
            // Filtered with premultiplied alpha so transparent neighbours add no colour fringe.
            Uint32 pa = (p[i] >> 24) * wt[i];
            sa += pa;
            sr += ((p[i] >> 16) & 0xFF) * pa;
            sg += ((p[i] >> 8) & 0xFF) * pa;
            sb += (p[i] & 0xFF) * pa;
        }
        alpha = (sa + 8192) >> 14;
        if (alpha == 0) return false;
        pr = (sr + 8192) >> 14;
        pg = (sg + 8192) >> 14;
        pb = (sb + 8192) >> 14;
        return true;
    }
};

void TurnedSize(double w, double h, float degrees, int& outW, int& outH) {
    double a = static_cast<double>(degrees) * 0.017453292519943295;
    double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    if (c < 1e-7) c = 0.0;
    if (s < 1e-7) s = 0.0;
    outW = std::max(1, static_cast<int>(std::ceil(w * c + h * s - 1e-4)));
    outH = std::max(1, static_cast<int>(std::ceil(w * s + h * c - 1e-4)));
}

} // namespace

bool RotatedSpriteCache::Admit(const Key& key) {
    if (askedOnce.erase(key) > 0) return true;
    // Only a memory of recent one-off requests; forgetting it costs one more direct draw.
    if (askedOnce.size() >= 16384) askedOnce.clear();
    askedOnce.emplace(key, true);
    return false;
}

SDL_Surface* RotatedSpriteCache::Rotate(SDL_Surface* src, int w, int h, float degrees, int mirror) {
    if (!src || src->w <= 0 || src->h <= 0 || w <= 0 || h <= 0 || src->format->format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    int outW = 0, outH = 0;
    TurnedSize(w, h, degrees, outW, outH);
    // Keep the parity of the picture so that a centred blit lands on whole pixels as it did.
    if ((outW - w) % 2 != 0) ++outW;
    if ((outH - h) % 2 != 0) ++outH;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    TurnSampler sampler(src, w, h, degrees, mirror);
    const double ocx = outW * 0.5, ocy = outH * 0.5;
    const double stepX = sampler.StepX(), stepY = sampler.StepY();
    for (int oy = 0; oy < outH; ++oy) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + oy * out->pitch);
        double sx, sy;
        sampler.Map(0.5 - ocx, oy + 0.5 - ocy, sx, sy);
        for (int ox = 0; ox < outW; ++ox, sx += stepX, sy += stepY) {
            Uint32 a, pr, pg, pb;
            if (!sampler.Sample(sx, sy, a, pr, pg, pb)) {
                row[ox] = 0u;
                continue;
            }
            Uint32 half = a / 2;
            row[ox] = (a << 24) | (std::min(255u, (pr + half) / a) << 16) | (std::min(255u, (pg + half) / a) << 8) |
                      std::min(255u, (pb + half) / a);
        }
    }
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    return out;
}

void RotatedSpriteCache::TurnOnto(SDL_Surface* src, float w, float h, float degrees, int mirror, Tint tint,
                                  SDL_Surface* target, const int clip[4], double cx, double cy) {
    if (!src || !target || w <= 0.0f || h <= 0.0f || src->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        target->format->format != SDL_PIXELFORMAT_ARGB8888 || tint.a == 0)
        return;
    int outW = 0, outH = 0;
    TurnedSize(w, h, degrees, outW, outH);
    int x0 = std::max({clip[0], 0, static_cast<int>(std::floor(cx - outW * 0.5 - 1.0))});
    int y0 = std::max({clip[1], 0, static_cast<int>(std::floor(cy - outH * 0.5 - 1.0))});
    int x1 = std::min({clip[0] + clip[2], target->w, static_cast<int>(std::ceil(cx + outW * 0.5 + 1.0))});
    int y1 = std::min({clip[1] + clip[3], target->h, static_cast<int>(std::ceil(cy + outH * 0.5 + 1.0))});
    if (x1 <= x0 || y1 <= y0) return;
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    TurnSampler sampler(src, w, h, degrees, mirror);
    // Premultiplied colour (0..65025) times tint times alpha tint, to 0..255: (v * k) >> 24.
    const std::uint64_t scale = 16581375ull;  // 255^3
    const std::uint64_t kr = (static_cast<std::uint64_t>(tint.r) * tint.a << 24) / scale;
    const std::uint64_t kg = (static_cast<std::uint64_t>(tint.g) * tint.a << 24) / scale;
    const std::uint64_t kb = (static_cast<std::uint64_t>(tint.b) * tint.a << 24) / scale;
    const Uint32 ta = tint.a;
    // The nearest source pixel, as SDL's software renderer picks it: a picture drawn turned
    // only once (a growing puff of smoke) is not worth filtering.
    const std::int64_t stepX = std::llround(sampler.StepX() * 65536.0), stepY = std::llround(sampler.StepY() * 65536.0);
    const Uint32 sw = static_cast<Uint32>(src->w), sh = static_cast<Uint32>(src->h);
    const auto* srcBase = static_cast<const Uint8*>(src->pixels);
    const int srcPitch = src->pitch;
    const bool mx = (mirror & 1) != 0, my = (mirror & 2) != 0;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        double fsx, fsy;
        sampler.Map(x0 + 0.5 - cx, y + 0.5 - cy, fsx, fsy);
        // Map gives the position less half a pixel; nearest wants the pixel containing it.
        std::int64_t sx = std::llround((fsx + 0.5) * 65536.0), sy = std::llround((fsy + 0.5) * 65536.0);
        for (int x = x0; x < x1; ++x, sx += stepX, sy += stepY) {
            if (sx < 0 || sy < 0) continue;
            Uint32 ix = static_cast<Uint32>(sx >> 16), iy = static_cast<Uint32>(sy >> 16);
            if (ix >= sw || iy >= sh) continue;
            if (mx) ix = sw - 1 - ix;
            if (my) iy = sh - 1 - iy;
            Uint32 p = reinterpret_cast<const Uint32*>(srcBase + iy * srcPitch)[ix];
            Uint32 sa = p >> 24;
            if (sa == 0) continue;
            Uint32 a = (sa * ta + 127) / 255;
            if (a == 0) continue;
            Uint32 ia = 255 - a;
            Uint32 d = row[x];
            Uint32 r = static_cast<Uint32>((((p >> 16) & 0xFF) * sa * kr) >> 24);
            Uint32 g = static_cast<Uint32>((((p >> 8) & 0xFF) * sa * kg) >> 24);
            Uint32 b = static_cast<Uint32>(((p & 0xFF) * sa * kb) >> 24);
            Uint32 dr = std::min(255u, r + (((d >> 16) & 0xFF) * ia + 127) / 255);
            Uint32 dg = std::min(255u, g + (((d >> 8) & 0xFF) * ia + 127) / 255);
            Uint32 db = std::min(255u, b + ((d & 0xFF) * ia + 127) / 255);
            Uint32 da = std::min(255u, a + ((d >> 24) * ia + 127) / 255);
            row[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
}

} // namespace fern::engine
