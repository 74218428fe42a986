#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "config/LocalizedString.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class Text;
}

namespace fern {

/// Keeps the UI text on its object in the selected language: it writes the entry (with its
/// arguments filled in) into the object's engine::Text at once and again whenever the language
/// changes, so a label shown while the player switches language follows at the next frame.
///
///     LocalizedText::Attach(label, "hud", "pause.resume");
///     LocalizedText::Attach(levelLabel, "hud", "apple-tree.level").SetArguments({"3"});
class LocalizedText : public engine::Component {
public:
    LocalizedString key;
    std::vector<std::string> arguments;
    FERN_COMPONENT(LocalizedText, engine::Component, key, arguments)

    /// Adds (or reuses) the component on the text's object and writes the text.
    static LocalizedText& Attach(engine::Text& text, const std::string& table, const std::string& entry);
    void SetArguments(std::vector<std::string> values);
    /// Writes the text now.
    void Refresh();

    void Awake() override;
    void LateUpdate() override;

private:
    std::uint64_t shownGeneration = 0;
};

} // namespace fern
