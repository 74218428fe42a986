/*
 * Keeps one process-wide ordered list of layer names and turns a name into its position by linear
 * search. Set checks the whole list before touching the shared state, so a throw leaves the old
 * list in place. Each replacement raises the generation, which SortingLayerCache compares to know
 * when its index is stale.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"

namespace fern::engine {

namespace {

std::vector<std::string> DefaultNames() { return {"Background", "Default", "Units", "Effects", "Foreground", "UI"}; }

struct State {
    std::vector<std::string> names = DefaultNames();
    std::vector<std::string> warned;
    int generation = 0;
};

// Built on first use, so static initialisers in other files can call in early.
State& state() {
    static State s;
    return s;
}

} // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    if (names.empty()) throw GameError("The sorting layer list cannot be empty");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) throw GameError("A sorting layer name cannot be empty");
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i))
            throw GameError("The sorting layer \"" + names[i] + "\" is listed twice");
    }
    State& s = state();
    s.names = std::move(names);
    // A name unknown to the old list may warn once more under the new one.
    s.warned.clear();
    ++s.generation;
}

void SortingLayers::Reset() { Set(DefaultNames()); }

const std::vector<std::string>& SortingLayers::Names() { return state().names; }

int SortingLayers::generation() { return state().generation; }

int SortingLayers::IndexOf(std::string_view name) {
    State& s = state();
    for (std::size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == name) return static_cast<int>(i);
    auto def = std::find(s.names.begin(), s.names.end(), "Default");
    // Index 0 exists because Set refuses an empty list.
    int fallback = def == s.names.end() ? 0 : static_cast<int>(def - s.names.begin());
    if (std::find(s.warned.begin(), s.warned.end(), name) == s.warned.end()) {
        s.warned.emplace_back(name);
        Log::Warning("Unknown sorting layer \"" + std::string(name) + "\": drawing it in \"" + s.names[fallback] +
                     "\"");
    }
    return fallback;
}

} // namespace fern::engine
