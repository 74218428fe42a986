#pragma once
#include <cstddef>
#include <vector>

#include "app/autoplay/BotAction.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace fern {

class GameController;

/// Replays recorded bot actions, each in the update of the frame it was recorded in, through
/// the same HUD paths the bot used. With the same seed it reaches the same battle result.
/// It must sit where the bot sat (a scene loaded before "IngameScene"), so that it acts at the
/// same point of the frame.
class RecordedActionsPlayer : public engine::Component {
public:
    /// In frame order.
    std::vector<BotAction> actions;

    void Update() override;
    /// Actions carried out so far.
    std::size_t PlayedCount() const { return next; }
    /// Actions whose dino or shot the HUD did not offer at their frame (the replay diverged).
    int FailedCount() const { return failed; }

private:
    /// The level driver, once found (a Handle of the base: the driver's header stays out).
    engine::Handle<engine::Component> driver;
    engine::Handle<engine::Component> spellsPanel;
    std::size_t next = 0;
    int failed = 0;
};

} // namespace fern
