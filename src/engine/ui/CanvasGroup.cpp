#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(CanvasGroup)

CanvasGroup::Effect CanvasGroup::Combine(const Effect& outer) const {
    Effect base = ignoreParentGroups ? Effect{} : outer;
    return {base.alpha * std::clamp(alpha, 0.0f, 1.0f), base.interactable && interactable,
            base.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::At(const GameObject& object) {
    // Nearest first; combined from the outermost that still counts. Every Selectable asks this
    // each frame, so the lists are reused scratch space instead of fresh allocations (nothing
    // called here re-enters it).
    static thread_local std::vector<CanvasGroup*> onObject;
    static thread_local std::vector<const CanvasGroup*> groups;
    groups.clear();
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        onObject.clear();
        t->gameObject().GetComponents<CanvasGroup>(onObject);
        for (auto* g : onObject) {
            if (!g->IsActiveAndEnabled()) continue;
            groups.push_back(g);
        }
        if (!groups.empty() && groups.back()->ignoreParentGroups) break;
    }
    Effect effect;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) effect = (*it)->Combine(effect);
    return effect;
}

} // namespace fern::engine
