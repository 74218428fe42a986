#pragma once
#include "engine/assets/Fields.h"

namespace fern {

/// What the battle tutorial waits for; numbered as the tutorial assets store them.
/// `ReachedFrontOfEgg` and `ReachedFinalGate` have no sender in the game: a step waiting for
/// them never advances. `AppleTreeUpgraded` is raised when the player grows the apple tree.
FERN_ENUM(TutorialTrigger, None, Timeout, ReachedFrontOfEgg, ReachedFinalGate, DinoBought, ShotFired, SpellCast,
          GateDestroyed, CameraMoved, SpellPickedUp, ApplePickedUp, NeanderDied, SpellDropped, AppleDropped,
          NeanderInView, BuildingInView, AppleTreeUpgraded)

} // namespace fern
