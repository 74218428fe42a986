#pragma once
// Usage:
//     Signal<const IngameEvent&> onEvent;
//     onEvent.Add([this](const IngameEvent& e) { HandleEvent(e); }, this);
//     onEvent.Invoke(event);
//     onEvent.Remove(this);   // the most recent callback added with this key
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fern::engine {

/// A multicast callback: callbacks are appended, the most recent one with a given owner key is
/// removed, and Invoke calls them in the order they were appended.
///
/// Invoke works on the list as it was when the invocation began: a callback added during an
/// invocation is first called by the next one, and a callback removed during an invocation is
/// still called by the one in progress. Add and Remove replace the list as a whole
/// (copy-on-write), so a delivery in progress always works on a consistent list; invoking
/// allocates nothing. Main thread only.
template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    /// Appends a callback. `owner` is the key Remove looks for (usually the subscriber's
    /// address); the same callback or owner may be added more than once and is then called
    /// once per addition.
    void Add(Callback callback, const void* owner = nullptr) {
        auto next = list ? std::make_shared<List>(*list) : std::make_shared<List>();
        next->push_back({owner, std::move(callback)});
        list = std::move(next);
    }

    /// Removes the most recently added callback with this owner key.
    /// Returns false (and changes nothing) when there is none.
    bool Remove(const void* owner) {
        if (!list) return false;
        for (auto i = list->size(); i-- > 0;) {
            if ((*list)[i].owner != owner) continue;
            auto next = std::make_shared<List>(*list);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            list = next->empty() ? nullptr : std::move(next);
            return true;
        }
        return false;
    }

    /// Removes every callback.
    void Clear() { list.reset(); }

    /// Calls every callback in order over the list as it is now. If a callback throws, the
    /// exception propagates to the caller and the callbacks after it are not called.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = list;
        if (!snapshot) return;
        for (const auto& entry : *snapshot) entry.callback(args...);
    }

    bool Empty() const { return !list || list->empty(); }
    int Count() const { return list ? static_cast<int>(list->size()) : 0; }

private:
    struct Entry {
        const void* owner;
        Callback callback;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> list;
};

} // namespace fern::engine
