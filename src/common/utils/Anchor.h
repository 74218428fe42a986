#pragma once
#include <span>
#include <string_view>

namespace fern {

/// A point of a 2D bounding box: the centre, the middles of the four sides, or the four corners.
/// `Feet` is another name for `Bottom`. Asset files may name the values (all but `Feet`).
enum class Anchor {
    Center = 0,
    Left = 1,
    Right = 2,
    Bottom = 3,
    Feet = 3,
    Top = 4,
    BottomLeft = 5,
    BottomRight = 6,
    TopLeft = 7,
    TopRight = 8,
};

inline std::span<const std::string_view> FernEnumNames(Anchor) {
    static constexpr std::string_view names[] = {"Center", "Left", "Right", "Bottom", "Top",
                                                 "BottomLeft", "BottomRight", "TopLeft", "TopRight"};
    return names;
}

} // namespace fern
