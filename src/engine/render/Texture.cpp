/*
 * Destroys the native SDL texture, if any, with its owner.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

namespace fern::engine {

Texture::~Texture() {
    if (handle) SDL_DestroyTexture(handle);
}

} // namespace fern::engine
