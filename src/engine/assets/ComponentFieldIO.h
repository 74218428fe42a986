#pragma once
// Reading component fields from template JSON, and the registration macros. Include from .cpp
// files only: it pulls in nlohmann/json.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentTypeRegistry.h"
#include "engine/assets/FieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace fern::engine {

/// What a reference "#path" or "#path:Type" in a component field points at.
struct ComponentReferenceTarget {
    /// The object; null while a template is only being checked (nothing is built then).
    GameObject* object = nullptr;
    /// The object's components, or stand-ins of their classes while checking.
    std::span<Component* const> components;
    /// The component named after ':' (or its stand-in), when the reference names one.
    Component* named = nullptr;
};

/// Where component fields are read: problems, "@Name" resolution and "#path" lookups.
class ComponentReadContext {
public:
    virtual ~ComponentReadContext() = default;

    /// Problems, unknown-member reporting and the "@Name" resolver, as for config assets.
    ReadContext fields;
    /// True while a template is only being checked: references are looked up but not assigned.
    bool checking = false;

    /// Looks up the object at `objectPath` (empty: the template's root) and, when `typeName`
    /// is not empty, its component of that registered class. Reports a problem at `fieldPath`
    /// and returns false when there is none.
    virtual bool Resolve(const std::string& fieldPath, std::string_view objectPath, std::string_view typeName,
                         ComponentReferenceTarget& target) = 0;
    /// Told about every resource reference read ("sprite:...", "animator:...", ...), so that a
    /// check can test that it exists.
    virtual void CheckResource(ResourceKind kind, const std::string& resourcePath, const std::string& fieldPath) {}
};

namespace component_fields {

template <class T> struct IsHandleT : std::false_type {};
template <class U> struct IsHandleT<Handle<U>> : std::true_type { using Target = U; };
template <class T> inline constexpr bool IsHandle = IsHandleT<T>::value;

template <class T> struct IsListT : std::false_type {};
template <class T, class A> struct IsListT<std::vector<T, A>> : std::true_type {};
template <class A> struct IsListT<std::vector<bool, A>> : std::false_type {};
/// A vector other than vector<bool> (which FieldIO reads itself).
template <class T> inline constexpr bool IsList = IsListT<T>::value;

template <class U>
inline constexpr bool IsReferenceTarget =
    std::is_same_v<U, GameObject> || std::is_same_v<U, Transform> || std::is_base_of_v<Component, U>;

template <class U>
std::string TargetLabel() {
    if constexpr (std::is_same_v<U, GameObject>)
        return "game object";
    else if constexpr (std::is_same_v<U, Transform>)
        return "transform";
    else if constexpr (requires { U::kComponentTypeName; })
        return U::kComponentTypeName;
    else
        return "component of the field's type";
}

/// Splits "#Body/Head:Animator" into "Body/Head" and "Animator"; false when it is no reference.
inline bool ParseReference(const std::string& text, std::string_view& objectPath, std::string_view& typeName) {
    if (text.empty() || text[0] != '#') return false;
    std::string_view rest = std::string_view(text).substr(1);
    auto colon = rest.rfind(':');
    objectPath = colon == std::string_view::npos ? rest : rest.substr(0, colon);
    typeName = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (colon != std::string_view::npos && typeName.empty()) return false;
    while (!objectPath.empty() && objectPath.back() == '/') objectPath.remove_suffix(1);
    return true;
}

/// Reads a reference and returns its target (null when empty, when checking, or on a problem).
template <class U>
U* ReadReference(const Json& json, ComponentReadContext& context, const std::string& path) {
    static_assert(IsReferenceTarget<U>, "references can point at game objects, transforms and components");
    if (json.is_null() || (json.is_string() && json.get_ref<const std::string&>().empty())) return nullptr;
    std::string_view objectPath, typeName;
    if (!json.is_string() || !ParseReference(json.get_ref<const std::string&>(), objectPath, typeName)) {
        context.fields.Problem(path, "expected \"#path\" (a part of this template), \"#path:Type\" or null");
        return nullptr;
    }
    const std::string& text = json.get_ref<const std::string&>();
    ComponentReferenceTarget target;
    if (!context.Resolve(path, objectPath, typeName, target)) return nullptr;
    if constexpr (std::is_same_v<U, GameObject> || std::is_same_v<U, Transform>) {
        if (!typeName.empty()) {
            context.fields.Problem(path, "'" + text + "' names a component, but the field holds a " + TargetLabel<U>());
            return nullptr;
        }
        if (!target.object) return nullptr;
        if constexpr (std::is_same_v<U, GameObject>)
            return target.object;
        else
            return &target.object->transform();
    } else {
        U* found = nullptr;
        if (target.named) {
            found = dynamic_cast<U*>(target.named);
        } else {
            for (Component* c : target.components)
                if ((found = dynamic_cast<U*>(c))) break;
        }
        if (!found) {
            context.fields.Problem(path, "'" + text + "' is no " + TargetLabel<U>());
            return nullptr;
        }
        return context.checking ? nullptr : found;
    }
}

template <class V>
bool ReadVector(const Json& json, V& value, ComponentReadContext& context, const std::string& path) {
    constexpr bool is3 = std::is_same_v<V, Vector3>;
    const char* expected = is3 ? "expected [x, y] or [x, y, z]" : "expected [x, y]";
    V result = value;
    float* parts[3] = {&result.x, &result.y, nullptr};
    if constexpr (is3) parts[2] = &result.z;
    if (json.is_array()) {
        if (json.size() < 2 || json.size() > (is3 ? 3u : 2u)) {
            context.fields.Problem(path, expected);
            return false;
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number()) {
                context.fields.Problem(fields::IndexPath(path, i), "expected a number");
                return false;
            }
            *parts[i] = static_cast<float>(json[i].get<double>());
        }
    } else if (json.is_object()) {
        const char* names[3] = {"x", "y", "z"};
        for (auto it = json.begin(); it != json.end(); ++it) {
            int index = -1;
            for (int i = 0; i < (is3 ? 3 : 2); ++i)
                if (it.key() == names[i]) index = i;
            if (index < 0) {
                context.fields.Problem(fields::JoinPath(path, it.key()), "unknown field");
                return false;
            }
            if (!it->is_number()) {
                context.fields.Problem(fields::JoinPath(path, it.key()), "expected a number");
                return false;
            }
            *parts[index] = static_cast<float>(it->get<double>());
        }
    } else {
        context.fields.Problem(path, expected);
        return false;
    }
    value = result;
    return true;
}

