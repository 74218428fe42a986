#include "app/startup/UiKit.h"

#include "battle_ui/ButtonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/localization/LocalizedText.h"

namespace fern {

const engine::Color UiKit::kInk{0.29f, 0.17f, 0.07f, 1.f};
const engine::Color UiKit::kCream{1.f, 0.97f, 0.88f, 1.f};
// The top colours are the first stops of the skies' gradients (#6fc3ee and #2b1416).
const UiKit::SkyPicture UiKit::kFernwoodSky{"background/fernwood/sky.svg", {111.f / 255.f, 195.f / 255.f, 238.f / 255.f, 1.f}};
const UiKit::SkyPicture UiKit::kAshfallSky{"background/ashfall/sky.svg", {43.f / 255.f, 20.f / 255.f, 22.f / 255.f, 1.f}};

engine::GameObject& UiKit::Canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
    engine::GameObject& root = scene.CreateGameObject(name);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortOrder = sortOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1920.f, 1080.f};
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    return root;
}

engine::GameObject& UiKit::Pinned(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                  engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    engine::RectTransform::Of(object).PinTo(anchor, offset, size);
    return object;
}

engine::GameObject& UiKit::Covering(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    engine::RectTransform::Of(object).Stretch();
    return object;
}

engine::GameObject& UiKit::Strip(engine::GameObject& parent, const std::string& name, float bottom, float height) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    auto& rect = engine::RectTransform::Of(object);
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 0.f};
    rect.pivot = {0.5f, 0.f};
    rect.anchoredPosition = {0.f, bottom};
    rect.sizeDelta = {0.f, height};
    return object;
}

engine::Image& UiKit::Picture(engine::GameObject& object, const std::string& sprite) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = engine::SpriteRef{sprite};
    image.raycastTarget = false;
    return image;
}

void UiKit::Sky(engine::GameObject& parent, const SkyPicture& sky) {
    engine::GameObject& fill = Covering(parent, "Sky Fill");
    auto& plain = fill.AddComponent<engine::Image>();
    plain.color = sky.top;
    plain.raycastTarget = false;
    engine::GameObject& picture = Strip(parent, "Sky", 0.f, 0.f);
    picture.AddComponent<engine::AspectRatioFitter>().aspectRatio = 16.f / 9.f;
    Picture(picture, sky.sprite);
}

engine::Text& UiKit::Label(engine::GameObject& object, std::string text, float size, engine::Color color) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.fontWeight = engine::FontWeight::Bold;
    label.color = color;
    label.overflow = engine::Text::Overflow::Shrink;
    label.raycastTarget = false;
    return label;
}

engine::Text& UiKit::Words(engine::GameObject& object, const std::string& entry, float size, engine::Color color) {
    engine::Text& label = Label(object, "", size, color);
    LocalizedText::Attach(label, kTable, entry);
    return label;
}

ButtonController& UiKit::Button(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                const std::string& captionEntry, engine::Vector2 anchor, engine::Vector2 offset,
                                engine::Vector2 size, float captionSize) {
    engine::GameObject& object = Pinned(parent, name, anchor, offset, size);
    engine::Image& face = Picture(object, sprite);
    face.raycastTarget = true;
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    // The caption is fixed: the controller's own label would follow its model's text.
    Words(Centred(object, "Caption", {0.f, size.y * 0.05f}, {size.x * 0.8f, size.y * 0.7f}), captionEntry, captionSize,
          kCream);
    auto& controller = object.AddComponent<ButtonController>();
    controller.view.button = &button;
    return controller;
}

} // namespace fern
