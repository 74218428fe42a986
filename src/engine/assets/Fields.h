#pragma once
// One list of serialized fields per record or asset class.
//
//   struct LevelId {
//       int islandIdx = 0;
//       int levelIdx = 0;
//       FERN_FIELDS(LevelId, islandIdx, levelIdx)
//   };
//
//   class DinoUnitConfig : public UnitConfig {
//   public:
//       int cost = 10;
//       FERN_ASSET(DinoUnitConfig, UnitConfig, cost)
//   };
//   // in DinoUnitConfig.cpp:  FERN_ASSET_IMPL(DinoUnitConfig)
//
// From that one list come: writing JSON in declaration order (base class fields first),
// overwriting from JSON where members are present, the deep copy, and asset loading. The visitors
// live in engine/assets/FieldIO.h, which pulls in nlohmann/json; include it only from .cpp files.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/assets/Asset.h"

#define FERN_PARENS ()
#define FERN_EXPAND(...) FERN_EXPAND4(FERN_EXPAND4(FERN_EXPAND4(FERN_EXPAND4(__VA_ARGS__))))
#define FERN_EXPAND4(...) FERN_EXPAND3(FERN_EXPAND3(FERN_EXPAND3(FERN_EXPAND3(__VA_ARGS__))))
#define FERN_EXPAND3(...) FERN_EXPAND2(FERN_EXPAND2(FERN_EXPAND2(FERN_EXPAND2(__VA_ARGS__))))
#define FERN_EXPAND2(...) __VA_ARGS__
#define FERN_FOR_EACH(macro, ...) __VA_OPT__(FERN_EXPAND(FERN_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define FERN_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(FERN_FOR_EACH_AGAIN FERN_PARENS(macro, __VA_ARGS__))
#define FERN_FOR_EACH_AGAIN() FERN_FOR_EACH_HELPER

namespace fern::engine::fields {
/// Fields whose name is a C++ keyword are declared with a trailing underscore (`template_`) and
/// keep the plain name in asset files and documents ("template").
consteval const char* JsonFieldName(const char* name) {
    constexpr const char* renamed[][2] = {{"template_", "template"}, {"default_", "default"},
                                          {"class_", "class"},       {"operator_", "operator"},
                                          {"new_", "new"},           {"delete_", "delete"}};
    for (const auto& entry : renamed)
        if (std::string_view(name) == entry[0]) return entry[1];
    return name;
}
} // namespace fern::engine::fields

#define FERN_VISIT_ONE(f) fernVisitor(::fern::engine::fields::JsonFieldName(#f), f);
#define FERN_VISIT_PAIR(f) fernVisitor(::fern::engine::fields::JsonFieldName(#f), fernA.f, fernB.f);
#define FERN_STRINGIFY_ONE(f) #f,

/// Declares the serialized fields of a plain record, in declaration order.
#define FERN_FIELDS(Type, ...)                                                                   \
    template <class FernV>                                                                       \
    void VisitFields(FernV& fernVisitor) {                                                       \
        (void)fernVisitor;                                                                       \
        FERN_FOR_EACH(FERN_VISIT_ONE, __VA_ARGS__)                                               \
    }                                                                                            \
    template <class FernV>                                                                       \
    void VisitFields(FernV& fernVisitor) const {                                                 \
        (void)fernVisitor;                                                                       \
        FERN_FOR_EACH(FERN_VISIT_ONE, __VA_ARGS__)                                               \
    }                                                                                            \
    template <class FernV>                                                                       \
    static void VisitFieldPairs(FernV& fernVisitor, Type& fernA, const Type& fernB) {            \
        (void)fernVisitor; (void)fernA; (void)fernB;                                             \
        FERN_FOR_EACH(FERN_VISIT_PAIR, __VA_ARGS__)                                              \
    }

/// Declares the serialized fields of a plain record that extends another record.
#define FERN_FIELDS_DERIVED(Type, Base, ...)                                                     \
    template <class FernV>                                                                       \
    void VisitFields(FernV& fernVisitor) {                                                       \
        Base::VisitFields(fernVisitor);                                                          \
        FERN_FOR_EACH(FERN_VISIT_ONE, __VA_ARGS__)                                               \
    }                                                                                            \
    template <class FernV>                                                                       \
    void VisitFields(FernV& fernVisitor) const {                                                 \
        Base::VisitFields(fernVisitor);                                                          \
        FERN_FOR_EACH(FERN_VISIT_ONE, __VA_ARGS__)                                               \
    }                                                                                            \
    template <class FernV>                                                                       \
    static void VisitFieldPairs(FernV& fernVisitor, Type& fernA, const Type& fernB) {            \
        Base::VisitFieldPairs(fernVisitor, fernA, fernB);                                        \
        FERN_FOR_EACH(FERN_VISIT_PAIR, __VA_ARGS__)                                              \
    }

/// Declares the serialized fields of an abstract config asset class (one that is never
/// created on its own). Leaves the class body in `public:`.
#define FERN_ABSTRACT_ASSET(Type, Base, ...)                                                     \
public:                                                                                          \
    FERN_FIELDS_DERIVED(Type, Base, __VA_ARGS__)                                                 \
    [[maybe_unused]] static constexpr const char* kTypeName = #Type;                             \
    void WriteFields(::fern::engine::FieldWriter& writer) const override;                        \
    void ReadFields(::fern::engine::FieldReader& reader) override;

/// Declares the serialized fields of a concrete config asset class and the overrides that the
/// asset database, the JSON writer and the deep copy call. Leaves the class body in `public:`.
#define FERN_ASSET(Type, Base, ...)                                                              \
    FERN_ABSTRACT_ASSET(Type, Base, __VA_ARGS__)                                                 \
    const char* TypeName() const override { return #Type; }                                      \
    ::fern::engine::Ref<::fern::engine::Asset> CloneAsset() const override;

/// Declares a namespace-scope enumeration numbered from 0 whose values may also be written by
/// name in asset files.
#define FERN_ENUM(Name, ...)                                                                     \
    enum class Name { __VA_ARGS__ };                                                             \
    inline std::span<const std::string_view> FernEnumNames(Name) {                               \
        static constexpr std::string_view names[] = {FERN_FOR_EACH(FERN_STRINGIFY_ONE, __VA_ARGS__)}; \
        return names;                                                                            \
    }

/// The same for an enumeration nested in a class (found through the class by argument lookup).
#define FERN_NESTED_ENUM(Name, ...)                                                              \
    enum class Name { __VA_ARGS__ };                                                             \
    friend std::span<const std::string_view> FernEnumNames(Name) {                               \
        static constexpr std::string_view names[] = {FERN_FOR_EACH(FERN_STRINGIFY_ONE, __VA_ARGS__)}; \
        return names;                                                                            \
    }
