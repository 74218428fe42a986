#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/SortingLayers.h"

namespace fern::engine {

struct DrawContext;
class Renderer;

/// How a renderer is affected by a SpriteMask (see SpriteMask for which mask applies).
FERN_ENUM(MaskInteraction, None, VisibleInsideMask, VisibleOutsideMask)

/// Base of the components the RenderSystem draws: sprites, particles, world texts. It carries
/// the drawing order (sorting layer, order in layer) and the mask interaction; it is in the
/// draw list exactly while it is active and enabled.
///
/// Derived classes that override OnEnable or OnDisable must call the base version.
class Renderable : public Component {
public:
    ~Renderable() override;

    /// Sorting layer by name (SortingLayers); later layers draw on top.
    std::string sortingLayerName = "Default";
    /// Order within the sorting layer; higher draws on top.
    int orderInLayer = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    FERN_COMPONENT(Renderable, Component, sortingLayerName, orderInLayer, maskInteraction)

    /// The index of sortingLayerName in SortingLayers (looked up again only when either
    /// changes).
    int sortingLayerIndex() const { return layer.IndexFor(sortingLayerName); }

    /// The world-space box it covers now (min, max), for culling; false when it draws nothing
    /// (no picture, nothing alive).
    virtual bool GetWorldBounds(Renderer& renderer, Vector2& min, Vector2& max) = 0;
    /// Draws it through the context's view.
    virtual void Draw(const DrawContext& context) = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Every active and enabled renderable (in no particular order).
    static const std::vector<Renderable*>& active();
    /// Increases with every renderable made; orders equal keys so that older ones draw behind.
    std::uint64_t creationIndex() const { return sequence; }

protected:
    Renderable();

private:
    SortingLayerCache layer;
    std::uint64_t sequence;
    int activeSlot = -1;
};

} // namespace fern::engine
