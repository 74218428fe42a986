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
    // Nearest first; combined from the outermost that still counts.
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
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
