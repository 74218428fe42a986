#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fern::engine {

/// The ordered list of sorting layer names, back to front: a renderer in a later layer is
/// always drawn over one in an earlier layer, whatever their orders in layer.
/// Default: "Background", "Default", "Units", "Effects", "Foreground", "UI".
class SortingLayers {
public:
    /// Replaces the list (back to front). Throws GameError for an empty list, an empty name or
    /// a name given twice.
    static void Set(std::vector<std::string> names);
    /// Back to the default list.
    static void Reset();
    static const std::vector<std::string>& Names();

    /// The position of `name` in the list. An unknown name counts as "Default" (or the first
    /// layer when there is no "Default") and logs one warning per name.
    static int IndexOf(std::string_view name);
    /// Changes whenever the list is replaced, so holders of a cached index know to look again.
    static int generation();
};

/// The index of a layer name, looked up again only when the name or the list changes (a
/// renderer asks every frame).
class SortingLayerCache {
public:
    int IndexFor(const std::string& name) const {
        if (cachedGeneration != SortingLayers::generation() || cachedName != name) {
            cachedIndex = SortingLayers::IndexOf(name);
            cachedGeneration = SortingLayers::generation();
            cachedName = name;
        }
        return cachedIndex;
    }

private:
    mutable std::string cachedName;
    mutable int cachedIndex = 0;
    mutable int cachedGeneration = -1;
};

} // namespace fern::engine
