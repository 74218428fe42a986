#pragma once
// Compile-time classification of the field types the serializer understands.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/ResourceRef.h"

namespace fern::engine::fields {

/// A visitor that does nothing; used only to ask whether a type has a field list.
struct NullVisitor {
    template <class... T>
    void operator()(const char*, T&&...) {}
};

template <class T>
concept Record = requires(T& t, NullVisitor& v) { t.VisitFields(v); };

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T e) { FernEnumNames(e); };

template <class T> struct IsVectorT : std::false_type {};
template <class T, class A> struct IsVectorT<std::vector<T, A>> : std::true_type {};
template <class T> inline constexpr bool IsVector = IsVectorT<T>::value;

template <class T> struct IsStdArrayT : std::false_type {};
template <class T, std::size_t N> struct IsStdArrayT<std::array<T, N>> : std::true_type {};
template <class T> inline constexpr bool IsStdArray = IsStdArrayT<T>::value;

template <class T> struct IsOptionalT : std::false_type {};
template <class T> struct IsOptionalT<std::optional<T>> : std::true_type {};
template <class T> inline constexpr bool IsOptional = IsOptionalT<T>::value;

template <class T> struct IsAssetRefT : std::false_type {};
template <class T> struct IsAssetRefT<std::shared_ptr<T>> : std::is_base_of<Asset, T> {};
template <class T> inline constexpr bool IsAssetRef = IsAssetRefT<T>::value;

template <class T> struct IsResourceRefT : std::false_type {};
template <ResourceKind K> struct IsResourceRefT<ResourceRef<K>> : std::true_type {};
template <class T> inline constexpr bool IsResourceRef = IsResourceRefT<T>::value;

template <class T>
inline constexpr bool AlwaysFalse = false;

/// The class name used in messages about a reference of type Ref<T>.
template <class T>
const char* AssetTypeName() {
    if constexpr (requires { T::kTypeName; })
        return T::kTypeName;
    else
        return "asset";
}

} // namespace fern::engine::fields
