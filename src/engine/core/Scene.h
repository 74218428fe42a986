#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace fern::engine {

class Transform;

/// A named set of root game objects, created and destroyed by the SceneManager.
///
/// A scene is loaded (isLoaded) once it is activated: before that (activation held back) its
/// objects exist but are dormant, with no callbacks. Unloading destroys every object in it, with
/// OnDisable and OnDestroy.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    /// True once activated and until unloaded.
    bool isLoaded() const { return loaded; }

    /// Creates an empty active object. With a parent it becomes the parent's last child (and
    /// belongs to the parent's scene), else a root of this scene.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Creates an object from a template (see Template): the root is named after the template,
    /// built while dormant, then activated (Awake/OnEnable for the whole tree, parents first).
    /// An exception from the build removes the partial object and propagates.
    GameObject& Instantiate(const Template& recipe, Transform* parent = nullptr);

    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const { return roots.size(); }

    /// The first T on an active object of this scene, depth first in root order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots)
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Appends every T on the scene's (active) objects to `out`.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : roots) root->GetComponentsInChildren<T>(out, includeInactive);
    }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;

    explicit Scene(std::string name);
    /// Makes the scene loaded: its active objects awake.
    void Activate();
    /// Destroys every object now (OnDisable, OnDestroy) and marks the scene unloaded.
    void DestroyAllObjects();

    std::string sceneName;
    bool loaded = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace fern::engine
