#pragma once
// Reading and writing field lists as JSON. Include from .cpp files only: it pulls in nlohmann/json.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/FieldCopy.h"
#include "engine/assets/FieldTraits.h"
#include "engine/assets/Fields.h"

namespace fern::engine {

/// JSON with members kept in insertion order, so documents list fields in declaration order.
using Json = nlohmann::ordered_json;

/// Resolves "@Name" references once every asset file has been read.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    /// Asks for the asset `name` referenced at `path`. `assign` is called later with the asset
    /// and returns false when the asset's class does not fit the field.
    virtual void Request(const std::string& path, const std::string& name,
                         std::function<bool(const Ref<Asset>&)> assign, const char* expectedType) = 0;
    /// Told about every asset written inline, so that it is validated with its owner.
    virtual void Embedded(const std::string& path, const Ref<Asset>& asset) {}
};

/// What a read reports to and resolves through.
struct ReadContext {
    /// Receives each problem with the member path ("attack.range", "gates[1].distance").
    std::function<void(const std::string& path, const std::string& reason)> onProblem;
    /// Config assets report members that name no field; save documents ignore them.
    bool reportUnknownMembers = false;
    /// Resolves "@Name"; without one such references are problems.
    ReferenceResolver* resolver = nullptr;

    // With no onProblem set, problems are dropped silently and the affected fields just keep their
    // values.
    void Problem(const std::string& path, const std::string& reason) const {
        if (onProblem) onProblem(path, reason);
    }
};

namespace fields {

inline std::string JoinPath(const std::string& path, std::string_view member) {
    // Members of the top-level object have an empty parent path; without this case their names
    // would start with a dot.
    if (path.empty()) return std::string(member);
    std::string joined = path;
    joined += '.';
    joined += member;
    return joined;
}

inline std::string IndexPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

/// Floats are written with the shortest text that reads back to the same float (0.1, not
/// 0.10000000149011612).
inline Json FloatToJson(float value) {
    // The shortest form of a float needs about 15 characters at most, as in -1.17549435e-38, which
    // leaves room for the terminator.
    char buffer[32];
    // to_chars adds no terminating zero, but strtod needs one, so it is placed at result.ptr.
    // Parsing the short text as a double, rather than widening the float, is what makes 0.1f come
    // out as 0.1.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return Json(std::strtod(buffer, nullptr));
}

// Declared ahead because the visitors below call these by qualified name while the definitions use
// the visitors in turn.
template <class T>
Json ToJson(const T& value);

template <class T>
void FromJson(const Json& json, T& value, ReadContext& context, const std::string& path);

} // namespace fields

/// Visitor that writes each visited field as a member of a JSON object, in visiting order.
class FieldWriter {
public:
    explicit FieldWriter(Json& object) : object(object) {}
    template <class T>
    void operator()(const char* name, const T& value) {
        object[name] = fields::ToJson(value);
    }

private:
    // Held by reference: the JSON object must outlive the writer and must not be replaced while
    // fields are visited.
    Json& object;
};

/// Visitor that overwrites each visited field whose member is present in a JSON object.
class FieldReader {
public:
    FieldReader(const Json& object, ReadContext& context, std::string path)
        : object(object), context(context), path(std::move(path)) {}

    template <class T>
    void operator()(const char* name, T& value) {
        // Recorded before the lookup, and only when unknown members will be reported. The views do
        // not own their text, so names must outlive the reader; the field macros pass string
        // literals.
        if (context.reportUnknownMembers) visited.push_back(name);
        auto it = object.find(name);
        // An absent member leaves the field as it is, so defaults set by the constructor survive.
        // A member that is present but null is not absent: it goes on to FromJson, which resets
        // optionals and asset references and reports a problem for other types.
        if (it == object.end()) return;
        fields::FromJson(*it, value, context, fields::JoinPath(path, name));
    }

    /// Reports members that no visited field claimed (only when the context asks for it).
    void ReportUnknownMembers(std::initializer_list<std::string_view> allowed = {"type"}) const {
        // Call this after the fields have been visited, since a member counts as known only once
        // its name is in `visited`. The default allowance covers "type", which the inline asset
        // branch consumes itself without any field claiming it.
        if (!context.reportUnknownMembers) return;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            bool known = false;
            for (std::string_view v : visited) known = known || v == key;
            for (std::string_view a : allowed) known = known || a == key;
            if (!known) context.Problem(fields::JoinPath(path, key), "unknown field");
        }
    }

    ReadContext& Context() { return context; }

private:
    const Json& object;
    ReadContext& context;
    std::string path;
    std::vector<std::string_view> visited;
};

