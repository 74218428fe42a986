#include "battle/behaviours/UnitDieBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"
#include "engine/core/Random.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(UnitDieBehaviour)

int UnitDieBehaviour::lastVariation = kFirstLastVariation;

int UnitDieBehaviour::PickVariation() {
    // One draw among the two other variants: no retry loop, same distribution.
    int variation = engine::Random::Range(0, 2);
    if (variation >= lastVariation) ++variation;
    lastVariation = variation;
    return variation;
}

void UnitDieBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.SetFloat("DieBlend", static_cast<float>(PickVariation()) * 0.5f);
}

} // namespace fern
