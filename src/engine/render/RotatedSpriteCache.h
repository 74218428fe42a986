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
    static constexpr float stepDegrees = 3.0f;
    static constexpr int stepsPerTurn = 120;
    /// Default cap on the pixel memory kept (both the plain and the run-length encoded copies).
    static constexpr std::size_t defaultByteCap = 64u * 1024u * 1024u;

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
    /// Whether a missing key is worth turning and keeping: true from its second request on.
    /// Pictures that change size every frame (growing smoke, sparks) ask once per key and are
    /// better turned straight onto the screen (TurnOnto) than cached.
    bool Admit(const Key& key);
    /// Turns `pixels` (ARGB8888, unmirrored, any size: scaled to key.w x key.h) counter-clockwise
    /// by the key's angle step, mirrored per key.mirror first, and keeps the result. Null when
    /// SDL cannot make a surface.
    SDL_Surface* Make(const Key& key, SDL_Surface* pixels, bool rle);

    /// `src` (ARGB8888) scaled to w x h, mirrored per `mirror`, then turned counter-clockwise
    /// by `degrees` about its centre, filtered bilinearly, as a new surface the size of the
    /// turned picture's bounding box. Caller owns it; null on failure.
    static SDL_Surface* Rotate(SDL_Surface* src, int w, int h, float degrees, int mirror);

    /// Multiplies a drawn picture's colour and alpha, 255 leaving it unchanged.
    struct Tint {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    /// Draws what Rotate would make, centred on (cx, cy), straight onto `target` (ARGB8888),
    /// blended and tinted, only inside `clip` (x, y, w, h in target pixels).
    static void TurnOnto(SDL_Surface* src, float w, float h, float degrees, int mirror, Tint tint,
                         SDL_Surface* target, const int clip[4], double cx, double cy);

    void Clear();
    std::size_t size() const { return entries.size(); }
    std::size_t bytes() const { return usedBytes; }
    std::size_t byteCap() const { return cap; }
    /// Lookups (Find) answered from the cache and not, since made (for tuning).
    std::uint64_t hits() const { return hitCount; }
    std::uint64_t misses() const { return missCount; }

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
    std::uint64_t hitCount = 0, missCount = 0;
    List order;  // most recently used first
    std::unordered_map<Key, List::iterator, KeyHash> entries;
    std::unordered_map<Key, bool, KeyHash> askedOnce;  // keys asked for once, not yet kept
};

} // namespace fern::engine