namespace fields {

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are written as numbers even when they have names, while the reader accepts both
        // forms. Renumbering enumerators therefore changes the meaning of documents already
        // written.
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsResourceRef<T>) {
        if (value.path.empty()) return Json("");
        return Json(std::string(ResourcePrefix(T::kind)) + value.path);
    } else if constexpr (IsOptional<T>) {
        // Null stands for an empty optional, and the reader resets the optional when it meets
        // null.
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (IsVector<T> || IsStdArray<T>) {
        Json array = Json::array();
        if constexpr (std::is_same_v<typename T::value_type, bool>) {
            for (bool b : value) array.push_back(b);
        } else {
            for (const auto& element : value) array.push_back(ToJson(element));
        }
        return array;
    } else if constexpr (IsAssetRef<T>) {
        if (!value) return Json(nullptr);
        // Only a shared, named asset becomes a reference: one named "Wolf" is written as "@Wolf".
        // An embedded asset, or one without a name, could not be found again that way, so its
        // contents are written inline below.
        if (!value->embedded && !value->name.empty()) return Json("@" + value->name);
        Json object = Json::object();
        // The type name comes from the object itself, not from the field's declared class, so a
        // derived asset held through a base reference is recreated as the derived class when read.
        object["type"] = value->TypeName();
        FieldWriter writer(object);
        value->WriteFields(writer);
        return object;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        FieldWriter writer(object);
        value.VisitFields(writer);
        return object;
    } else {
        static_assert(AlwaysFalse<T>, "this field type cannot be serialized");
    }
}

template <class E>
std::string EnumChoices() {
    std::string text;
    for (std::string_view n : FernEnumNames(E{})) {
        if (!text.empty()) text += ", ";
        text += n;
    }
    return text;
}

template <class T>
void FromJson(const Json& json, T& value, ReadContext& context, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean())
            value = json.get<bool>();
        else
            context.Problem(path, "expected true or false");
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            auto names = FernEnumNames(T{});
            if (json.is_string()) {
                const auto& text = json.get_ref<const std::string&>();
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (names[i] == text) {
                        value = static_cast<T>(i);
                        return;
                    }
                context.Problem(path, "expected one of " + EnumChoices<T>() + ", not '" + text + "'");
            } else if (json.is_number_integer()) {
                auto n = json.get<std::int64_t>();
                if (n < 0 || n >= static_cast<std::int64_t>(names.size()))
                    context.Problem(path, "no value numbered " + std::to_string(n) + " (expected one of " +
                                              EnumChoices<T>() + ")");
                else
                    value = static_cast<T>(n);
            } else {
                context.Problem(path, "expected one of " + EnumChoices<T>());
            }
        } else {
            if (json.is_number_integer())
                value = static_cast<T>(json.get<std::int64_t>());
            else
                context.Problem(path, "expected an integer");
        }
    } else if constexpr (std::is_integral_v<T>) {
        // A whole number written as a float (3.0, 1e3) counts; its range is checked on the double
        // itself, since casting a double beyond the 64-bit range is undefined.
        std::int64_t n = 0;
        if (json.is_number_float()) {
            const double d = json.get<double>();
            if (!std::isfinite(d) || d != std::trunc(d)) {
                context.Problem(path, "expected an integer");
                return;
            }
            if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
                context.Problem(path, "integer out of range");
                return;
            }
            n = static_cast<std::int64_t>(d);
        } else if (json.is_number_unsigned()) {
            const std::uint64_t u = json.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                context.Problem(path, "integer out of range");
                return;
            }
            n = static_cast<std::int64_t>(u);
        } else if (json.is_number_integer()) {
            n = json.get<std::int64_t>();
        } else {
            context.Problem(path, "expected an integer");
            return;
        }
        if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (n > 0 && static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            context.Problem(path, "integer out of range");
        else
            value = static_cast<T>(n);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            context.Problem(path, "expected a number");
            return;
        }
        const double d = json.get<double>();
        // A finite double beyond the float range has no float value.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            context.Problem(path, "number out of range");
        else
            value = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string())
            value = json.get<std::string>();
        else
            context.Problem(path, "expected a string");
    } else if constexpr (IsResourceRef<T>) {
        constexpr std::string_view prefix = ResourcePrefix(T::kind);
        if (!json.is_string()) {
            context.Problem(path, std::string("expected \"").append(prefix).append("<path>\""));
            return;
        }
        const auto& text = json.get_ref<const std::string&>();
        if (text.empty())
            value.path.clear();
        else if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0)
            value.path = text.substr(prefix.size());
        else
            context.Problem(path, std::string("expected \"").append(prefix).append("<path>\", not '").append(text).append("'"));
    } else if constexpr (IsOptional<T>) {
        if (json.is_null()) {
            value.reset();
        } else {
            typename T::value_type inner = value ? *value : typename T::value_type{};
            FromJson(json, inner, context, path);
            value = std::move(inner);
        }
    } else if constexpr (IsVector<T>) {
        if (!json.is_array()) {
            context.Problem(path, "expected a list");
            return;
        }
        // Resized in place: deferred reference fix-ups keep pointers to the elements.
        value.clear();
        value.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = false;
                FromJson(json[i], b, context, IndexPath(path, i));
                value[i] = b;
            } else {
                FromJson(json[i], value[i], context, IndexPath(path, i));
            }
        }
    } else if constexpr (IsStdArray<T>) {
        if (!json.is_array() || json.size() != value.size()) {
            context.Problem(path, "expected a list of " + std::to_string(value.size()));
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) FromJson(json[i], value[i], context, IndexPath(path, i));
    } else if constexpr (IsAssetRef<T>) {
        using U = typename T::element_type;
        if (json.is_null()) {
            value.reset();
        } else if (json.is_string() && json.get_ref<const std::string&>().size() > 1 &&
                   json.get_ref<const std::string&>()[0] == '@') {
            std::string target = json.get<std::string>().substr(1);
            if (!context.resolver) {
                context.Problem(path, "references are not allowed here");
                return;
            }
            T* slot = &value;
            context.resolver->Request(
                path, target,
                [slot](const Ref<Asset>& asset) {
                    auto typed = std::dynamic_pointer_cast<U>(asset);
                    if (!typed) return false;
                    *slot = std::move(typed);
                    return true;
                },
                AssetTypeName<U>());
        } else if (json.is_object()) {
            auto typeIt = json.find("type");
            if (typeIt == json.end() || !typeIt->is_string()) {
                context.Problem(fields::JoinPath(path, "type"), "an inline asset needs a \"type\"");
                return;
            }
            const auto& typeName = typeIt->get_ref<const std::string&>();
            Ref<Asset> created = AssetRegistry::Instance().Create(typeName);
            if (!created) {
                context.Problem(fields::JoinPath(path, "type"), "unknown type '" + typeName + "'");
                return;
            }
            auto typed = std::dynamic_pointer_cast<U>(created);
            if (!typed) {
                context.Problem(fields::JoinPath(path, "type"),
                                "expected a " + std::string(AssetTypeName<U>()) + ", not a " + typeName);
                return;
            }
            created->embedded = true;
            FieldReader reader(json, context, path);
            created->ReadFields(reader);
            reader.ReportUnknownMembers();
            if (context.resolver) context.resolver->Embedded(path, created);
            value = std::move(typed);
        } else {
            context.Problem(path, "expected \"@Asset Name\", an inline object with a \"type\", or null");
        }
    } else if constexpr (Record<T>) {
        if (!json.is_object()) {
            context.Problem(path, "expected an object");
            return;
        }
        FieldReader reader(json, context, path);
        value.VisitFields(reader);
        reader.ReportUnknownMembers({});
    } else {
        static_assert(AlwaysFalse<T>, "this field type cannot be read");
    }
}

} // namespace fields

