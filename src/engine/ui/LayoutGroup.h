#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace fern::engine {

class RectTransform;

/// Where content sits inside a larger box.
FERN_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
          LowerCenter, LowerRight)

/// Space kept free inside a box's edges, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    FERN_FIELDS(RectOffset, left, right, top, bottom)

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

/// The sizes an object asks of a layout group along one axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

/// Base of the components that place (and optionally size) their children: the children,
/// in sibling order, that are active, have a RectTransform and are not ignoreLayout are
/// pinned to the group's top-left corner and positioned by the group. The layout pass runs
/// before the event system and before drawing every frame, so a change shows in the same
/// frame; call SetLayout() to place children at once (e.g. to snap a dragged child back).
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    FERN_COMPONENT(LayoutGroup, Component, padding, childAlignment)

    /// Places the children now.
    virtual void SetLayout() = 0;
    /// The sizes the group asks for along an axis (0 horizontal, 1 vertical), from its
    /// children's sizes, spacing and padding.
    virtual LayoutSizes CalculateSizes(int axis) = 0;

    /// The children the group places.
    std::vector<RectTransform*> LayoutChildren() const;
    /// What `child` asks for along `axis`: its LayoutElement's values where set, else those
    /// of a layout group on it, else nothing (0).
    static LayoutSizes SizesOf(RectTransform& child, int axis);

    void Awake() override;

protected:
    /// 0, 0.5 or 1: where the alignment puts content along `axis` (for y, 0 is the top).
    float AlignmentOnAxis(int axis) const;
    /// Where content of `requiredSpace` (padding not included) starts along `axis`, from
    /// the left or top edge.
    float StartOffset(int axis, float requiredSpace) const;
    /// Pins `child` to the top-left corner and puts it `pos` from the left (axis 0) or top
    /// (axis 1) edge with `size` along that axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
};

} // namespace fern::engine
