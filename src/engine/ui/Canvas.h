#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace fern::engine {

class RectTransform;

/// The root of a piece of UI drawn over the scene (screen-space overlay): its RectTransform
/// covers the whole screen, measured in canvas units (screen pixels divided by the scale
/// factor of a CanvasScaler on the same object, 1 without one).
///
/// Canvases are drawn and hit by the pointer in sortOrder (higher on top); equal orders keep
/// the order they were enabled in (later on top). Inside a canvas, later siblings are on top
/// of earlier ones and children on top of their parent. A Canvas below another canvas is laid
/// out as an ordinary child; with overrideSorting it is drawn as a layer of its own at its own
/// sortOrder (drop-down lists and popups that must cover everything use that).
class Canvas : public Component {
public:
    int sortOrder = 0;
    /// For a canvas below another canvas: draw it at its own sortOrder instead of in place.
    bool overrideSorting = false;
    FERN_COMPONENT(Canvas, Component, sortOrder, overrideSorting)

    /// Every active and enabled canvas, in the order they became so.
    static const std::vector<Canvas*>& all();
    /// The canvases that are drawn as layers of their own (root canvases and nested ones with
    /// overrideSorting), bottom first.
    static std::vector<Canvas*> SortedLayers();

    /// No Canvas above it.
    bool isRootCanvas() const;
    /// The topmost canvas above (or this one).
    Canvas& rootCanvas();
    /// Whether it is drawn as a layer of its own.
    bool isLayer() const { return isRootCanvas() || overrideSorting; }
    /// The sort order it is drawn at: its own for a layer, else its layer's.
    int effectiveSortOrder();

    /// Screen pixels per canvas unit (of the root canvas).
    float scaleFactor() const;
    /// The root canvas's size in canvas units: the screen size divided by the scale factor.
    Vector2 size() const;
    /// From canvas units (y up, origin bottom-left) to screen pixels (y down, origin top-left)
    /// and back.
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;

    RectTransform& rectTransform();
    /// The order it was enabled in (for equal sort orders).
    long long enableOrder() const { return enabledAt; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

private:
    long long enabledAt = 0;
};

} // namespace fern::engine
