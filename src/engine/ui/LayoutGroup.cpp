/*
 * Gives layout groups the shared steps for placing children: collecting them, finding the sizes
 * they ask for, and writing positions and sizes into their RectTransforms. Sizes come from the
 * bottom up, since a child that is itself a group answers through its own CalculateSizes. Axis 0
 * is measured from the left edge and axis 1 downward from the top.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

FERN_ABSTRACT_COMPONENT_IMPL(LayoutGroup)

void LayoutGroup::Awake() { RectTransform::Of(gameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const Transform& t = transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i).gameObject();
        if (!child.activeSelf()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        auto* element = child.GetComponent<LayoutElement>();
        // A disabled LayoutElement cannot opt its object out, so that child is still placed.
        if (element && element->enabled() && element->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

LayoutSizes LayoutGroup::SizesOf(RectTransform& child, int axis) {
    LayoutSizes sizes;
    if (auto* group = child.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled())
        sizes = group->CalculateSizes(axis);
    if (auto* e = child.GetComponent<LayoutElement>(); e && e->IsActiveAndEnabled()) {
        float mn = axis == 0 ? e->minWidth : e->minHeight;
        float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Each value is tested alone, so an element that sets only its minimum keeps a nested
        // group's preferred and flexible sizes.
        if (mn >= 0.0f) sizes.min = mn;
        if (pr >= 0.0f) sizes.preferred = pr;
        if (fl >= 0.0f) sizes.flexible = fl;
    }
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int index = static_cast<int>(childAlignment);
    // Relies on TextAnchor's row-by-row order: MiddleRight is 5, so x gets 5 % 3 = 2, halved to 1,
    // and y gets 5 / 3 = 1, halved to 0.5.
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float paddingTotal = axis == 0 ? padding.horizontal() : padding.vertical();
    float available = axis == 0 ? RectTransform::Of(gameObject()).rect().w : RectTransform::Of(gameObject()).rect().h;
    // Negative when the content is too big, so centered content then overflows both sides equally.
    // With width 200, padding 10 on each side and 100 required, the surplus is 80 and centered
    // content starts at 10 + 40 = 50.
    float surplus = available - (requiredSpace + paddingTotal);
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0.0f;
        child.sizeDelta.x = size;
        child.anchoredPosition.x = pos + size * child.pivot.x;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1.0f;
        child.sizeDelta.y = size;
        // Canvas y points up while pos counts down from the top, hence the minus: pos 10, size 40
        // and pivot 0.5 give -30.
        child.anchoredPosition.y = -(pos + size * (1.0f - child.pivot.y));
    }
}

} // namespace fern::engine
