#pragma once
// The one routine every scene change goes through. "App Scene" is loaded at launch and stays;
// every other scene is loaded beside it and unloaded again when the player moves on, so the
// scene asking for a change passes itself and is unloaded.
#include <string_view>

namespace fern::engine {
class AsyncOperation;
class Scene;
}

namespace fern {

class LoadingHelper {
public:
    /// Leaves `currentScene` (the asking component's own scene; null at launch) for
    /// `sceneToLoad`. With "App Scene" loaded: the current scene starts unloading; a loaded scene
    /// of the target's name (other than the one being left) only becomes active; else the target
    /// is loaded additively and made active once loaded. Without "App Scene" (a scene started on
    /// its own) the target replaces everything. Loading a name that is not registered throws
    /// engine::GameError (the engine's refusal).
    static void LoadingProcess(engine::Scene* currentScene, std::string_view sceneToLoad);
    /// Makes the scene just loaded the active one (the one-shot load notification).
    static void ActivateScene(engine::Scene& scene);
};

} // namespace fern
