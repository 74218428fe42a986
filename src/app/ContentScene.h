#pragma once
namespace fern::engine {
class Scene;
}

namespace fern {

/// The scene the player is looking at: the active scene unless that is "App Scene", else the
/// newest loaded scene other than "App Scene"; nullptr between two scenes (the one left is
/// gone, the next not loaded yet).
const engine::Scene* ContentScene();

} // namespace fern
