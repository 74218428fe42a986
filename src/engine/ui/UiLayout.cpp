#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace fern::engine {

void UiLayout::Update(GameObject& root) {
    if (!root.ActiveInHierarchy()) return;
    for (auto* fitter : root.GetComponents<LayoutFitter>())
        if (fitter->enabled()) fitter->SetLayout();
    for (auto* group : root.GetComponents<LayoutGroup>())
        if (group->enabled()) group->SetLayout();
    Transform& t = root.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) Update(t.GetChild(i).gameObject());
}

void UiLayout::UpdateAll() {
    // Copy: a layout never enables canvases, but keep the walk safe anyway.
    std::vector<Canvas*> canvases = Canvas::all();
    for (Canvas* c : canvases)
        if (c->isRootCanvas()) Update(c->gameObject());
}

} // namespace fern::engine
