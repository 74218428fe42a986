#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/PixelCompositor.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace fern::engine {

/// Loads sprites from a folder (assets/sprites/ by default) for one SDL renderer and keeps
/// them for its lifetime: every path is read once, every SVG rasterised once per size bucket.
///
/// A path that cannot be loaded (missing, unreadable, not an image) yields a placeholder sprite
/// (a magenta and black checker, 64x64 world units) and exactly one warning naming the asset;
/// later requests for the same path get the same placeholder silently.
class SpriteCache {
public:
    /// Built-in pictures made in code, 1x1 world units (particles draw them at their size):
    /// a white disc with a soft edge, and a white square.
    static constexpr std::string_view circleSprite = "engine:circle";
    static constexpr std::string_view squareSprite = "engine:square";

    /// Size in world units of the placeholder drawn for a sprite that could not be loaded.
    static constexpr float placeholderSize = 64.0f;
    /// Frames an SVG rasterisation stays after it was last drawn.
    static constexpr std::uint64_t kRasterKeptFrames = 60 * 60;
    /// Frames an SVG rasterisation keeps its pixels after it was last drawn; drawn again
    /// within its range later, it is rasterised again at its own size.
    static constexpr std::uint64_t kPixelsKeptFrames = 60 * 10;
    /// Frames a scaled or mirrored copy keeps its pixels after it was last drawn; asked for
    /// again while it is known, it is made again the same. A picture growing or shrinking (a
    /// window popping up) asks for a new size in nearly every frame: only the copies of its last
    /// frames stay.
    static constexpr std::uint64_t kVariantPixelsKeptFrames = 2;
    /// Largest side an SVG is rasterised at; larger drawings are scaled up from it.
    static constexpr int maxRasterSide = 4096;
    /// Rasterisations of at least this many pixels keep only the part drawn of them, when that
    /// is at most three quarters of them, with this margin around it (a camera's shake).
    static constexpr long kPartFrom = 512 * 512;
    static constexpr int kPartMargin = 32;

