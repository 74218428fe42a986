#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace fern::engine {

class Renderer;

/// A rectangular mask: renderers with MaskInteraction::VisibleInsideMask show only inside it,
/// those with VisibleOutsideMask only outside it. The rectangle is the mask sprite's box under
/// the object's transform when `sprite` is set, else `size` (world units at scale 1) around
/// the object's position plus `offset`; rotated masks use their axis-aligned box.
///
/// A masked renderer uses the nearest active mask on its own object or a parent; failing that,
/// the first active mask under its (outermost) sorting group. With no mask, it draws unmasked.
class SpriteMask : public Component {
public:
    SpriteRef sprite;
    Vector2 size{100.0f, 100.0f};
    Vector2 offset;
    FERN_COMPONENT(SpriteMask, Component, sprite, size, offset)

    /// The masked area in world space (min, max).
    void GetWorldRect(Renderer& renderer, Vector2& min, Vector2& max) const;
};

} // namespace fern::engine
