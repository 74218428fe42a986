/*
 * Flattens a canvas layer into a list of nodes, handing transform, group effect and clip down from
 * parent to child. Collect first gathers what the ancestors of the layer impose, then Walk
 * recurses from the layer's root and appends each node before its children.
 */
#include "engine/ui/CanvasWalker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

namespace {

bool HasActiveMask(const GameObject& object) {
    auto* mask = object.GetComponent<RectMask2D>();
    return mask && mask->IsActiveAndEnabled();
}

void Walk(GameObject& object, const Affine2& parentToCanvas, const UiNode& parentState, bool isLayerRoot,
          std::vector<UiNode>& out) {
    if (!object.ActiveInHierarchy()) return;
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt) return;
    // A nested layer is collected by its own Collect call; walking it here as well would list it
    // twice.
    if (!isLayerRoot)
        if (auto* c = object.GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->isLayer()) return;

    UiNode node;
    node.object = &object;
    node.rect = rt;
    // For the layer root the caller already passes its full transform to canvas space.
    node.toCanvas = isLayerRoot ? parentToCanvas : parentToCanvas * rt->LocalToParent();
    node.localRect = rt->rect();
    node.group = parentState.group;
    for (auto* g : object.GetComponents<CanvasGroup>())
        if (g->IsActiveAndEnabled()) node.group = g->Combine(node.group);
    node.clipped = parentState.clipped;
    node.clip = parentState.clip;
    if (HasActiveMask(object)) {
        // The clip is an upright rectangle, so a rotated mask clips to its bounding box.
        UiRect own = UiRect::Bounds(node.toCanvas, node.localRect);
        node.clip = node.clipped ? UiRect::Intersect(node.clip, own) : own;
        node.clipped = true;
    }
    out.push_back(node);
    std::size_t index = out.size() - 1;

    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        UiNode state = out[index];  // copy: `out` grows
        Walk(t.GetChild(i).gameObject(), state.toCanvas, state, false, out);
    }
}

} // namespace

void CanvasWalker::Collect(Canvas& layer, std::vector<UiNode>& out) {
    GameObject& root = layer.gameObject();
    if (!root.ActiveInHierarchy()) return;
    RectTransform& rt = RectTransform::Of(root);
    // What the objects above a nested layer do to it (groups, masks).
    UiNode above;
    // Starts at the parent because Walk applies the root's own groups; starting at the root would
    // turn an alpha of 0.5 into 0.25.
    above.group = root.transform().parent() ? CanvasGroup::At(root.transform().parent()->gameObject())
                                            : CanvasGroup::Effect{};
    for (Transform* t = root.transform().parent(); t; t = t->parent()) {
        GameObject& g = t->gameObject();
        auto* mrt = g.GetComponent<RectTransform>();
        if (!mrt || !HasActiveMask(g)) continue;
        UiRect own = mrt->CanvasBounds();
        above.clip = above.clipped ? UiRect::Intersect(above.clip, own) : own;
        above.clipped = true;
    }
    // The root's own mask is left to Walk too.
    Walk(root, rt.LocalToCanvas(), above, true, out);
}

} // namespace fern::engine
