/*
 * Builds the sorted list of renderers for a frame and draws it through their masks. Build gathers
 * the active renderers that may be seen, has Describe turn each one into a sort path and an
 * optional mask, and sorts the results with Before. Draw then walks the list and sets clip
 * rectangles around masked items. The list holds plain pointers, so renderers and masks must stay
 * alive from Build until Draw is done.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"

namespace fern::engine {

namespace {

// A NaN y (a broken transform) would make the order inconsistent, which std::sort must never
// see; it sorts as 0.
float SortY(float y) { return std::isnan(y) ? 0.0f : y; }

bool EntryBefore(const DrawList::Entry& a, const DrawList::Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.y != b.y) return a.y > b.y;
    return a.id < b.id;
}

SpriteMask* ActiveMaskOn(const GameObject& object) {
    SpriteMask* m = object.GetComponent<SpriteMask>();
    return m && m->IsActiveAndEnabled() ? m : nullptr;
}

} // namespace

DrawList::Item DrawList::Describe(Renderable& renderable) {
    Item item;
    item.renderable = &renderable;
    // Groups from the renderer's own object up to the root, innermost first.
    SortingGroup* groups[8];
    int count = 0;
    for (Transform* t = &renderable.transform(); t && count < 8; t = t->parent()) {
        SortingGroup* g = t->gameObject().GetComponent<SortingGroup>();
        if (g && g->IsActiveAndEnabled()) groups[count++] = g;
    }
    // One slot stays free for the renderer's own entry. With five groups and maxDepth 4, used is
    // 3: groups[4], groups[3] and groups[2] go in, and the two innermost are left out.
    int used = std::min(count, maxDepth - 1);
    for (int i = 0; i < used; ++i) {
        SortingGroup* g = groups[count - 1 - i];  // outermost first
        // Group ids are odd and renderer ids even, so creation index 7 gives 15 or 14 and Before
        // cannot take one for the other.
        item.path[i] = {g->sortingLayerIndex(), g->orderInLayer, SortY(g->transform().position().y),
                        g->creationIndex() * 2 + 1};
    }
    item.path[used] = {renderable.sortingLayerIndex(), renderable.orderInLayer,
                       SortY(renderable.transform().position().y), renderable.creationIndex() * 2};
    item.depth = used + 1;

    if (renderable.maskInteraction != MaskInteraction::None) {
        for (Transform* t = &renderable.transform(); t && !item.mask; t = t->parent())
            item.mask = ActiveMaskOn(t->gameObject());
        // With no active mask on the way up, the outermost group found can lend one from below it,
        // so a mask may sit beside what it cuts.
        if (!item.mask && count > 0) {
            SpriteMask* m = groups[count - 1]->gameObject().GetComponentInChildren<SpriteMask>();
            if (m && m->IsActiveAndEnabled()) item.mask = m;
        }
    }
    return item;
}

bool DrawList::Before(const Item& a, const Item& b) {
    int n = std::min(a.depth, b.depth);
    for (int i = 0; i < n; ++i) {
        const Entry& ea = a.path[i];
        const Entry& eb = b.path[i];
        if (ea.id == eb.id) continue;  // the same group: decide inside it
        return EntryBefore(ea, eb);
    }
    // Reached only when all shared entries match; an item compared with itself gives false, as
    // std::sort requires.
    return a.depth < b.depth;
}

void DrawList::Build(const DrawContext& context, bool cull) {
    list.clear();
    for (Renderable* r : Renderable::active()) {
        if (cull) {
            Vector2 min, max;
            if (!r->GetWorldBounds(context.renderer, min, max) || !context.IsVisible(min, max)) continue;
        }
        list.push_back(Describe(*r));
    }
    std::sort(list.begin(), list.end(), Before);
}

void DrawList::Draw(const DrawContext& context) const {
    Renderer& renderer = context.renderer;
    for (const Item& item : list) {
        if (!item.mask) {
            item.renderable->Draw(context);
            continue;
        }
        Vector2 min, max;
        item.mask->GetWorldRect(renderer, min, max);
        // World y points up and screen y down, so the world's top left corner is converted first
        // to give a positive height.
        Vector2 a = context.view.ToScreen({min.x, max.y});
        Vector2 b = context.view.ToScreen({max.x, min.y});
        ScreenRect hole{a.x, a.y, b.x - a.x, b.y - a.y};
        if (item.renderable->maskInteraction == MaskInteraction::VisibleInsideMask) {
            renderer.PushClip(hole);
            item.renderable->Draw(context);
            renderer.PopClip();
            continue;
        }
        // Outside: the four bands around the hole, each drawn clipped.
        ScreenRect screen = renderer.screenRect();
        // The bands do not overlap, so a translucent picture is not blended twice. On a 100 by 100
        // screen with a 40 by 20 hole at (20, 30) they are 100 by 30 above, 100 by 50 below, 20 by
        // 20 left and 40 by 20 right.
        const ScreenRect bands[4] = {
            {screen.x, screen.y, screen.w, hole.y - screen.y},
            {screen.x, hole.bottom(), screen.w, screen.bottom() - hole.bottom()},
            {screen.x, hole.y, hole.x - screen.x, hole.h},
            {hole.right(), hole.y, screen.right() - hole.right(), hole.h},
        };
        for (const ScreenRect& band : bands) {
            ScreenRect part = ScreenRect::Intersect(band, screen);
            if (part.IsEmpty()) continue;
            renderer.PushClip(part);
            item.renderable->Draw(context);
            renderer.PopClip();
        }
    }
}

} // namespace fern::engine
