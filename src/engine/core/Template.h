#pragma once
#include <functional>
#include <string>

namespace fern::engine {

class GameObject;

/// A named recipe for an object tree: `build` fills a fresh root object (named `name`) with
/// components and children. Asset templates (JSON) are turned into these; code may write them
/// directly. The root is dormant while `build` runs, so no Awake happens until the whole tree
/// exists; `build` may call SetActive(false) on the root to author an inactive object.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

} // namespace fern::engine
