#include "battle/behaviours/UnitAttackBehaviour.h"

#include "services/audio/SoundPlayback.h"
#include "battle/UnitController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"
#include "engine/core/Transform.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(UnitAttackBehaviour)

void UnitAttackBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                       int layer) {
    UnitBaseBehaviour::OnStateEnter(animator, stateInfo, layer);
    windupSoundPlayed = false;
    if (!unit || !unit->unitConfig) return;
    const UnitConfig& config = *unit->unitConfig;
    // N below 1 is treated as 1 (every attack special) rather than dividing by zero.
    const int everyN = config.specialAttackEveryNAttacks < 1 ? 1 : config.specialAttackEveryNAttacks;
    // Only the swing state counts attacks, so only it asks for the special one: a cooldown or
    // stagger state never counts up and would leave a pending "Special Attack" behind on every
    // visit, turning every later swing into a special attack.
    if (attackPhase != AttackPhase::Attack) return;
    if (config.hasSpecialAttack && attackCount % everyN == 0) animator.SetTrigger("Special Attack");
    ++attackCount;
}

void UnitAttackBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int layer) {
    if (!unit || !unit->unitConfig) return;
    animator.SetBool("KeepAttacking", unit->IsAlive() && unit->HasTarget());
    animator.SetBool("AttackCooldown", unit->cooldownTimer > 0.f);
    if ((attackPhase == AttackPhase::Attack || attackPhase == AttackPhase::SpecialAttack) && !windupSoundPlayed &&
        HasAnimationEvent(animator, layer, CharacterAnimationEvents::Event::Attack)) {
        // A clip with its own wind-up event plays the sound at that moment instead.
        if (!HasAnimationEvent(animator, layer, CharacterAnimationEvents::Event::WindUpSound)) PlayWindupSound();
        windupSoundPlayed = true;
    }
}

void UnitAttackBehaviour::HandleWindupEvent() { PlayWindupSound(); }

void UnitAttackBehaviour::PlayWindupSound() {
    if (!unit || !unit->unitConfig) return;
    SoundPlayback::Play(unit->unitConfig->attack.windUpSound, unit->transform().position());
}

} // namespace fern
