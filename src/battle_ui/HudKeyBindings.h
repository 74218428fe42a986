#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Input.h"

namespace fern {

class BuyDinosPanel;
class ShotsPanel;
class SpellsPanel;

/// The battle's desktop keys and game-controller buttons. A key presses its HUD button as a
/// tap would (a dino that cannot be bought, a shot reloading or a spell without charges does
/// nothing, as when tapped), so keys and taps can never disagree. Nothing is pressed while the
/// game is paused. Steering (A/D, arrows, the stick) and pausing (Escape, Start) are read
/// by the hero and the HUD screen themselves.
class HudKeyBindings : public engine::Component {
public:
    enum class Action { BuyDino, FireShot, CastSpell };
    struct Binding {
        Action action;
        int slot;
        engine::KeyCode key;
        engine::KeyCode controllerButton;
    };
    /// 1-5 buy the dinos of the hand, Q E R fire the shots, Z X C cast the spells; on a
    /// controller A X Y buy the first three dinos, B and the right shoulder fire, the left
    /// shoulder and the triggers cast.
    static const std::vector<Binding>& Bindings();

    BuyDinosPanel* buyDinosPanel = nullptr;
    ShotsPanel* shotsPanel = nullptr;
    SpellsPanel* spellsPanel = nullptr;

    void Update() override;
    /// Presses the button of that action and slot; false when there is none to press.
    bool Press(Action action, int slot);
};

} // namespace fern