template <class T>
void ReadValue(const Json& json, T& value, ComponentReadContext& context, const std::string& path);

} // namespace component_fields

/// Visitor that overwrites each visited component field whose member is present in a JSON
/// object; understands everything FieldReader does plus references to parts of the template.
class ComponentFieldReader {
public:
    ComponentFieldReader(const Json& object, ComponentReadContext& context, std::string path)
        : object(object), context(context), path(std::move(path)) {}

    template <class T>
    void operator()(const char* name, T& value) {
        // Only a check reports unknown members; building (every instantiation) skips the list.
        if (context.fields.reportUnknownMembers) visited.push_back(name);
        const Json* member = Member(name);
        if (!member) return;
        // The member's path is only for messages; a number or flag that reads as it is needs
        // none (building the path would allocate for most fields of every instantiation).
        if constexpr (std::is_same_v<T, float>) {
            if (member->is_number()) {
                value = static_cast<float>(member->get<double>());
                return;
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            if (member->is_boolean()) {
                value = member->get<bool>();
                return;
            }
        }
        component_fields::ReadValue(*member, value, context, fields::JoinPath(path, name));
    }

    /// Reports members that no visited field claimed, apart from `allowed` (only when the
    /// context asks for it: a check does, building an instance of a checked template does not).
    void ReportUnknownMembers(std::initializer_list<std::string_view> allowed) const {
        if (!context.fields.reportUnknownMembers) return;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            bool known = false;
            for (std::string_view v : visited) known = known || v == key;
            for (std::string_view a : allowed) known = known || a == key;
            if (!known) context.fields.Problem(fields::JoinPath(path, key), "unknown field");
        }
    }

