#include "common/utils/ObjectPool.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace fern {

engine::GameObject& ObjectPool::Request(const engine::Template& recipe) {
    auto& instances = pool[&recipe];
    std::erase_if(instances, [](const auto& handle) { return !handle; });
    for (auto& handle : instances) {
        if (!handle->activeSelf()) {
            handle->SetActive(true);
            return *handle;
        }
    }
    engine::GameObject& created = scene->Instantiate(recipe, parent);
    created.name = recipe.name + "(Pooled Clone " + std::to_string(instances.size() + 1) + ")";
    instances.emplace_back(created);
    return created;
}

int ObjectPool::CountOf(const engine::Template& recipe) const {
    auto it = pool.find(&recipe);
    if (it == pool.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const auto& h) { return bool(h); }));
}

} // namespace fern