    /// `renderer` may be null (then nothing is rasterised and only sizes are known, for tests
    /// of code that asks for sprite sizes).
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path root);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The default folder: <assets>/sprites.
    static std::filesystem::path DefaultRoot();

    /// The sprite at `path` relative to the root; loaded on first use, never fails.
    Sprite& Get(std::string_view path);

    /// The texture to draw `sprite` with at `pixelSize` on screen; `mirror` 0..3 asks for a
    /// pre-mirrored copy (bit 0: x, bit 1: y). Null without a renderer or when SDL fails.
    const Texture* TextureFor(Sprite& sprite, Vector2 pixelSize, int mirror = 0);

    /// What a software renderer draws for one sprite draw: `pixels`, scaled by the drawing
    /// when they are not at the size they stand for. Null pixels: nothing to draw.
    struct Blit {
        SourcePixels pixels;
        int w = 0, h = 0;  // the size it stands for (the asked one, or the snapped one)
        int mirrorLeft = 0;  // the mirroring still to do in drawing (see SurfaceFor)
    };
    /// Software renderers only (SetKeepPixels(true)): the sprite at exactly w x h pixels,
    /// mirrored per `mirror`. A size asked for in two frames is made once and kept while it is
    /// used; a size asked for once comes back for scaling. With `snap`, a size within a pixel
    /// of the rasterisation's is taken as that size (rounding noise of a moving sprite would
    /// otherwise make new sizes). The pixels stay valid until the next NextFrame.
    /// With `drawMirrored`, a picture asked for at its rasterised size comes unmirrored with
    /// the mirroring in Blit::mirrorLeft, for the caller to read it mirrored (a mirrored copy of
    /// a large picture costs as much memory as the picture).
    Blit SurfaceFor(Sprite& sprite, int w, int h, int mirror, bool snap, bool drawMirrored = false);
    /// Software renderers only: the unmirrored rasterisation that draws `sprite` at
    /// `pixelSize` (not scaled to it), with the bounds of its visible pixels. Null pixels when
    /// there are none.
    SourcePixels SourceFor(Sprite& sprite, Vector2 pixelSize);
    /// Software renderers only: `source` (from SurfaceFor or SourceFor this frame) made good for a
    /// draw that reads the pixels `area` of it (SourceArea). A large rasterisation of which a
    /// draw reads only a part keeps that part and a margin, and is rasterised again when a
    /// draw reads beyond it: the pixels drawn are always the whole rasterisation's.
    SourcePixels Reach(Sprite& sprite, const SourcePixels& source, PixelRect area);
    /// Whether `source` is large enough that Reach may cut it (or has cut it): the others need
    /// no look at what a draw reads of them.
    static bool MayHoldPart(const SourcePixels& source) {
        return static_cast<long>(source.width) * source.height >= kPartFrom;
    }
    /// Starts a frame: variants not asked for in a while are dropped.
    void NextFrame();

    /// Drops every rasterisation (the sprites themselves stay valid); used when the renderer's
    /// textures must be made again.
    void ReleaseTextures();
    /// Points the cache at a new SDL renderer; releases the old textures first (call it while
    /// the old renderer still exists).
    void SetRenderer(SDL_Renderer* renderer);

    std::size_t spriteCount() const { return sprites.size(); }
    /// Bytes of pixels kept in memory: rasterisations, mirrored copies and scaled variants.
    std::size_t pixelBytes() const;
    /// pixelBytes() split by the first folder of the sprite's path ("background", "units"; the
    /// built-in pictures under "engine"), for memory reports.
    std::vector<std::pair<std::string, std::size_t>> PixelBytesByFolder() const;
    /// One picture's pixels held in memory, for memory reports.
    struct PixelHolder {
        std::string path;
        int w = 0, h = 0;
        int mirror = 0;
        bool variant = false;  // a scaled or mirrored copy of a rasterisation
        bool part = false;     // the part drawn of a larger rasterisation
        std::size_t bytes = 0;
    };
    /// Every set of pixels held, the largest first.
    std::vector<PixelHolder> PixelHolders() const;
    const std::filesystem::path& root() const { return rootFolder; }

    /// Whether a rasterisation whose larger side is `rasterSide` pixels may be drawn at a
    /// larger side of `drawnSide`: up to 25% enlarged or halved. Outside that an SVG is
    /// rasterised again at the drawn size (kept beside the others).
    static bool RasterFits(int rasterSide, float drawnSide);
    /// Keep a copy of every rasterisation's pixels so mirrored copies can be made (for the
    /// software renderer, which mirrors slowly).
    void SetKeepPixels(bool value) { keepPixels = value; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    static std::size_t PixelBytesOf(const Sprite& sprite);
    std::unique_ptr<Sprite> Load(const std::string& path);
    std::unique_ptr<Sprite> MakePlaceholder(const std::string& path);
    void AddPlaceholderRaster(Sprite& sprite);
    /// Draws a built-in picture; false when `sprite` is not one.
    bool AddBuiltinRaster(Sprite& sprite);
    void Reload(Sprite& sprite);
    Sprite::Raster* RasterFor(Sprite& sprite, Vector2 pixelSize);
    Sprite::Raster* AddRaster(Sprite& sprite, SDL_Surface* surface, bool fixedSize);
    /// Gives `raster` the pixels (and, for a renderer that draws textures, the texture) of
    /// `surface`, which it takes.
    void FillRaster(Sprite& sprite, Sprite::Raster& raster, SDL_Surface* surface);
    /// The SVG drawn at w x h (0: from the other side); null, logged, when that fails.
    SDL_Surface* RasterizeSvg(Sprite& sprite, int w, int h);
    const Texture* Mirrored(Sprite& sprite, Sprite::Raster& raster, int mirror);
    std::shared_ptr<SDL_Surface> MirroredPixels(Sprite& sprite, Sprite::Raster& raster, int mirror);
    Blit Pick(Sprite& sprite, Sprite::Raster& raster, int w, int h, int mirror, bool drawMirrored);
    SourcePixels MirroredView(Sprite& sprite, Sprite::Raster& raster, int mirror);
    /// The rasterisation's pixels as a compositor source (of the whole picture; a part held
    /// has its content cut to the part).
    static SourcePixels RasterView(Sprite::Raster& raster);
    /// The whole pixels of `raster`, rasterised again if it holds a part; from now on it keeps
    /// them whole. Null when rasterising fails.
    SDL_Surface* WholePixels(Sprite& sprite, Sprite::Raster& raster);
    /// Puts `surface` in place of `raster`'s pixels; the old ones stay until the frame ends
    /// (a draw held for the frame may still read them).
    void ReplacePixels(Sprite::Raster& raster, SDL_Surface* surface);
    Sprite::Variant& VariantOf(Sprite::Raster& raster, int w, int h, int mirror);

    SDL_Renderer* renderer;
    bool keepPixels = false;
    std::filesystem::path rootFolder;
    std::unordered_map<std::string, std::unique_ptr<Sprite>, Hash, std::equal_to<>> sprites;
    std::uint64_t frame = 1;
    std::vector<std::shared_ptr<SDL_Surface>> replaced;  // pixels replaced this frame
};

} // namespace fern::engine
