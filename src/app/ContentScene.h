#pragma once
namespace fern::engine {
class Scene;
}

namespace fern {

/// The newest loaded scene other than "App Scene": the one the player is looking at; nullptr
/// between two scenes (the one left is gone, the next not loaded yet).
const engine::Scene* ContentScene();

} // namespace fern
