#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

struct SDL_Surface;

namespace fern::engine {

/// Turned pictures for the software renderer, which otherwise rotates the whole picture into a
/// temporary surface on every draw. A picture is turned once per (source, size, mirroring,
/// angle step) and kept, least recently used first out once the cache holds more pixels than
/// its cap. Angles are snapped to steps of `stepDegrees`, which is invisible for the small
/// moving parts that turn (a unit's limbs, a flying shot) and lets successive frames reuse the
/// same raster.
///
/// Every entry is ARGB8888 with straight alpha and blends when blitted, centred on the centre
/// of the turned picture.
class RotatedSpriteCache {
public:
    static constexpr float stepDegrees = 2.0f;
    static constexpr int stepsPerTurn = 180;
    /// Default cap on the pixel memory kept (both the plain and the run-length encoded copies).
    static constexpr std::size_t defaultByteCap = 24u * 1024u * 1024u;

    /// What identifies one turned picture. `source` is any stable id of the picture drawn
    /// (the sprite), `w` x `h` the size it is drawn at before turning.
    struct Key {
        const void* source = nullptr;
        int w = 0, h = 0;
        int mirror = 0;  // bit 0: x, bit 1: y
        int step = 0;    // 0 .. stepsPerTurn-1
        bool operator==(const Key&) const = default;
    };

    explicit RotatedSpriteCache(std::size_t byteCap = defaultByteCap);
    ~RotatedSpriteCache();
    RotatedSpriteCache(const RotatedSpriteCache&) = delete;
    RotatedSpriteCache& operator=(const RotatedSpriteCache&) = delete;

    /// The angle step for counter-clockwise `degrees` (any value, also negative).
    static int StepOf(float degrees);

    /// The turned picture for `key`, or null when not cached. `rle`: the run-length encoded
    /// copy (for untinted drawing; made from the plain one on first ask).
    SDL_Surface* Find(const Key& key, bool rle);
    /// Turns `pixels` (ARGB8888, exactly key.w x key.h, unmirrored) counter-clockwise by the
    /// key's angle step, mirrored per key.mirror first, and keeps the result. Null when SDL
    /// cannot make a surface.
    SDL_Surface* Make(const Key& key, SDL_Surface* pixels, bool rle);

    /// Turns `src` (ARGB8888) into a new surface: mirrored per `mirror`, then turned
    /// counter-clockwise by `degrees` about its centre, filtered bilinearly. The result is
    /// the turned picture's bounding box. Caller owns it; null on failure.
    static SDL_Surface* Rotate(SDL_Surface* src, float degrees, int mirror);

    void Clear();
    std::size_t size() const { return entries.size(); }
    std::size_t bytes() const { return usedBytes; }
    std::size_t byteCap() const { return cap; }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        std::shared_ptr<SDL_Surface> plain;
        std::shared_ptr<SDL_Surface> rle;
        std::size_t bytes = 0;
    };
    using List = std::list<Entry>;

    SDL_Surface* Use(List::iterator it, bool rle);
    void Trim();

    std::size_t cap;
    std::size_t usedBytes = 0;
    List order;  // most recently used first
    std::unordered_map<Key, List::iterator, KeyHash> entries;
};

} // namespace fern::engine
