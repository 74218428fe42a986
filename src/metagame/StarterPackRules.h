#pragma once
// The starter and legendary pack offers start when their feature is unlocked. Unlocking again
// (the level that holds the feature won once more) restarts the offer period.
#include "metagame/MetagameRules.h"

namespace fern {

/// Buying the packs is part of the shop's rules; this module only starts the offers.
class StarterPackRules : public MetagameRules {
public:
    bool HandleEvent(MetagameEvent&, MetagameContext&) override { return false; }
    void OnUnlocked(const UnlockableConfig& unlockable, MetagameContext& context) override;
};

} // namespace fern
