#include "worldmap/WorldMapUi.h"

#include "battle_ui/ButtonController.h"
#include "services/localization/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/windows/WindowController.h"

namespace fern::worldmap_ui {

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vector2 offset,
                         engine::Vector2 size, engine::Vector2 anchor) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    engine::RectTransform::Of(object).PinTo(anchor, offset, size);
    return object;
}

engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    engine::RectTransform::Of(object).Stretch();
    return object;
}

engine::Image& Picture(engine::GameObject& object, const std::string& sprite, bool blocksPointer) {
    auto& image = object.AddComponent<engine::Image>();
    if (!sprite.empty()) image.sprite = engine::SpriteRef{sprite};
    image.raycastTarget = blocksPointer;
    return image;
}

engine::Text& Label(engine::GameObject& object, std::string text, float size, engine::Color color,
                    engine::TextAlign align) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.fontWeight = engine::FontWeight::Bold;
    label.color = color;
    label.alignment = align;
    label.overflow = engine::Text::Overflow::Shrink;
    label.raycastTarget = false;
    return label;
}

engine::Text& LocalizedLabel(engine::GameObject& object, const char* key, float size, engine::Color color,
                             engine::TextAlign align) {
    engine::Text& label = Label(object, "", size, color, align);
    LocalizedText::Attach(label, "worldmap", key);
    return label;
}

ButtonController& LocalizeCaption(ButtonController& button, const char* key) {
    if (!button.view.label) return button;
    // An empty model text leaves the caption to its LocalizedText.
    button.model.labelText.clear();
    LocalizedText::Attach(*button.view.label, "worldmap", key);
    return button;
}

ButtonController& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                             const std::string& caption, engine::Vector2 offset, engine::Vector2 size,
                             float captionSize) {
    engine::GameObject& object = Node(parent, name, offset, size);
    engine::Image& face = Picture(object, sprite, true);
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    auto& controller = object.AddComponent<ButtonController>();
    controller.view.button = &button;
    if (!caption.empty()) {
        engine::GameObject& captionObject = Node(object, "Caption", {0.f, 4.f}, {size.x - 30.f, size.y - 24.f});
        controller.view.label = &Label(captionObject, caption, captionSize);
        controller.model.labelText = caption;
    }
    return controller;
}

engine::GameObject& WindowFrame(engine::WindowController& window, engine::Vector2 size, const std::string& title,
                                engine::Text** titleText) {
    engine::GameObject& frame = Node(window.content(), "Frame", {0.f, -20.f}, size);
    Picture(frame, "ui/result/window.svg", true);
    engine::GameObject& ribbon = Node(frame, "Title", {0.f, size.y * 0.5f}, {760.f, 170.f});
    Picture(ribbon, "ui/result/ribbon.svg");
    engine::Text& label = Label(Node(ribbon, "Title Text", {0.f, 20.f}, {520.f, 90.f}), title, 64.f);
    if (titleText) *titleText = &label;
    return frame;
}

ButtonController& CloseButton(engine::GameObject& frame, engine::Vector2 frameSize) {
    return MakeButton(frame, "Close Button", "worldmap/button_close.svg", "",
                      {frameSize.x * 0.5f - 40.f, frameSize.y * 0.5f - 40.f}, {110.f, 110.f});
}

} // namespace fern::worldmap_ui
