#include "engine/ui/windows/CanvasGroupFader.h"

#include "engine/ui/CanvasGroup.h"

namespace fern::engine {

namespace {
constexpr float kInvisible = 0.004f;  // below one step of an 8-bit channel
}

CanvasGroup* CanvasGroupFader::Group() const { return GetComponent<CanvasGroup>(); }

void CanvasGroupFader::SetAnimatedAlpha(float alpha) {
    CanvasGroup* group = Group();
    if (!group) return;
    group->alpha = alpha;
    group->blocksRaycasts = alpha > kInvisible;
}

float CanvasGroupFader::GetAnimatedAlpha() const {
    const CanvasGroup* group = Group();
    return group ? group->alpha : 1.f;
}

} // namespace fern::engine
