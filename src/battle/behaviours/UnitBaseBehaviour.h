#pragma once
// Common ground of the unit state behaviours: finds the unit and its clip-event relay when the
// state is entered and routes the clip events of the state's visit to the virtual hooks.
#include "battle/CharacterAnimationEvents.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Handle.h"

namespace fern {

class UnitController;

class UnitBaseBehaviour : public engine::StateMachineBehaviour {
public:
    UnitController* unit = nullptr;
    CharacterAnimationEvents* animationEvents = nullptr;
    int layerIndex = 0;
    engine::Animator* animation = nullptr;

    FERN_ABSTRACT_STATE_BEHAVIOUR(UnitBaseBehaviour, engine::StateMachineBehaviour)

    ~UnitBaseBehaviour() override;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;

    /// An attack event outside a transition of this layer reaches HandleAttackEvent; one raised
    /// while blending is ignored so a clip fading out cannot hit a second time.
    void HandleAnimationEvent(CharacterAnimationEvents::Event event);
    /// A clip playing on `layer` raises `event` through "TriggerAnimationEvent".
    static bool HasAnimationEvent(const engine::Animator& animator, int layer, CharacterAnimationEvents::Event event);

protected:
    virtual void HandleAttackEvent() {}
    virtual void HandleWindupEvent() {}
    virtual void HandleSpecialAttackEvent() {}

    void Unsubscribe();

private:
    /// The relay subscribed to; a handle because the relay may be destroyed before us.
    engine::Handle<CharacterAnimationEvents> subscribedEvents;
    /// Only a subscribed instance looks its handle up: the authored prototypes of a cached
    /// controller are destroyed at exit, after the object table is gone.
    bool isSubscribed = false;
};

} // namespace fern
