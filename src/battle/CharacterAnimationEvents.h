#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"

namespace fern {

/// Relays the events that a unit's animation clips raise to whoever listens (the unit and the
/// state behaviours of its state machine). Clips call the function "TriggerAnimationEvent" with
/// the event number as their integer parameter; other clip functions are not its business.
class CharacterAnimationEvents : public engine::Component {
public:
    /// Numbered as the clips store them.
    enum class Event {
        Attack = 0,
        Died = 1,
        SpawnUnits = 2,
        HyperArmor = 3,
        HyperArmorOff = 4,
        SpecialAttack = 5,
        WindUpSound = 6,
        ShiftShape = 7,
    };

    /// The clip function name that reaches TriggerAnimationEvent.
    static constexpr const char* kFunctionName = "TriggerAnimationEvent";

    /// Called in order for every raised event. Listeners may unsubscribe while being called.
    engine::Signal<Event> OnAnimationEvent;

    FERN_COMPONENT(CharacterAnimationEvents, engine::Component)

    ~CharacterAnimationEvents() override;

    void TriggerAnimationEvent(Event eventType) { OnAnimationEvent.Invoke(eventType); }

    /// Listens to the clip events of the animator on this object (or below it).
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClipEvent(const std::string& function, int parameter);

    engine::Handle<engine::Animator> animator;
};

} // namespace fern
