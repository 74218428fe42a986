/*
 * Keeps preferences in a map that lasts only as long as the object. Text passes the same check as
 * in the file store, so bad input fails here too, and flushing just counts calls.
 */
#include "engine/storage/MemoryPreferenceStore.h"

namespace fern::engine {

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    RequireText(key, value);
    values[key] = value;
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) { values.erase(key); }

void MemoryPreferenceStore::DeleteAll() { values.clear(); }

std::vector<std::string> MemoryPreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    // The map iterates in key order, which gives the sorted list the interface promises.
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

bool MemoryPreferenceStore::Flush() {
    ++flushCount;
    return true;
}

} // namespace fern::engine
