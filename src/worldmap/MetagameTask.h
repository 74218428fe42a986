#pragma once
#include <functional>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/tasks/Task.h"

namespace fern {

/// One piece of world-map presentation that must not overlap another (an unlock window, an
/// island-unlock pan, a tutorial topic ...). The world-map controller runs them one at a time,
/// smallest ordering first; a running task is never interrupted.
struct MetagameTask {
    /// The numbers are stored in tutorial topic configs: never renumber.
    FERN_NESTED_ENUM(Layer, LevelStars, ItemUnlock, LevelUnlockWindow, IslandUnlocked, Tutorial, IslandChestUnlocked,
                     RateThisAppWindow, GiveUsFeedbackWindow, StartPackWindow, SpecialOfferWindow)
    FERN_NESTED_ENUM(OrderInLayer, Normal, Before, After)

    Layer layer = Layer::LevelStars;
    OrderInLayer orderInLayer = OrderInLayer::Normal;
    /// Started when the task is dequeued; the task runs until the returned routine ends.
    std::function<engine::Task()> action;
    /// The scene's input blocker is active while the task runs.
    bool blockInput = false;
    /// For logs and the debug terminal ("StartTutorial Upgrades").
    std::string source;

    /// The layer's base priority (10, 20, 30, 40, 70, 60, 80, 90, 100, 50 by layer number;
    /// 9990 outside them) plus 1 for Before, 3 for After, 2 otherwise. Smaller runs earlier.
    int GetOrdering() const;
    /// "<layer>(<ordering>) [<source>]".
    std::string GetDebugString() const;

    static int BasePriority(Layer layer);
};

} // namespace fern
