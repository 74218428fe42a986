#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/FieldCopy.h"
#include "engine/core/Random.h"

namespace fern {

/// Map helpers.
struct TollekDictionaryExtensions {
    /// The value under `key`; when absent a default-constructed value is added and returned.
    template <class Map, class Key>
    static typename Map::mapped_type& GetOrCreate(Map& dict, const Key& key) {
        return dict.try_emplace(key).first->second;
    }
};

/// List helpers.
struct TollekListExtensions {
    /// An element chosen uniformly with the game's random generator; a default value (none for
    /// pointers, a zero record otherwise) for an empty list.
    template <class T>
    static T RandomPick(const std::vector<T>& list) {
        if (list.empty()) return T{};
        int index = engine::Random::Range(0, static_cast<int>(list.size()));
        return list[static_cast<std::size_t>(index)];
    }
};

/// Copies through the field lists.
struct TollekSerializableExtensions {
    /// An independent copy of a record or asset (none for none).
    template <class T>
    static T DeepCopy(const T& value) {
        return engine::DeepCopy(value);
    }
    /// Calls `action(obj)` and returns obj, for inline edits of copies.
    template <class T, class F>
    static T Apply(T obj, F&& action) {
        action(obj);
        return obj;
    }
};

/// Sequence helpers.
struct LinqExtensions {
    template <class Seq, class F>
    static Seq& ForEach(Seq& sequence, F&& action) {
        if constexpr (std::is_invocable_v<F, decltype(*std::begin(sequence)), int>) {
            int index = 0;
            for (auto& element : sequence) action(element, index++);
        } else {
            for (auto& element : sequence) action(element);
        }
        return sequence;
    }

    /// Pairs of (element, index from 0).
    template <class T>
    static std::vector<std::pair<T, int>> WithIndex(const std::vector<T>& sequence) {
        std::vector<std::pair<T, int>> result;
        result.reserve(sequence.size());
        int index = 0;
        for (const auto& element : sequence) result.emplace_back(element, index++);
        return result;
    }

    /// The elements that are not null.
    template <class P>
    static std::vector<P> WhereNotNull(const std::vector<P>& sequence) {
        std::vector<P> result;
        for (const auto& element : sequence)
            if (element) result.push_back(element);
        return result;
    }

    /// The product of all elements; 1 for an empty sequence.
    template <class T>
    static T Product(const std::vector<T>& values) {
        T product = 1;
        for (T v : values) product *= v;
        return product;
    }
};

} // namespace fern
