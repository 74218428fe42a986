#pragma once

struct SDL_Texture;

namespace fern::engine {

/// An image the renderer can draw, owned by the renderer (or its sprite and text caches) that
/// made it and valid as long as that renderer lives. Width and height are in texture pixels.
/// A texture made by a test double has no native image and is drawn by nothing.
class Texture {
public:
    /// Takes ownership of `native` (destroyed with the texture). `opaque`: every pixel has full
    /// alpha, so the renderer may skip blending.
    Texture(int width, int height, SDL_Texture* native = nullptr, bool opaque = false)
        : w(width), h(height), handle(native), isOpaque(opaque) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return w; }
    int height() const { return h; }
    bool opaque() const { return isOpaque; }
    /// The SDL texture behind it (engine render code only).
    SDL_Texture* native() const { return handle; }

private:
    int w;
    int h;
    SDL_Texture* handle;
    bool isOpaque;
};

} // namespace fern::engine
