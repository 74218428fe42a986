#pragma once
#include <string>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fern::engine {

class GameObject;

/// A drop-down list: shows the chosen option in its caption; a click opens the list of
/// options over everything else (scrollable when long), a click on an option chooses it and
/// a click anywhere else closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpriteRef image;
        FERN_FIELDS(OptionData, text, image)
    };

    std::vector<OptionData> options;
    /// Shows the chosen option's text (optional).
    Handle<Text> captionText;
    /// Shows the chosen option's image (optional).
    Handle<Image> captionImage;

    // The list's look, in canvas units.
    float itemHeight = 40.0f;
    /// Taller lists scroll.
    float maxListHeight = 240.0f;
    float itemFontSize = 24.0f;
    Color listColor{0.12f, 0.12f, 0.14f, 0.95f};
    Color itemColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color selectedItemColor{1.0f, 1.0f, 1.0f, 0.2f};
    Color itemTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// The sort order of the open list (above every ordinary canvas).
    int listSortOrder = 30000;
    FERN_COMPONENT(Dropdown, Selectable, options, captionText, captionImage, itemHeight, maxListHeight, itemFontSize,
                   listColor, itemColor, selectedItemColor, itemTextColor, listSortOrder)

    /// Tells the index of a newly chosen option.
    Signal<int> onValueChanged;

    /// The chosen option's index (0 without options).
    int value() const { return chosen; }
    /// Chooses an option (clamped to the options), updates the caption and tells
    /// onValueChanged when it changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// Shows the chosen option in the caption.
    void RefreshShownValue();

    /// Opens the list (when there are options and the dropdown is on a canvas).
    void Show();
    /// Closes the list.
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list); }
    /// The open list's root object (a full-screen catcher of clicks), or nullptr.
    GameObject* listObject() const { return list.Get(); }

    void OnPointerClick(PointerEventData& data) override;
    void Start() override;
    void OnDisable() override;

private:
    void Choose(int index, bool notify);

    int chosen = 0;
    Handle<GameObject> list;
};

} // namespace fern::engine
