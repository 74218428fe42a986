#pragma once
#include <utility>
#include <vector>

#include "common/events/EventListenerComponents.h"
#include "common/utils/BasicTimer.h"
#include "engine/assets/Asset.h"
#include "engine/tasks/Task.h"

namespace fern {

class HintsController;
class PickupController;
class SpellButton;
class SpellConfig;

/// The column of spell buttons. Charges come from the level's inventory and from spell
/// pickups; a cast (CastSpellAction) takes one charge and blocks the spell while its effect
/// lasts; the hero's death blocks every spell until it respawns.
class SpellsPanel : public IngameEventListenerComponent {
public:
    struct View {
        std::vector<SpellButton*> spellButtons;
        /// Told when a picked-up spell found no free slot; may be absent.
        HintsController* hintsController = nullptr;
    };

    View view;

    /// The first button holding `spell` (whatever its count), or nullptr.
    SpellButton* FindSpellButton(const engine::Ref<SpellConfig>& spell) const;
    /// That button, or else the first free one claimed for `spell`; nullptr when all slots
    /// hold other spells.
    SpellButton* FindOrAddSpellSlot(const engine::Ref<SpellConfig>& spell);
    /// Adds (or with a negative count removes) charges, never below 0. False when there is no
    /// slot for the spell.
    bool AddSpell(const engine::Ref<SpellConfig>& spell, int count, bool delayUpdate = false);
    bool RemoveSpell(const engine::Ref<SpellConfig>& spell) { return AddSpell(spell, -1); }
    /// Sets the charges and redraws without animation.
    void SetSpell(const engine::Ref<SpellConfig>& spell, int count);
    /// A spell pickup touched by the hero: one charge, the pickup flies to the button.
    void PickupSpell(const engine::Ref<SpellConfig>& spell, PickupController* pickup);
    void ShowHintArrow(bool isShown);
    void ShowTutorialArrow(bool isShown, const engine::Ref<SpellConfig>& spell);
    /// The spell's effect timer progress, 1 when none runs.
    float CooldownProgress(const engine::Ref<SpellConfig>& spell) const;

    void HandleEvent(IngameEvent& ingameEvent) override;
    void Start() override;
    void Update() override;

private:
    void BindButtons();
    void Cast(SpellButton& button);
    void SetDeactivated(bool deactivated);
    BasicTimer* TimerOf(const engine::Ref<SpellConfig>& spell);
    engine::Task DropButtons();

    std::vector<std::pair<engine::Ref<SpellConfig>, BasicTimer>> cooldownTimers;
};

} // namespace fern
