#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fern::engine {

class Component;
class ComponentFieldReader;
class GameObject;

/// Maps the component class names that templates write in "type" to the classes.
/// Classes register themselves through FERN_COMPONENT_IMPL / FERN_ABSTRACT_COMPONENT_IMPL
/// (engine/assets/ComponentFieldIO.h) during static initialisation.
class ComponentTypeRegistry {
public:
    struct Entry {
        std::string name;
        /// Adds a new default component of the class to an object; null for an abstract class.
        Component& (*add)(GameObject& object) = nullptr;
        /// A default component attached to nothing (a stand-in for checking templates); null
        /// for an abstract class.
        std::unique_ptr<Component> (*createDetached)() = nullptr;
        /// Whether a component is of this class or derived from it.
        bool (*isInstance)(const Component& component) = nullptr;
        /// Reads the class's serialized fields (base class fields first).
        void (*readFields)(Component& component, ComponentFieldReader& reader) = nullptr;

        bool isAbstract() const { return add == nullptr; }
    };

    static ComponentTypeRegistry& Instance();

    /// Throws GameError when the name is registered already.
    void Register(Entry entry);
    /// The class registered under `name`, or nullptr.
    const Entry* Find(std::string_view name) const;
    std::vector<std::string> TypeNames() const;

private:
    std::vector<std::unique_ptr<Entry>> entries;  // pointers stay valid while more register
};

} // namespace fern::engine
