#pragma once
#include "engine/storage/PreferenceStore.h"

#include <map>

namespace fern::engine {

/// The headless preference store: the same rules as the file store, kept in memory only.
class MemoryPreferenceStore : public PreferenceStore {
public:
    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    /// Always succeeds; counted so tests can see when the game flushed.
    bool Flush() override;

    int FlushCount() const { return flushCount; }

private:
    std::map<std::string, std::string> values;
    int flushCount = 0;
};

} // namespace fern::engine
