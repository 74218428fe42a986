#pragma once
// One module of the metagame controller's rules. The controller is the bus's only main handler;
// it owns one instance of each module and offers every event to them in a fixed order until one
// handles it, so each module carries out its own events and no two modules act on the same one.
//
// Who handles what:
//  - MetagameController itself: the level flow (LevelStart, LevelCompleted, GotoWorldMap,
//    ClaimIsland, CheatUnlockLevel, Cheat_Unlock), currencies and energy (Spend*/Gain*,
//    CheatAddCurrency, GainAdReward, SpendSpellBooster), hints, upgrade badges, settings and the
//    debug switch, the feedback and rating clicks. It also runs the per-frame clocks that send
//    FinishTraining*/StopFasterShotsTimer events; the modules carry those events out.
//  - Reward, upgrade and unlock rules: chests, reward packs and their claims, ClaimUnlockable,
//    level-ups, training, item equipping, the faster-shots boost.
//  - Shop and reward-track rules: BuyShopItem, PurchaseIsland, the reward-track claims.
#include "metagame/MetagameContext.h"

namespace fern {

struct MetagameEvent;
class UnlockableConfig;

class MetagameRules {
public:
    virtual ~MetagameRules() = default;

    /// Carries out the event if it is one of this module's; returns true when handled.
    /// Errors of the save records (not enough coins, ...) propagate to the sender.
    virtual bool HandleEvent(MetagameEvent& event, MetagameContext& context) = 0;

    /// Once when the controller is enabled, after the player record has been prepared
    /// (the reward track checks for a new season here).
    virtual void OnEnabled(MetagameContext& context) {}

    /// Every frame while the controller is enabled, after the controller's own clocks.
    virtual void Update(MetagameContext& context) {}

    /// After MetagameController::Unlock recorded an unlockable (also when it was already
    /// recorded): a module whose feature this unlock switches on starts it here (the reward
    /// track, the starter and legendary pack offers).
    virtual void OnUnlocked(const UnlockableConfig& unlockable, MetagameContext& context) {}
};

} // namespace fern
