#pragma once
// The drawing interface everything on screen goes through: the scene's sprites, particles and
// world texts (RenderSystem) and the UI drawn on top of them (overlays).
//
// Usage (an overlay of the UI):
//     renderSystem.AddOverlay([&](Renderer& r) {
//         Sprite& icon = r.GetSprite("ui/apple.svg");
//         r.FillRect({10, 10, 200, 48}, {0, 0, 0, 0.5f});
//         r.DrawSprite(icon, {14, 14, 40, 40});
//         r.DrawText("12", TextStyle{.size = 32, .align = TextAlign::Left}, {60, 10, 140, 48});
//     });
//
// Coordinates are screen pixels, origin top-left, y down (see ScreenRect). Drawing happens only
// between BeginFrame and EndFrame, which the RenderSystem calls; overlays and renderers draw in
// the order they are called (the painter's algorithm: later on top).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Fields.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/ScreenRect.h"

namespace fern::engine {

class Sprite;
class Texture;

/// How a texture or sprite is put into its destination rectangle.
struct QuadStyle {
    /// Multiplies the picture's colours, alpha included; white leaves it unchanged.
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    /// Mirror the picture inside its rectangle.
    bool flipX = false;
    bool flipY = false;
    /// Counter-clockwise degrees as seen on the screen (the same sense as Transform rotation).
    float rotation = 0.0f;
    /// Rotation centre as a fraction of the destination rectangle, (0,0) its top-left.
    Vector2 pivot{0.5f, 0.5f};
    /// The part of the picture to draw (for image fills and sheets), the whole by default. It
    /// is taken from the unmirrored picture and then mirrored inside `dest` by flipX/flipY.
    UvRect source{};
};

FERN_ENUM(TextAlign, Left, Center, Right)
FERN_ENUM(TextVAlign, Top, Middle, Bottom)
FERN_ENUM(FontWeight, Light, Regular, Medium, Bold)

/// How a text is set: font size and weight, colour and placement inside its box.
struct TextStyle {
    /// Font size in pixels (the font's em height).
    float size = 24.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    FontWeight weight = FontWeight::Regular;
    TextAlign align = TextAlign::Center;
    TextVAlign verticalAlign = TextVAlign::Middle;
    /// Break lines at spaces to fit the box's width (explicit '\n' always breaks).
    bool wrap = false;
};

/// One corner of a triangle for DrawGeometry: screen position, colour and texture coordinate.
struct Vertex {
    Vector2 position;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Vector2 uv;
};

/// The drawing surface of a window (hardware renderer) or of a headless run (software renderer
/// on a memory surface). Both behave the same apart from where the pixels go.
/// Main thread only.
class Renderer {
public:
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Different for every renderer made in this process; caches of loaded sprites key on it
    /// (an address could be reused by a later renderer).
    std::uint64_t id() const { return rendererId; }

    /// Size of the drawing surface in pixels (the window's drawable size or the headless
    /// surface's size); it changes when the window is resized.
    virtual int width() const = 0;
    virtual int height() const = 0;
    Vector2 screenSize() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
    ScreenRect screenRect() const { return {0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())}; }

    /// Starts a frame: clears the whole surface to `background` and resets the clip stack.
    virtual void BeginFrame(Color background) = 0;
    /// Ends the frame; a window shows it now. The pixels stay readable (SavePng) until the next
    /// BeginFrame.
    virtual void EndFrame() = 0;

    /// A solid rectangle (alpha blended).
    virtual void FillRect(const ScreenRect& rect, Color color) = 0;
    /// A rectangle's outline drawn inside `rect`, `thickness` pixels wide.
    void DrawRectOutline(const ScreenRect& rect, Color color, float thickness = 1.0f);

    /// Draws a texture (or a part of it, see QuadStyle::source) into `dest`.
    virtual void DrawTexture(const Texture& texture, const ScreenRect& dest, const QuadStyle& style = {}) = 0;
    /// Draws a sprite into `dest`, using the rasterisation that fits dest's pixel size.
    virtual void DrawSprite(Sprite& sprite, const ScreenRect& dest, const QuadStyle& style = {}) = 0;
    /// Triangles (every three entries of `indices` one triangle) with per-corner colours,
    /// textured when `texture` is not null; for fills that a rectangle cannot do (radial
    /// cooldowns, rounded shapes).
    virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount) = 0;
    /// The texture a sprite draws with at `pixelSize` (to feed DrawGeometry).
    virtual const Texture& SpriteTexture(Sprite& sprite, Vector2 pixelSize) = 0;

    /// The sprite at `path` under assets/sprites/ ("units/snappy.svg"), loaded on first use.
    /// Never fails: a missing or unreadable file gives a visible placeholder and one warning
    /// naming the asset (once per path).
    virtual Sprite& GetSprite(std::string_view path) = 0;

    /// Sets `text` (UTF-8) inside `box` as the style says. Quicksand, falling back to DejaVu
    /// Sans for missing glyphs. Text outside the box is not clipped (push a clip for that).
    virtual void DrawText(std::string_view text, const TextStyle& style, const ScreenRect& box) = 0;
    /// The size in pixels `text` takes; with wrapWidth > 0 and style.wrap, broken to that width.
    virtual Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f) = 0;

    /// Restricts drawing to `rect` intersected with the current clip, until the matching
    /// PopClip. Clips nest.
    virtual void PushClip(const ScreenRect& rect) = 0;
    virtual void PopClip() = 0;

    /// Writes what has been drawn this frame to a PNG file; false (with a logged error naming
    /// the file) when it cannot be written. Call it after the last draw and before EndFrame (a
    /// window's pixels are gone once shown); headless it also works after EndFrame.
    virtual bool SavePng(const std::string& path) = 0;

protected:
    Renderer();

private:
    std::uint64_t rendererId;
};

} // namespace fern::engine
