#pragma once
// The metagame's way to change scenes. It takes the same arguments as the start-up flow's
// LoadingHelper::LoadingProcess and is meant to forward to it once that exists, so that every
// scene change goes through one routine.
#include <string_view>

namespace fern::engine {
class Scene;
}

namespace fern {

/// Leaves `currentScene` (the asking component's own scene; null at launch) for `sceneToLoad`:
/// the current scene starts unloading, and the target is made active when it is already
/// loaded, else loaded beside the scenes that stay (additively). Throws engine::GameError for a
/// scene that is not registered.
void SwitchScene(engine::Scene* currentScene, std::string_view sceneToLoad);

} // namespace fern
