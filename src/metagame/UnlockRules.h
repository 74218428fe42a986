#pragma once
// The two steps of an unlockable: unlocked (recorded; the thing becomes available) and claimed
// (the player has been shown it; claiming a chest opens it).
#include "engine/assets/Asset.h"
#include "metagame/AnalyticsLabels.h"
#include "metagame/MetagameRules.h"

namespace fern {

class UnlockableConfig;

/// Carries out ClaimUnlockableEvent (always with claiming of the amounts).
class UnlockRules : public MetagameRules {
public:
    bool HandleEvent(MetagameEvent& event, MetagameContext& context) override;

    /// What unlocking makes available, by kind: a dino, shot or spell unlock unlocks it in the
    /// records; chest, feature, special-offer and tutorial unlocks change nothing here (features
    /// are started by the modules that own them). Runs on every unlock, also a repeated one.
    /// An unlockable of a kind this game does not know is logged.
    static void ApplyUnlock(MetagameContext& context, const UnlockableConfig& unlockable);

    /// Marks the unlockable as claimed and carries out the claim by kind: dinos and shots are
    /// claimed, spells claimed with their boosterGainOnUnlock boosters, chests resolved and opened.
    /// A locked or already claimed unlockable is logged and nothing changes.
    static void ClaimUnlockable(MetagameContext& context, const engine::Ref<UnlockableConfig>& unlockable,
                                AnalyticsCurrencySource source, bool needsClaiming);

    /// Debug tool on an unlockable: sends Cheat_UnlockEvent (which unlocks only while the
    /// build's cheats are on), then claims it with source Cheat.
    static void TestUnlock(const engine::Ref<UnlockableConfig>& unlockable);

    /// False for an unlockable class outside the kinds above.
    static bool IsKnownKind(const UnlockableConfig& unlockable);
};

} // namespace fern
