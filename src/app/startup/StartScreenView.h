#pragma once

namespace fern::engine {
class Scene;
}

namespace fern {

class StartScreenController;

/// Draws the start screen into "Start Scene" in the battle's art style (the fern wood's sky and
/// hills, the egg in its nest guarded by the hero and a dino, the title board), with the start
/// button, the version and build lines and, for builds with cheats, the debug button and its
/// menu; wires them into `start`'s view. Laid out on 1920x1080 and kept on screen at any shape.
struct StartScreenView {
    static constexpr int kSortOrder = 10;
    static void Build(engine::Scene& scene, StartScreenController& start);
};

} // namespace fern
