/*
 * Keeps a chosen index in step with a caption and builds the open list out of ordinary UI objects.
 * Show creates a full-screen catcher with its own canvas, a masked scrolling panel and one button
 * per option; the buttons call back through a handle to the dropdown. Hide discards the whole
 * tree, so each opening reflects the options of that moment. Both ways of setting the value go
 * through Choose, which updates the caption before it notifies.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(Dropdown)

void Dropdown::SetValue(int index) { Choose(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Choose(index, false); }

void Dropdown::Choose(int index, bool notify) {
    // The empty case is split off because std::clamp needs a lower bound no greater than the
    // upper, and the last index would be -1.
    int clamped = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    bool changed = clamped != chosen;
    chosen = clamped;
    RefreshShownValue();
    // Invoked last, so callbacks already find the new value and caption in place.
    if (changed && notify) onValueChanged.Invoke(chosen);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    chosen = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // options is public and can shrink without chosen being adjusted, so the index is checked here
    // and an empty caption is shown when it is past the end.
    const OptionData* option = chosen < static_cast<int>(options.size()) ? &options[chosen] : nullptr;
    if (Text* caption = captionText.Get()) caption->text = option ? option->text : std::string();
    if (Image* image = captionImage.Get()) {
        image->sprite = option ? option->image : SpriteRef{};
        image->SetEnabled(option && !option->image.IsEmpty());
    }
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    // Refusing while expanded keeps a single list per dropdown, the one that the handle tracks.
    if (isExpanded() || options.empty() || !IsActiveAndEnabled()) return;
    RectTransform& own = RectTransform::Of(gameObject());
    Canvas* canvas = own.canvas();
    if (!canvas) {
        Log::Warning("Dropdown '" + name() + "' is not on a canvas; its list cannot open");
        return;
    }
    Canvas& root = canvas->rootCanvas();
    UiRect bounds = own.CanvasBounds();
    Vector2 canvasSize = root.size();
    // The callbacks below hold this handle instead of a pointer, as the dropdown may be gone by
    // the time one runs.
    Handle<Dropdown> self(this);

    // A layer of its own over everything, covering the screen: a click that misses the list
    // closes it.
    GameObject& catcher = gameObject().scene().CreateGameObject("Dropdown List", &root.transform());
    list = catcher;
    auto& layer = catcher.AddComponent<Canvas>();
    layer.overrideSorting = true;
    layer.sortOrder = listSortOrder;
    RectTransform::Of(catcher).Stretch();
    // The event system passes over objects without a graphic, so this fully transparent image is
    // there to receive the clicks that miss the list.
    auto& blocker = catcher.AddComponent<Image>();
    blocker.color = {0.0f, 0.0f, 0.0f, 0.0f};
    auto& close = catcher.AddComponent<Button>();
    close.transition = Selectable::Transition::None;
    close.onClick.Add([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    // The panel below the dropdown, or above it when the screen ends first.
    float contentHeight = itemHeight * static_cast<float>(options.size());
    // Ten options of height 40 need 400 but get a panel of 240 with the default limit; three get
    // 120. The inner max keeps room for at least one item.
    float panelHeight = std::min(contentHeight, std::max(itemHeight, maxListHeight));
    float top = bounds.y;
    // With the dropdown from y 100 to 140 and a panel of 240, opening downwards would end at -140,
    // so on a canvas 720 high the top moves to 380 and the panel covers 140 to 380. If neither
    // side has room it stays below.
    if (top - panelHeight < 0.0f && bounds.yMax() + panelHeight <= canvasSize.y) top = bounds.yMax() + panelHeight;
    GameObject& panel = gameObject().scene().CreateGameObject("Panel", &catcher.transform());
    RectTransform& panelRect = RectTransform::Of(panel);
    // Anchored to the bottom-left corner of a catcher that fills the canvas, so canvas coordinates
    // serve directly as the position; the pivot makes that position the panel's top-left corner.
    panelRect.anchorMin = panelRect.anchorMax = {0.0f, 0.0f};
    panelRect.pivot = {0.0f, 1.0f};
    panelRect.anchoredPosition = {bounds.x, top};
    panelRect.sizeDelta = {bounds.w, panelHeight};
    panel.AddComponent<Image>().color = listColor;
    panel.AddComponent<RectMask2D>();
    auto& scroll = panel.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;

    GameObject& content = gameObject().scene().CreateGameObject("Content", &panel.transform());
    RectTransform& contentRect = RectTransform::Of(content);
    contentRect.anchorMin = {0.0f, 1.0f};
    contentRect.anchorMax = {1.0f, 1.0f};
    contentRect.pivot = {0.5f, 1.0f};
    contentRect.anchoredPosition = {0.0f, 0.0f};
    contentRect.sizeDelta = {0.0f, contentHeight};
    scroll.content = contentRect;

    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        GameObject& item = gameObject().scene().CreateGameObject("Item " + std::to_string(i), &content.transform());
        RectTransform& itemRect = RectTransform::Of(item);
        itemRect.anchorMin = {0.0f, 1.0f};
        itemRect.anchorMax = {1.0f, 1.0f};
        itemRect.pivot = {0.5f, 1.0f};
        // y points up, so rows go down from the top edge: item 2 of height 40 sits at -80.
        itemRect.anchoredPosition = {0.0f, -itemHeight * static_cast<float>(i)};
        itemRect.sizeDelta = {0.0f, itemHeight};
        item.AddComponent<Image>().color = i == chosen ? selectedItemColor : itemColor;
        auto& button = item.AddComponent<Button>();
        button.onClick.Add([self, i] {
            if (Dropdown* d = self.Get()) {
                // The list closes before the value is set, so a callback of onValueChanged finds
                // the dropdown collapsed.
                d->Hide();
                d->SetValue(i);
            }
        });
        GameObject& label = gameObject().scene().CreateGameObject("Label", &item.transform());
        RectTransform::Of(label).Stretch(8.0f);
        auto& text = label.AddComponent<Text>();
        text.text = options[i].text;
        text.fontSize = itemFontSize;
        text.color = itemTextColor;
        text.alignment = TextAlign::Left;
        text.overflow = Text::Overflow::Truncate;
        // Lets the pointer reach the item's image behind the label.
        text.raycastTarget = false;
    }
    // Scrolled so that the chosen option shows.
    if (contentHeight > panelHeight) {
        // Centres the chosen row where possible: for option 5 of ten, height 40 in a panel of 240,
        // 200 - 100 gives an offset of 100. The clamp to 0..160 keeps the first and last rows from
        // leaving a gap.
        float wanted = itemHeight * static_cast<float>(chosen) - (panelHeight - itemHeight) * 0.5f;
        contentRect.anchoredPosition.y = std::clamp(wanted, 0.0f, contentHeight - panelHeight);
    }
}

void Dropdown::Hide() {
    if (GameObject* l = list.Get()) {
        // Destruction is deferred, so deactivating first takes the list out of drawing and pointer
        // hits at once.
        l->SetActive(false);
        Object::Destroy(*l);
    }
    list.Reset();
}

void Dropdown::OnDisable() {
    // The list hangs below the root canvas, not below this object, so disabling the dropdown would
    // otherwise leave it open.
    Hide();
    Selectable::OnDisable();
}

} // namespace fern::engine
