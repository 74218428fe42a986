#pragma once
// The campaign player in the map's metagame windows. It levels up, trains and skips through the
// upgrade window and claims the reward track's ready items through the track window, pressing
// their buttons as a person does: open the window from its main button, pick the tab, the card
// or stat panel, press buy (or the skip), close the details and the window when done.
#include <set>
#include <string>

#include "app/campaign/CampaignResult.h"
#include "engine/assets/Asset.h"

namespace fern::engine {
class Scene;
}

namespace fern {

class BotFinger;
class RootConfig;

class MetagameWindowsPlayer {
public:
    engine::Ref<RootConfig> rootConfig;
    WindowActions actions;

    /// A fresh visit of the map: what could not be done is tried again.
    void Reset() {
        givenUp.clear();
        pressesThisVisit = 0;
        framesWaited = 0;
        lookedAtTab = -1;
        framesOnTab = 0;
    }
    /// One press towards the next thing to do in the windows; false when there is nothing to do
    /// there (the windows are closed again by then).
    bool Play(engine::Scene& scene, BotFinger& finger);
    /// Whether the map has the upgrade and reward-track windows to play.
    static bool HasWindows(engine::Scene& scene);
    /// Whether the map's task queue is presenting something (new stars, an unlock, an island, an
    /// offer) or is about to: a person waits for it before opening a window from the map's
    /// buttons. A running tutorial topic does not count; it asks for those buttons itself.
    static bool IsMapPresenting(engine::Scene& scene);

private:
    struct Goal {
        enum class Kind { None, Track, Dino, Shot, HeroStat } kind = Kind::None;
        std::string name;  // the unit's asset name, or the stat's panel name
        std::string tab;   // the tab button
        std::string card;  // the card or panel to press
        bool skip = false; // press the skip, not the buy button
    };
    Goal NextGoal() const;
    bool PlayTrack(engine::Scene& scene, BotFinger& finger);
    bool PlayUpgrade(engine::Scene& scene, BotFinger& finger, const Goal& goal);
    bool Press(engine::Scene& scene, BotFinger& finger, const std::string& name);
    /// True (wait) while the wanted button has been out of reach for less than a few seconds;
    /// then `what` is given up for this visit.
    bool WaitOrGiveUp(const std::string& what);
    /// Units whose buy or skip could not be pressed this visit.
    std::set<std::string> givenUp;
    /// A visit's frames in the windows are capped, so a window that never does what is asked cannot hold the
    /// campaign on the map.
    int pressesThisVisit = 0;
    int framesWaited = 0;
    /// The upgrade tab last seen and for how many frames (a new tab is read before it is used).
    static constexpr int kTabLookFrames = 30;
    int lookedAtTab = -1;
    int framesOnTab = 0;
};

} // namespace fern
