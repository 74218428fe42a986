#pragma once
// Builds the reward-track window (progress bar, season timer, season-pass button, the track's
// fields in a horizontal scroll view, the auto-collect notice) into the world map's window
// layer and plugs it into the windows manager. The track has as many fields as the longest
// season has segments.
#include "engine/assets/Asset.h"

namespace fern::engine {
class TemplateLibrary;
}

namespace fern {

class RewardTrackWindow;
class RootConfig;
class WorldMapController;

RewardTrackWindow& BuildRewardTrackWindow(WorldMapController& map, const engine::Ref<RootConfig>& root,
                                          engine::TemplateLibrary* templates);

} // namespace fern
