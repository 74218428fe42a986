#pragma once
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"

namespace fern::engine {

class Canvas;
class GameObject;
class RectTransform;

/// One UI object as drawn and hit: where it is and what the CanvasGroups and masks above it
/// do to it.
struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    /// From the object's space to canvas space.
    Affine2 toCanvas;
    /// Its rectangle in its own space.
    UiRect localRect;
    CanvasGroup::Effect group;
    /// A RectMask2D above (or on) it limits it to `clip` (canvas units).
    bool clipped = false;
    UiRect clip;
};

/// Lists the objects of one canvas layer in drawing order (parents before children, siblings
/// in order; later is on top), skipping inactive objects, objects without a RectTransform
/// (and everything below them) and nested canvases drawn as layers of their own.
class CanvasWalker {
public:
    static void Collect(Canvas& layer, std::vector<UiNode>& out);
};

} // namespace fern::engine
