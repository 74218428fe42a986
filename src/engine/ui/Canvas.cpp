/*
 * Keeps the list of enabled canvases and works out how they stack and scale. OnEnable adds a
 * canvas and stamps it from a shared counter, OnDisable takes it out, and SortedLayers builds a
 * fresh sorted list from the rest. Questions about layers and scale walk up the parents, so a
 * nested canvas uses its root's scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(Canvas)

namespace {
std::vector<Canvas*> activeCanvases;
long long enableCounter = 0;
} // namespace

const std::vector<Canvas*>& Canvas::all() { return activeCanvases; }

std::vector<Canvas*> Canvas::SortedLayers() {
    std::vector<Canvas*> layers;
    for (Canvas* c : activeCanvases)
        if (c->isLayer()) layers.push_back(c);
    // enabledAt settles ties: canvases with orders 0, 5, 0, enabled in that turn, come out as
    // first, third, second.
    std::stable_sort(layers.begin(), layers.end(), [](Canvas* a, Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->enabledAt < b->enabledAt;
    });
    return layers;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* found = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return *found;
}

// A nested canvas with sortOrder 5 and no overrideSorting, below a root at 2, reports 2.
int Canvas::effectiveSortOrder() {
    if (isLayer()) return sortOrder;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>())
            if (c->isLayer()) return c->sortOrder;
    return sortOrder;
}

float Canvas::scaleFactor() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    auto* scaler = root.GetComponent<CanvasScaler>();
    // A disabled scaler counts as none.
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

// At scale 2 on a screen 1440 pixels high, (100, 50) becomes (200, 1340).
Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    float s = scaleFactor();
    return {p.x * s, static_cast<float>(Screen::height()) - p.y * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
    float s = scaleFactor();
    return {p.x / s, (static_cast<float>(Screen::height()) - p.y) / s};
}

RectTransform& Canvas::rectTransform() { return RectTransform::Of(gameObject()); }

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
    enabledAt = ++enableCounter;
    activeCanvases.push_back(this);
}

void Canvas::OnDisable() { std::erase(activeCanvases, this); }

// Erasing again after OnDisable does nothing; otherwise this keeps a dangling pointer out of the
// list.
Canvas::~Canvas() { std::erase(activeCanvases, this); }

} // namespace fern::engine
