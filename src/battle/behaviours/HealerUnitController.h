#pragma once
#include "battle/UnitController.h"

namespace fern {

struct HealerConfig;

/// A unit that heals its own side from behind the front instead of fighting.
class HealerUnitController : public UnitController {
public:
    /// Effect shown at the healed unit's feet.
    engine::TemplateRef healFxTemplate;

    FERN_COMPONENT(HealerUnitController, UnitController, healFxTemplate)

    /// The healer part of the unit's config; throws GameError on a config that is not a healer.
    const HealerConfig& Healer() const;
    /// The most hurt friend within healReach (not the healer, no structures, no undamaged units).
    UnitController* FindHealTarget() const;
    /// No own front-most unit, or it is within minimumFrontDistance; false without driver.
    bool IsCloseToFront() const;
    /// Heals the heal target now (if any) and starts the cast cooldown.
    void CastHeal();
};

} // namespace fern
