#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {

/// Fades, disables or lets the pointer through a whole subtree of UI at once: everything at
/// and below its object is drawn with alpha multiplied in, takes part in pointer hits only
/// while blocksRaycasts, and its buttons work only while interactable. Groups nest (alphas
/// multiply, the flags must all be true) unless ignoreParentGroups.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    FERN_COMPONENT(CanvasGroup, Component, alpha, interactable, blocksRaycasts, ignoreParentGroups)

    /// The combined effect of the groups at and above `object`.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect At(const GameObject& object);
    /// This group's part combined into `outer` (the effect of the groups above).
    Effect Combine(const Effect& outer) const;
};

} // namespace fern::engine
