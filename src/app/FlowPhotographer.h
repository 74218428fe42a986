#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace fern::engine {
class RenderSystem;
}

namespace fern {

/// `--screenshots DIR`: photographs the game's flow so that a person can look at it after a
/// change. The first time a scene or a window shows (the start screen, the intro, the map, a
/// battle, the pause and result screens, each world-map window by its name, the upgrade window
/// once per tab, the shop's and the upgrade window's details dialogs), and it is still
/// showing `kSettleFrames` later (its opening animation has played, the loading fade is gone),
/// the next frame is written as "NN-name.png" (NN counting up from 01 in the order seen). The
/// loading screen between scenes is taken at once, since it lasts only a few frames.
///
/// An engine system: register it after the screen, so that at step 7 it sees the frame just
/// drawn and asks the render system for the next one.
class FlowPhotographer : public engine::EngineSystem {
public:
    static constexpr int kSettleFrames = 20;

    /// Creates `folder` when missing (a failure shows in Succeeded()).
    FlowPhotographer(engine::RenderSystem& render, std::filesystem::path folder);

    void Render() override;

    /// What is showing now, by the names the pictures get: the content scene ("start",
    /// "intro", "map", "battle"), then what lies on it ("pause", "result", "loading", the
    /// tutorials' "battle-tutorial" (the hero's bubble), "map-tutorial" (a topic's speech panel
    /// with a highlight), "upgrade-tutorial" (a step pointing into the upgrade window) and
    /// "deck-selection-tutorial" (the booster topic's arrow over the deck selection),
    /// "window-<name>" for every open world-map window, "window-<name>-<tab>-tab" for the upgrade
    /// window, "window-<name>-details" for the shop's and the upgrade window's details dialogs).
    static std::vector<std::string> ShowingNow();

    /// The pictures written so far, in order.
    const std::vector<std::filesystem::path>& Pictures() const { return pictures; }
    /// False when the folder could not be made or a picture could not be written.
    bool Succeeded() const;

private:
    engine::RenderSystem& render;
    std::filesystem::path folder;
    bool folderFailed = false;
    std::map<std::string, int> firstSeen;
    std::set<std::string> taken;
    std::vector<std::filesystem::path> pictures;
    /// The picture asked for in the previous frame, checked once it has been drawn.
    std::filesystem::path pending;
    bool anyFailed = false;
};

} // namespace fern