/// The JSON value of a record (members in declaration order).
template <class T>
Json ToJsonValue(const T& record) {
    return fields::ToJson(record);
}

/// The JSON text of a record, pretty-printed with four spaces when `indent` is 4.
template <class T>
std::string ToJsonText(const T& record, int indent = 4) {
    // A negative indent puts everything on one line.
    return fields::ToJson(record).dump(indent);
}

/// Parses `text` and overwrites the record's fields whose members are present. Returns false,
/// with the record unchanged, when the text is not a JSON object; member problems are reported
/// through the context and leave those fields as they were.
template <class T>
bool ReadJsonText(std::string_view text, T& record, ReadContext& context) {
    // The final false turns exceptions off, so malformed text yields a discarded value to test for
    // instead of a throw.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        context.Problem("", "not valid JSON");
        return false;
    }
    if (!json.is_object()) {
        context.Problem("", "expected a JSON object");
        return false;
    }
    // The result is true even when members were rejected. A caller that needs a fully valid
    // document has to watch onProblem as well.
    fields::FromJson(json, record, context, "");
    return true;
}

} // namespace fern::engine

/// Defines the functions FERN_ABSTRACT_ASSET declares. Use once in the class's .cpp file.
#define FERN_ABSTRACT_ASSET_IMPL(Type)                                                           \
    void Type::WriteFields(::fern::engine::FieldWriter& writer) const { VisitFields(writer); }    \
    void Type::ReadFields(::fern::engine::FieldReader& reader) { VisitFields(reader); }

/// Defines the functions FERN_ASSET declares and registers the class under its name, so that
/// asset files with "type": "Type" create it. Use once in the class's .cpp file.
#define FERN_ASSET_IMPL(Type)                                                                    \
    FERN_ABSTRACT_ASSET_IMPL(Type)                                                               \
    ::fern::engine::Ref<::fern::engine::Asset> Type::CloneAsset() const {                        \
        auto copy = std::make_shared<Type>();                                                    \
        copy->name = name;                                                                       \
        copy->embedded = embedded;                                                               \
        ::fern::engine::fields::CopyVisitor visitor;                                             \
        Type::VisitFieldPairs(visitor, *copy, *this);                                            \
        return copy;                                                                             \
    }                                                                                            \
    static const bool fernAssetRegistered_##Type = (::fern::engine::AssetRegistry::Instance().Register( \
        #Type, [] { return ::fern::engine::Ref<::fern::engine::Asset>(std::make_shared<Type>()); }), true);
