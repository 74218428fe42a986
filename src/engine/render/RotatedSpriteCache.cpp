#include "engine/render/RotatedSpriteCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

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
    if (it == entries.end()) return nullptr;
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
    SDL_Surface* turned = Rotate(pixels, static_cast<float>(key.step) * stepDegrees, key.mirror);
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
    entries.clear();
    order.clear();
    usedBytes = 0;
}

SDL_Surface* RotatedSpriteCache::Rotate(SDL_Surface* src, float degrees, int mirror) {
    if (!src || src->w <= 0 || src->h <= 0 || src->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    const int w = src->w, h = src->h;
    // Screen y points down: counter-clockwise on screen is a negative angle in these axes.
    double a = -static_cast<double>(degrees) * 0.017453292519943295;
    double c = std::cos(a), s = std::sin(a);
    if (std::abs(c) < 1e-7) c = 0.0;
    if (std::abs(s) < 1e-7) s = 0.0;
    int outW = static_cast<int>(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-4));
    int outH = static_cast<int>(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-4));
    // Keep the parity of the source so that a centred blit lands on whole pixels as it did.
    if ((outW - w) % 2 != 0) ++outW;
    if ((outH - h) % 2 != 0) ++outH;
    outW = std::max(outW, 1);
    outH = std::max(outH, 1);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    const auto* base = static_cast<const Uint8*>(src->pixels);
    const int pitch = src->pitch;
    bool mx = (mirror & 1) != 0, my = (mirror & 2) != 0;
    auto texel = [&](int x, int y) -> Uint32 {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0u;
        if (mx) x = w - 1 - x;
        if (my) y = h - 1 - y;
        return reinterpret_cast<const Uint32*>(base + y * pitch)[x];
    };
    const double ocx = outW * 0.5, ocy = outH * 0.5, icx = w * 0.5, icy = h * 0.5;
    for (int oy = 0; oy < outH; ++oy) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + oy * out->pitch);
        double dy = oy + 0.5 - ocy;
        for (int ox = 0; ox < outW; ++ox) {
            double dx = ox + 0.5 - ocx;
            // Inverse turn: where this output pixel's centre comes from in the source.
            double sx = c * dx + s * dy + icx - 0.5;
            double sy = -s * dx + c * dy + icy - 0.5;
            if (sx <= -1.0 || sy <= -1.0 || sx >= w || sy >= h) {
                row[ox] = 0u;
                continue;
            }
            int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            double fx = sx - x0, fy = sy - y0;
            double wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            Uint32 p[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
            // Filtered with premultiplied alpha so transparent neighbours add no colour fringe.
            double sa = 0, sr = 0, sg = 0, sb = 0;
            for (int i = 0; i < 4; ++i) {
                double pa = (p[i] >> 24) * wt[i];
                sa += pa;
                sr += ((p[i] >> 16) & 0xFF) * pa;
                sg += ((p[i] >> 8) & 0xFF) * pa;
                sb += (p[i] & 0xFF) * pa;
            }
            if (sa < 0.5) {
                row[ox] = 0u;
                continue;
            }
            auto byte = [](double v) { return static_cast<Uint32>(std::clamp(v + 0.5, 0.0, 255.0)); };
            row[ox] = (byte(sa) << 24) | (byte(sr / sa) << 16) | (byte(sg / sa) << 8) | byte(sb / sa);
        }
    }
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    return out;
}

} // namespace fern::engine
