#pragma once
#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"

namespace fern::engine {

class Image;

/// An image a window or panel shows, hides and re-pictures.
class ImageController : public Component {
public:
    Image* image = nullptr;
    SpriteRef sprite;

    /// Activates the image and shows the sprite.
    void Show(const SpriteRef& value);
    /// Changes the picture; an empty sprite changes nothing.
    void SetSprite(const SpriteRef& value);
    void Hide();
};

} // namespace fern::engine
