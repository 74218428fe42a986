#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"

namespace fern {

/// Configs by asset name, enumerated in the order their names were first added.
template <class T>
class NameCache {
public:
    using Entry = std::pair<std::string, engine::Ref<T>>;

    /// Adds the entry, or replaces the value of an existing name in place (keeping its position).
    void Set(const std::string& name, engine::Ref<T> value) {
        auto [it, inserted] = index.try_emplace(name, entries.size());
        if (inserted)
            entries.emplace_back(name, std::move(value));
        else
            entries[it->second].second = std::move(value);
    }
    /// Adds the entry only when the name is not present yet.
    void Add(const std::string& name, engine::Ref<T> value) {
        if (!Contains(name)) Set(name, std::move(value));
    }

    bool Contains(const std::string& name) const { return index.contains(name); }
    /// The config of that name, or empty.
    engine::Ref<T> Find(const std::string& name) const {
        auto it = index.find(name);
        return it == index.end() ? nullptr : entries[it->second].second;
    }
    bool Empty() const { return entries.empty(); }
    std::size_t Size() const { return entries.size(); }

    /// The values in insertion order.
    std::vector<engine::Ref<T>> Values() const {
        std::vector<engine::Ref<T>> values;
        values.reserve(entries.size());
        for (const auto& entry : entries) values.push_back(entry.second);
        return values;
    }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> index;
};

} // namespace fern
