#include "engine/ui/windows/ImageController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace fern::engine {

void ImageController::Show(const SpriteRef& value) {
    if (image && !image->gameObject().activeSelf()) image->gameObject().SetActive(true);
    SetSprite(value);
}

void ImageController::SetSprite(const SpriteRef& value) {
    if (value.path.empty()) return;
    sprite = value;
    if (image) image->sprite = value;
}

void ImageController::Hide() {
    if (image && image->gameObject().activeSelf()) image->gameObject().SetActive(false);
}

} // namespace fern::engine
