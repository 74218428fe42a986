#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"

namespace fern::engine {
class GameObject;
class Scene;
class Transform;
struct Template;
} // namespace fern::engine

namespace fern {

/// Reuses instances of templates. Instances go back to the pool by being deactivated by their
/// users; the pool never destroys them (their scene does, and destroyed ones are dropped).
class ObjectPool {
public:
    explicit ObjectPool(engine::Scene& scene, engine::Transform* parent = nullptr) : scene(&scene), parent(parent) {}

    /// The first inactive instance of the template, activated; or a new instance named
    /// "<template name>(Pooled Clone N)" with N = instances made so far + 1.
    engine::GameObject& Request(const engine::Template& recipe);

    /// Instances of the template made so far (alive ones).
    int CountOf(const engine::Template& recipe) const;

private:
    engine::Scene* scene;
    engine::Transform* parent;
    std::unordered_map<const engine::Template*, std::vector<engine::Handle<engine::GameObject>>> pool;
};

} // namespace fern