    ComponentReadContext& Context() { return context; }

private:
    /// The member called `name`, or null. Every instantiation of a template reads its
    /// components' fields again, and the members of an ordered JSON object are found by a linear
    /// scan, so the scan starts after the member found last: fields are visited in declaration
    /// order, which is mostly the order they are written in. Keys are unique, so where the scan
    /// starts does not change what it finds.
    const Json* Member(std::string_view name) {
        if (!object.is_object()) return nullptr;
        const auto& members = object.get_ref<const Json::object_t&>();
        const auto first = members.begin();
        const std::size_t count = members.size();
        for (std::size_t k = 0; k < count; ++k) {
            std::size_t i = nextMember + k;
            if (i >= count) i -= count;
            if (first[static_cast<std::ptrdiff_t>(i)].first == name) {
                nextMember = i + 1 < count ? i + 1 : 0;
                return &first[static_cast<std::ptrdiff_t>(i)].second;
            }
        }
        return nullptr;
    }

    const Json& object;
    ComponentReadContext& context;
    std::string path;
    std::vector<std::string_view> visited;
    std::size_t nextMember = 0;
};

namespace component_fields {

template <class T>
void ReadValue(const Json& json, T& value, ComponentReadContext& context, const std::string& path) {
    if constexpr (IsHandle<T>) {
        using U = typename IsHandleT<T>::Target;
        U* target = ReadReference<U>(json, context, path);
        if (!context.checking) value = Handle<U>(target);
    } else if constexpr (std::is_pointer_v<T>) {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        U* target = ReadReference<U>(json, context, path);
        if (!context.checking) value = target;
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
        ReadVector(json, value, context, path);
    } else if constexpr (IsList<T>) {
        if (!json.is_array()) {
            context.fields.Problem(path, "expected a list");
            return;
        }
        value.clear();
        value.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) ReadValue(json[i], value[i], context, fields::IndexPath(path, i));
    } else if constexpr (fields::IsStdArray<T>) {
        if (!json.is_array() || json.size() != value.size()) {
            context.fields.Problem(path, "expected a list of " + std::to_string(value.size()));
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) ReadValue(json[i], value[i], context, fields::IndexPath(path, i));
    } else if constexpr (fields::IsOptional<T>) {
        if (json.is_null()) {
            value.reset();
        } else {
            typename T::value_type inner = value ? *value : typename T::value_type{};
            ReadValue(json, inner, context, path);
            value = std::move(inner);
        }
    } else if constexpr (fields::Record<T> && !fields::IsAssetRef<T>) {
        if (!json.is_object()) {
            context.fields.Problem(path, "expected an object");
            return;
        }
        ComponentFieldReader reader(json, context, path);
        value.VisitFields(reader);
        reader.ReportUnknownMembers({});
    } else {
        fields::FromJson(json, value, context.fields, path);
        if constexpr (fields::IsResourceRef<T>) {
            if (!value.path.empty()) context.CheckResource(T::kind, value.path, path);
        }
    }
}

} // namespace component_fields

} // namespace fern::engine

/// Registers a concrete component class under its name, so that templates can create it with
/// "type": "Type". Use once in the class's .cpp file, inside its namespace.
#define FERN_COMPONENT_IMPL(Type)                                                                \
    static const bool fernComponentRegistered_##Type =                                          \
        (::fern::engine::ComponentTypeRegistry::Instance().Register(                             \
             {#Type,                                                                             \
              [](::fern::engine::GameObject& o) -> ::fern::engine::Component& {                  \
                  return o.AddComponent<Type>();                                                 \
              },                                                                                 \
              []() -> std::unique_ptr<::fern::engine::Component> { return std::make_unique<Type>(); }, \
              [](const ::fern::engine::Component& c) { return dynamic_cast<const Type*>(&c) != nullptr; }, \
              [](::fern::engine::Component& c, ::fern::engine::ComponentFieldReader& r) {        \
                  static_cast<Type&>(c).VisitFields(r);                                          \
              }}),                                                                               \
         true);

/// Registers an abstract component class by name: templates cannot create it, but references
/// may name it ("#Body:Collider2D").
#define FERN_ABSTRACT_COMPONENT_IMPL(Type)                                                       \
    static const bool fernComponentRegistered_##Type =                                          \
        (::fern::engine::ComponentTypeRegistry::Instance().Register(                             \
             {#Type, nullptr, nullptr,                                                           \
              [](const ::fern::engine::Component& c) { return dynamic_cast<const Type*>(&c) != nullptr; }, \
              nullptr}),                                                                         \
         true);
