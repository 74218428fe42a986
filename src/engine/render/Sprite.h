#pragma once
#include <memory>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/PixelCompositor.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace fern::engine {

/// A picture from assets/sprites/ (SVG or PNG), loaded once by a SpriteCache and shared by
/// everything that draws it.
///
/// World size rule: one pixel of the image is one world unit at scale 1. For an SVG that is
/// its intrinsic size (width/height, else the viewBox); for a PNG its pixel size. A camera with
/// orthographic size 540 therefore shows a 1920x1080 picture 1:1 at full HD.
///
/// An SVG is rasterised at the size it is first drawn and rasterised again only when it is
/// drawn more than 25% larger or less than half as large as every rasterisation so far (see
/// SpriteCache::RasterFits); a PNG is decoded once and scaled by the renderer.
class Sprite {
public:
    Sprite(std::string path, Vector2 size, bool vector, bool placeholder)
        : spritePath(std::move(path)), worldSize(size), isVectorImage(vector), missing(placeholder) {}
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    /// The path under assets/sprites/ it was asked for ("units/snappy.svg").
    const std::string& path() const { return spritePath; }
    /// Size in world units at scale 1 (also its natural size in UI pixels).
    Vector2 size() const { return worldSize; }
    /// True for the magenta checker that stands in for a file that is missing or unreadable.
    bool isPlaceholder() const { return missing; }
    bool isVector() const { return isVectorImage; }
    /// How many times the picture was rasterised (SVG) or decoded (PNG); for tests and tuning.
    int rasterizeCount() const { return rasterizations; }

private:
    friend class SpriteCache;

    /// The rasterisation scaled to one exact size and mirroring, for software drawing
    /// (which scales slowly): made once a size has been asked for in two frames.
    struct Variant {
        int w = 0, h = 0, mirror = 0;
        int frames = 0;                     // frames it was asked for
        std::uint64_t lastFrame = 0;
        std::shared_ptr<SDL_Surface> plain;
        PixelRect content;  // where `plain` has visible pixels, found on first use
        std::vector<PixelSpan> opaqueRows;  // with it, for large pictures (see SourcePixels)
        bool contentKnown = false;
    };

    struct Raster {
        int side = 0;  // the larger side in pixels it was rasterised at (0: fixed size)
        int requestW = 0, requestH = 0;  // the size asked of the SVG loader (0: its own)
        /// Its pixels went for disuse; it is rasterised again (the same call) when drawn.
        bool released = false;
        std::uint64_t lastFrame = 0;  // the cache's frame it was last drawn in
        /// [0] as loaded; [1] mirrored in x, [2] in y, [3] both, made on demand for renderers
        /// that cannot mirror cheaply (the software one).
        std::unique_ptr<Texture> textures[4];
        bool opaque = false;
        /// Software renderers: the pixels, to make textures, mirrored copies and variants from.
        std::shared_ptr<SDL_Surface> pixels;
        int width = 0, height = 0;  // the rasterisation's size (`pixels` may hold a part of it)
        /// A large picture of which only a part is drawn (the sky behind a camera that pans
        /// along with it) holds that part: `kept`, in the rasterisation's pixels, is what
        /// `pixels` holds; empty while it holds all.
        PixelRect kept;
        bool keepWhole = false;        // its whole pixels were asked for (a texture, a copy)
        std::uint64_t reachedFrame = 0;  // the frame a draw last said what it reads of it
        /// Where `pixels` has any visible pixel, found on first use (turned drawing skips the
        /// transparent margin).
        PixelRect content;
        std::vector<PixelSpan> opaqueRows;  // with it, for large pictures (see SourcePixels)
        bool contentKnown = false;
        std::deque<Variant> variants;  // a deque: entries stay put while others are added
    };

    std::string spritePath;
    Vector2 worldSize;
    bool isVectorImage;
    bool missing;
    int rasterizations = 0;
    std::string fileBytes;        // SVG source kept for re-rasterising at a new size
    std::vector<Raster> rasters;  // SVG: one per size range drawn; PNG and placeholder: one
};

} // namespace fern::engine
