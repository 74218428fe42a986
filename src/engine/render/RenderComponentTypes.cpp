// Registers the render components by name, so object templates can add them ("type":
// "SpriteRenderer") and set their fields.
#include "engine/assets/ComponentFieldIO.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace fern::engine {

FERN_ABSTRACT_COMPONENT_IMPL(Renderable)
FERN_COMPONENT_IMPL(Camera)
FERN_COMPONENT_IMPL(SpriteRenderer)
FERN_COMPONENT_IMPL(SortingGroup)
FERN_COMPONENT_IMPL(SpriteMask)
FERN_COMPONENT_IMPL(TextRenderer)
FERN_COMPONENT_IMPL(ParticleSystem)

} // namespace fern::engine
