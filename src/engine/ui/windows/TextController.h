#pragma once
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace fern::engine {

class Text;

/// A label that shows one or two values through a format ("{0} / {1}"), for windows and
/// panels. The format can be swapped for a localised one later; the shown values are kept and
/// written again with it.
class TextController : public Component {
public:
    Text* text = nullptr;
    /// "{0}" (and "{1}") are replaced by the values.
    std::string formatString = "{0}";
    std::string value;
    std::string value2;
    Color extraTextColor{1.f, 0.35f, 0.3f, 1.f};
    /// The label's own colour, captured on the first switch to the extra colour.
    std::optional<Color> originalTextColor;

    /// Activates the label and shows the value(s) through the format.
    void Show(const std::string& first);
    void Show(const std::string& first, const std::string& second);
    /// Only activates the label.
    void Show();
    void Hide();
    /// Stores the value(s) and writes them (one value clears the second).
    void SetText(const std::string& first);
    void SetText(const std::string& first, const std::string& second);
    /// Replaces the format and writes the stored value(s) again.
    void UpdateLocalizedFormatString(const std::string& format);
    /// Switches the label to extraTextColor, or back to its own colour.
    void UseExtraColor(bool useExtra);

    /// The format with {0} and {1} replaced.
    static std::string Format(const std::string& format, const std::string& first, const std::string& second);

private:
    void Write();
};

} // namespace fern::engine
