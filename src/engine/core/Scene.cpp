#include "engine/core/Scene.h"

#include "engine/core/Transform.h"

namespace fern::engine {

Scene::Scene(std::string name) : sceneName(std::move(name)) {}

Scene::~Scene() { roots.clear(); }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : *this;
    std::unique_ptr<GameObject> object(new GameObject(scene, std::move(name)));
    GameObject& result = *object;
    if (parent) {
        result.parent = &parent->gameObject();
        result.parent->children.push_back(std::move(object));
    } else {
        scene.roots.push_back(std::move(object));
    }
    result.RefreshActive();
    return result;
}

GameObject& Scene::Instantiate(const Template& recipe, Transform* parent) {
    GameObject& root = CreateGameObject(recipe.name, parent);
    root.building = true;
    root.RefreshActive();  // nothing is attached yet, so this only marks it dormant
    if (recipe.build) {
        try {
            recipe.build(root);
        } catch (...) {
            // Nothing in the tree woke up, so it goes without callbacks.
            root.Detach().reset();
            throw;
        }
    }
    root.building = false;
    root.RefreshActive();
    return root;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots) out.push_back(r.get());
    return out;
}

void Scene::Activate() {
    loaded = true;
    for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->RefreshActive();
}

void Scene::DestroyAllObjects() {
    loaded = false;  // objects created by callbacks from here on stay dormant
    while (!roots.empty()) roots.front()->DestroyImmediately();
}

} // namespace fern::engine
