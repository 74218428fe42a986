#pragma once
// The faster-shots boost: bought in the shop, it shortens every shot's cooldown in battle for a
// fixed real time. Buying it again while it runs restarts it (the remaining time is not added).
#include "metagame/MetagameRules.h"

namespace fern {

/// Carries out StartFasterShotsTimer and StopFasterShotsTimer events. The controller's
/// per-frame clock sends the stop once the boost's duration has passed.
class FasterShotsRules : public MetagameRules {
public:
    bool HandleEvent(MetagameEvent& event, MetagameContext& context) override;

    static void StartFasterShotsTimer(MetagameContext& context);
    static void StopFasterShotsTimer(MetagameContext& context);
};

} // namespace fern
