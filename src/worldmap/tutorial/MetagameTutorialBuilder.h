#pragma once

namespace fern::engine {
class Scene;
}

namespace fern {

class MetagameTutorialController;
class WorldMapController;

/// Adds the world map's tutorial to the built map: the speech panel (a speaker's portrait and
/// name beside the speech bubble, above the windows), the controller wired to the map's
/// widgets, and the topic queue that feeds the map's task queue.
class MetagameTutorialBuilder {
public:
    /// Above the windows (40), below the debug terminal (60).
    static constexpr int kSpeechPanelSortOrder = 50;

    static MetagameTutorialController& Build(engine::Scene& scene, WorldMapController& worldMap);
};

} // namespace fern
