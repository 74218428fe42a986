#include "engine/core/SceneManager.h"

#include "engine/core/FreedMemory.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"

namespace fern::engine {

SceneManager::~SceneManager() { UnloadAllNow(); }

SceneManager& SceneManager::Instance() { return Engine::Require().Scenes(); }

void SceneManager::RegisterScene(std::string name, Builder builder) {
    if (!builder) throw GameError("Scene '" + name + "' needs a builder");
    if (IsRegistered(name)) throw GameError("Scene '" + name + "' is already registered");
    builders.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return std::any_of(builders.begin(), builders.end(), [&](const auto& b) { return b.first == name; });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, bool additive) {
    if (!IsRegistered(name))
        throw GameError("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    auto operation = std::make_shared<AsyncOperation>();
    requests.push_back({Request::Kind::Load, std::string(name), additive, operation, nullptr});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* target = nullptr;
    for (const auto& s : scenes) {
        if (s->name() == name && s->isLoaded() && !IsPendingUnload(s.get())) {
            target = s.get();
            break;
        }
    }
    // When each loaded scene of this name is already queued for unload, the caller shares the
    // first such request's operation.
    if (!target) {
        for (const auto& r : requests)
            if (r.kind == Request::Kind::Unload && r.name == name) return r.operation;
        throw GameError("Scene '" + std::string(name) + "' couldn't be unloaded because it is not loaded");
    }
    // The target is itself counted, so 1 means it is the last. With A and B loaded and A's unload
    // queued, a request for B counts 1 and is refused.
    auto staying = std::count_if(scenes.begin(), scenes.end(), [&](const auto& s) {
        return s->isLoaded() && !IsPendingUnload(s.get());
    });
    if (staying <= 1) {
        Log::Error("Unloading the last loaded scene '" + std::string(name) + "' is not supported");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    requests.push_back({Request::Kind::Unload, std::string(name), true, operation, target});
    return operation;
}

Scene& SceneManager::CreateScene(std::string name) {
    scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
    Scene& scene = *scenes.back();
    scene.Activate();
    if (!activeScene) activeScene = &scene;
    return scene;
}

// Unlike IsLoaded, this also finds a scene that is built but not yet activated.
Scene* SceneManager::GetScene(std::string_view name) const {
    for (const auto& s : scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

bool SceneManager::IsLoaded(std::string_view name) const {
    return std::any_of(scenes.begin(), scenes.end(),
                       [&](const auto& s) { return s->name() == name && s->isLoaded(); });
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (!Contains(&scene) || !scene.isLoaded())
        throw GameError("Scene '" + scene.name() + "' cannot become the active scene because it is not loaded");
    activeScene = &scene;
}

Scene& SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount())
        throw GameError("Scene index " + std::to_string(index) + " is out of range (" +
                        std::to_string(sceneCount()) + " scenes)");
    return *scenes[static_cast<std::size_t>(index)];
}

void SceneManager::ProcessOperations() {
    if (processing) return;
    processing = true;
    // References to deque elements survive push_back, so callbacks may queue more requests.
    bool removed = false;
    while (!requests.empty()) {
        if (!Advance(requests.front())) break;
        Request finished = std::move(requests.front());
        requests.pop_front();
        removed = removed || finished.kind == Request::Kind::Unload || !finished.additive;
        Complete(finished);
    }
    processing = false;
    // What a scene that went held is free now; its pages go back rather than stay resident.
    if (removed) ReturnFreedMemory();
}

bool SceneManager::Advance(Request& r) {
    AsyncOperation& op = *r.operation;
    if (r.kind == Request::Kind::Unload) {
        // An earlier request may have removed the scene already; the unload then still completes.
        if (Contains(r.scene)) RemoveScene(*r.scene);
        return true;
    }

    // The pointer is set once the scene is built, so a held-back load does not run its builder
    // again on later calls.
    if (!r.scene) {
        Builder builder;  // a copy: the builder may register further scenes
        for (const auto& b : builders)
            if (b.first == r.name) builder = b.second;
        scenes.push_back(std::unique_ptr<Scene>(new Scene(r.name)));
        Scene& scene = *scenes.back();
        r.scene = &scene;
        try {
            builder(scene);
        } catch (const std::exception& e) {
            Log::Error("Building scene '" + r.name + "' failed: " + e.what());
            RemoveScene(scene);
            r.scene = nullptr;
            // A failed build still counts as finished, so a done operation does not prove that the
            // scene exists.
            return true;
        }
        op.currentProgress = 0.9f;
    }
    if (!op.allowSceneActivation) return false;

    if (!r.additive) {
        for (std::size_t i = scenes.size(); i-- > 0;) {
            // Callbacks during a removal can shrink the list further, hence the repeated bounds
            // check. The old scenes go before the new one is activated.
            if (i < scenes.size() && scenes[i].get() != r.scene) RemoveScene(*scenes[i]);
        }
    }
    if (!Contains(r.scene)) return true;  // a callback unloaded it meanwhile
    r.scene->Activate();
    if (!r.additive || !activeScene) activeScene = r.scene;
    return true;
}

void SceneManager::Complete(Request& r) {
    // Progress and done are set first, so handlers see a finished operation.
    r.operation->currentProgress = 1.0f;
    r.operation->done = true;
    r.operation->completed.Invoke(*r.operation);
}

void SceneManager::RemoveScene(Scene& scene) {
    scene.DestroyAllObjects();
    // Searched only after the callbacks have run, since they may change the list or have removed
    // this scene themselves.
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes.end()) return;
    // Keeps the scene alive until the active pointer has moved to the first scene still loaded, or
    // to null.
    std::unique_ptr<Scene> gone = std::move(*it);
    scenes.erase(it);
    if (activeScene == gone.get()) {
        activeScene = nullptr;
        for (const auto& s : scenes) {
            if (s->isLoaded()) {
                activeScene = s.get();
                break;
            }
        }
    }
}

bool SceneManager::Contains(const Scene* scene) const {
    // Compares addresses only, so the pointer may belong to a scene that is already gone.
    return scene && std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
}

bool SceneManager::IsPendingUnload(const Scene* scene) const {
    return std::any_of(requests.begin(), requests.end(), [&](const Request& r) {
        return r.kind == Request::Kind::Unload && r.scene == scene;
    });
}

void SceneManager::UnloadAllNow() {
    // Dropped requests do not pass through Complete, so their completed handlers are not invoked.
    requests.clear();
    while (!scenes.empty()) RemoveScene(*scenes.back());
    activeScene = nullptr;
}

} // namespace fern::engine
