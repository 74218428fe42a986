#pragma once
// The battle's collision layers. Contacts the game never acts on are set apart, so the physics
// does not find them at all: a shot flying out of its own side's crowd, units of one side
// standing in one another (only a charging unit carries a body, and it charges enemies only),
// shots crossing shots.
#include "config/UnitConfig.h"

namespace fern {

struct PhysicsLayers {
    static constexpr int Dinos = 8;
    static constexpr int Neanders = 9;
    static constexpr int DinoShots = 10;
    static constexpr int NeanderShots = 11;

    static int UnitsOf(Faction faction) { return faction == Faction::Neander ? Neanders : Dinos; }
    static int ShotsOf(Faction faction) { return faction == Faction::Neander ? NeanderShots : DinoShots; }

    /// Sets the layer collision matrix the battle relies on (the same on every call).
    static void SetUpCollisionMatrix();
};

} // namespace fern
