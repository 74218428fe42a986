#pragma once
#include <string>
#include <vector>

namespace fern::engine {

/// A key-value store of strings that outlives the process, with an explicit Flush.
///
/// Keys and values must be valid UTF-8 (the file form is JSON); SetString throws GameError
/// otherwise, before anything changes. Main thread only.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    /// The stored value, or `fallback` when the key is absent.
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    /// Every key, sorted.
    virtual std::vector<std::string> Keys() const = 0;
    /// Makes the current content durable. False when that failed: the failure is logged, the
    /// values stay in memory, and the next Flush tries again.
    virtual bool Flush() = 0;
    /// Why the last Flush failed; empty after a success (and for stores that cannot fail).
    virtual std::string FlushProblem() const { return {}; }
    /// Why a Flush now would be refused before it tries to write (a file it must not write
    /// over); empty when it would try.
    virtual std::string WriteProblem() const { return {}; }

protected:
    /// Throws GameError when the key or value is not valid UTF-8.
    static void RequireText(const std::string& key, const std::string& value);
};

} // namespace fern::engine
