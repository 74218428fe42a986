#pragma once
// Scenes by name: registered builders, asynchronous loading (additive or single), held
// activation and unloading.
//
// Usage:
//     scenes.RegisterScene("WorldMapScene", [](Scene& s) { BuildWorldMap(s); });
//     auto op = scenes.LoadSceneAsync("WorldMapScene", /*additive*/ true);
//     op->allowSceneActivation = false;         // built at 0.9, dormant
//     ... later: op->allowSceneActivation = true;  // activates at the end of that frame
//     scenes.UnloadSceneAsync("Start Scene");
//
// Requests are carried out in order at the end of a frame (step 8, after deferred destruction),
// a held activation blocking those behind it. A scene's objects are built by its builder into
// the dormant scene; activation then runs Awake/OnEnable for them, and their Start comes in the
// next frame. The same scene may be loaded more than once; look-ups by name find the first.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace fern::engine {

/// Loads, holds, activates and unloads scenes for the engine that owns it.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager() = default;
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// The running engine's scene manager; throws GameError when no engine runs.
    static SceneManager& Instance();

    /// Registers the builder that creates a scene's objects. Throws GameError for a name that
    /// is already registered or an empty builder.
    void RegisterScene(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    /// Queues loading a registered scene. Additive keeps the loaded scenes; otherwise they are
    /// unloaded when the new scene activates, and it becomes the active scene. Throws GameError
    /// for a name that is not registered.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, bool additive);
    /// Queues unloading a loaded scene. Unloading the last loaded scene is refused with a logged
    /// error and a null result; a scene already being unloaded gives its pending operation.
    /// Throws GameError when no loaded scene has this name.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    /// Creates an empty scene that is loaded at once (for objects made at run time and tests).
    Scene& CreateScene(std::string name);

    /// The first built scene with this name (loaded, or built and held), or nullptr.
    Scene* GetScene(std::string_view name) const;
    /// True when a scene with this name is loaded (activated).
    bool IsLoaded(std::string_view name) const;
    /// The scene new objects go to by default: the first loaded scene unless set otherwise,
    /// the newest for a single (non-additive) load. nullptr when none is loaded.
    Scene* GetActiveScene() const { return activeScene; }
    /// Throws GameError for a scene that is not loaded.
    void SetActiveScene(Scene& scene);

    /// Built scenes, loaded or held, in load order.
    int sceneCount() const { return static_cast<int>(scenes.size()); }
    Scene& GetSceneAt(int index) const;

    /// The first T on an active object of any loaded scene, scenes in load order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& s : scenes)
            if (s->isLoaded())
                if (auto* t = s->FindObjectOfType<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& s : scenes)
            if (s->isLoaded()) s->FindObjectsOfType<T>(out, includeInactive);
        return out;
    }

    /// Carries out queued requests (the engine calls this at step 8).
    void ProcessOperations();
    /// Destroys every scene now, with callbacks (engine shutdown). Queued requests are dropped.
    void UnloadAllNow();

private:
    struct Request {
        enum class Kind { Load, Unload } kind;
        std::string name;
        bool additive = true;
        std::shared_ptr<AsyncOperation> operation;
        Scene* scene = nullptr;  // load: the built scene; unload: the scene to go
    };

    /// Advances the front request; true when it completed.
    bool Advance(Request& request);
    void Complete(Request& request);
    void RemoveScene(Scene& scene);
    bool Contains(const Scene* scene) const;
    bool IsPendingUnload(const Scene* scene) const;

    std::vector<std::pair<std::string, Builder>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::deque<Request> requests;
    Scene* activeScene = nullptr;
    bool processing = false;
};

} // namespace fern::engine
