#pragma once
// Drawing pictures into 32-bit pixel memory without a GPU: the software renderer's path for
// turned, mirrored and scaled sprites, which SDL's software renderer can only do by making a
// turned copy of the whole picture on every draw.
//
// Pixels are ARGB8888 (alpha in the top byte) with straight (not premultiplied) alpha, the
// format of the headless screen and of every cached rasterisation. Sampling is nearest-pixel,
// as SDL's software renderer does it: the pictures are rasterised at about the size they are
// drawn at, so a turn or a mirror moves pixels without scaling them much.
#include <cstdint>
#include <vector>

namespace fern::engine {

/// A half-open rectangle of whole pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
};

/// A half-open run of columns x0 <= x < x1 in one row; empty when x1 <= x0.
struct PixelSpan {
    int x0 = 0, x1 = 0;
    bool empty() const { return x1 <= x0; }
    bool operator==(const PixelSpan&) const = default;
};

/// Pixels to draw from. `pitch` counts pixels (not bytes) from one row to the next.
/// `content`: where the picture has any visible pixel (ContentBounds), so that the transparent
/// margin around a picture costs nothing.
/// `opaqueRows`: null, or one span per row (OpaqueRows) of pixels with full alpha, which hide
/// whatever was drawn under them.
struct SourcePixels {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    PixelRect content;
    const PixelSpan* opaqueRows = nullptr;
};

/// Pixels to draw into; `pitch` counts pixels.
struct TargetPixels {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

/// Multiplies the drawn picture's colour and alpha; 255 leaves a channel unchanged.
struct PixelTint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool isWhite() const { return (r & g & b & a) == 255; }
};

/// Where the centre of target pixel (X, Y) comes from in the source, in source pixels:
///     sx = originX + X * xStepX + Y * yStepX
///     sy = originY + X * xStepY + Y * yStepY
/// (an affine map: any turn, mirror and scale). The source pixel drawn is
/// (floor(sx), floor(sy)).
struct SourceMap {
    double originX = 0.0, originY = 0.0;
    double xStepX = 1.0, xStepY = 0.0;
    double yStepX = 0.0, yStepY = 1.0;

    /// The map that puts the whole of a `sourceW` x `sourceH` picture into the rectangle
    /// (x, y, w, h) of the target, mirrored in x and/or y inside it, then turned by
    /// `screenDegrees` counter-clockwise as seen on screen (y down) about the point
    /// (pivotX, pivotY) in target pixels. A rectangle without area gives a map that draws
    /// nothing sensible; callers skip those.
    static SourceMap ForRect(int sourceW, int sourceH, double x, double y, double w, double h, bool mirrorX,
                             bool mirrorY, double screenDegrees, double pivotX, double pivotY);
};

/// The smallest rectangle holding every pixel of `source` whose alpha is not zero (its
/// `content` is ignored); empty for a fully transparent picture.
PixelRect ContentBounds(const SourcePixels& source);

/// For each row of `source`, its longest run of pixels with full alpha (empty where there is
/// none).
std::vector<PixelSpan> OpaqueRows(const SourcePixels& source);

/// Target columns a draw may leave out, one span per target row from `firstRow` on (rows
/// outside have none): what a later opaque picture will cover anyway.
struct RowSkips {
    const PixelSpan* spans = nullptr;
    int firstRow = 0, rows = 0;
    PixelSpan At(int y) const {
        return y >= firstRow && y - firstRow < rows ? spans[y - firstRow] : PixelSpan{};
    }
};

/// Blends the source through `map` into `target` inside `clip` (intersected with the target):
/// straight-alpha "over", tinted. Only target rows and columns whose pixel centres land inside
/// the source's content are visited, so a turned picture costs about its own area. A picture
/// drawn straight at its own size (mirrored or not) leaves out the columns `skips` names.
void CompositeMapped(const SourcePixels& source, const TargetPixels& target, PixelRect clip, const SourceMap& map,
                     PixelTint tint, const RowSkips& skips = {});

/// The target rows a draw with these arguments (as for CompositeMapped) may touch, as a span
/// of rows (x0: first, x1: one past the last); empty when it draws nothing.
PixelSpan DrawnRows(const SourcePixels& source, const TargetPixels& target, PixelRect clip, const SourceMap& map,
                    PixelTint tint);

/// The source pixels a draw with these arguments (as for CompositeMapped) may read: where the
/// centres of the clip's pixels inside the target come from, a pixel wider on each side (the
/// drawing's fixed point), inside the source. Empty when it reads none.
PixelRect SourceArea(const SourcePixels& source, const TargetPixels& target, PixelRect clip, const SourceMap& map);

/// Where a draw with these arguments (as for CompositeMapped) puts pixels of full alpha that
/// hide what is under them, merged into `cover` (one span per target row, `target.height` of
/// them). Only straight pictures at their own size with full tint alpha and `opaqueRows`
/// count; a row keeps one span, the union where the two meet, else the longer.
void AddOpaqueCover(const SourcePixels& source, const TargetPixels& target, PixelRect clip, const SourceMap& map,
                    PixelTint tint, PixelSpan* cover);

/// Blends one colour over `rect` of `target` (intersected with the target) exactly as SDL's
/// software renderer fills a rectangle in its blend mode, whose pictures the game's look was
/// made with: the colour is premultiplied by its alpha, then every channel, alpha too, becomes
///     colour * a / 255 + target * (255 - a) / 255      (each quotient truncated).
/// SDL does this one pixel at a time; a dimmed screen behind a window covers every pixel.
void BlendFill(const TargetPixels& target, PixelRect rect, PixelTint color);

/// Whether CompositeMapped and BlendFill use the processor's eight-pixel paths (AVX2, where
/// the processor has it; on by default). Every path draws exactly the same pixels; tests turn
/// this off to check the portable path too. Not for use while another thread composites.
void SetWideCompositing(bool enabled);
bool WideCompositing();

} // namespace fern::engine
