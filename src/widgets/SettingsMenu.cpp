#include "widgets/SettingsMenu.h"

#include <cmath>

#include "config/LocalizedString.h"
#include "config/RootConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/windows/WindowLayer.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/links/LinkOpener.h"
#include "services/localization/LocalLocalizationService.h"
#include "services/localization/LocalizedText.h"

namespace fern {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr Color kInk{0.33f, 0.17f, 0.06f, 1.f};
constexpr Color kCream{1.f, 0.97f, 0.88f, 1.f};
constexpr Vector2 kTop{0.5f, 1.f};
constexpr Vector2 kTopLeft{0.f, 1.f};
constexpr Vector2 kCenter{0.5f, 0.5f};

engine::SpriteRef Art(const char* file) { return {std::string("ui/hud/") + file}; }

GameObject& Node(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    RectTransform::Of(object).PinTo(anchor, offset, size);
    return object;
}

engine::Image& Picture(GameObject& object, const engine::SpriteRef& sprite, bool hitByPointer = false) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = hitByPointer;
    return image;
}

// Cream on the dark panel, ink on the light buttons.
engine::Text& Label(GameObject& object, float size, engine::TextAlign align = engine::TextAlign::Left, Color color = kCream) {
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = size;
    text.fontWeight = engine::FontWeight::Bold;
    text.alignment = align;
    text.color = color;
    // German runs longer than English: a long text gets smaller rather than spill out.
    text.overflow = engine::Text::Overflow::Shrink;
    text.raycastTarget = false;
    return text;
}

engine::Text& KeyLabel(GameObject& object, float size, const char* key, engine::TextAlign align = engine::TextAlign::Left,
                       Color color = kCream) {
    engine::Text& text = Label(object, size, align, color);
    LocalizedText::Attach(text, "settings", key);
    return text;
}

engine::Button& MakeButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject& object = Node(parent, name, anchor, offset, size);
    engine::Image& face = Picture(object, Art("menu_button.svg"), true);
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    return button;
}

engine::Button& TextButton(GameObject& parent, const std::string& name, const char* key, Vector2 anchor, Vector2 offset,
                           Vector2 size) {
    engine::Button& button = MakeButton(parent, name, anchor, offset, size);
    KeyLabel(Node(button.gameObject(), "Label", kCenter, {0, 3}, {size.x - 30, size.y - 16}), 34, key, engine::TextAlign::Center,
             kInk);
    return button;
}

engine::Button& SymbolButton(GameObject& parent, const std::string& name, const char* symbol, Vector2 offset) {
    engine::Button& button = MakeButton(parent, name, kTopLeft, offset, {80, 72});
    Label(Node(button.gameObject(), "Label", kCenter, {0, 3}, {70, 64}), 44, engine::TextAlign::Center, kInk).text = symbol;
    return button;
}

engine::Toggle& MakeToggle(GameObject& row, Vector2 offset) {
    GameObject& object = Node(row, "Switch", kTopLeft, offset, {120, 64});
    engine::Image& box = Picture(object, Art("toggle_off.svg"), true);
    GameObject& on = Node(object, "On", kCenter, {0, 0}, {120, 64});
    engine::Image& check = Picture(on, Art("toggle_on.svg"));
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    return toggle;
}

GameObject& Row(GameObject& panel, const std::string& name, float y, const char* labelKey) {
    GameObject& row = Node(panel, name, kTop, {0, y}, {820, 80});
    KeyLabel(Node(row, "Label", kTopLeft, {0, -4}, {330, 72}), 38, labelKey);
    return row;
}

} // namespace

SettingsMenu& SettingsMenu::Build(engine::WindowsManager& windows, Model model) {
    SettingsMenu& menu = engine::WindowLayer::AddWindow<SettingsMenu>(windows, "Settings Menu");
    GameObject& content = menu.content();
    GameObject& panel = Node(content, "Panel", kCenter, {0, 0}, {900, 1000});
    Picture(panel, Art("pause_panel.svg"), true);
    KeyLabel(Node(panel, "Title", kTop, {0, -34}, {640, 84}), 60, "title", engine::TextAlign::Center);
    menu.view.closeButton = &SymbolButton(panel, "Close Button", "×", {800, -30});

    GameObject& music = Row(panel, "Music", -190, "music");
    menu.view.musicToggle = &MakeToggle(music, {340, -8});
    menu.view.musicQuieter = &SymbolButton(music, "Quieter", "−", {500, -4});
    menu.view.musicVolumeText = &Label(Node(music, "Volume", kTopLeft, {590, -4}, {130, 72}), 36, engine::TextAlign::Center);
    menu.view.musicLouder = &SymbolButton(music, "Louder", "+", {730, -4});

    GameObject& sound = Row(panel, "Sound", -290, "sound");
    menu.view.soundToggle = &MakeToggle(sound, {340, -8});
    menu.view.soundQuieter = &SymbolButton(sound, "Quieter", "−", {500, -4});
    menu.view.soundVolumeText = &Label(Node(sound, "Volume", kTopLeft, {590, -4}, {130, 72}), 36, engine::TextAlign::Center);
    menu.view.soundLouder = &SymbolButton(sound, "Louder", "+", {730, -4});

    GameObject& language = Row(panel, "Language", -390, "language");
    GameObject& languageFace = Node(language, "Language Dropdown", kTopLeft, {340, -4}, {470, 72});
    engine::Image& languageImage = Picture(languageFace, Art("menu_button.svg"), true);
    auto& dropdown = languageFace.AddComponent<engine::Dropdown>();
    dropdown.targetGraphic = &languageImage;
    dropdown.captionText = &Label(Node(languageFace, "Caption", kCenter, {0, 3}, {440, 60}), 34, engine::TextAlign::Center, kInk);
    dropdown.itemHeight = 64.f;
    dropdown.itemFontSize = 32.f;
    menu.view.languageDropdown = &dropdown;

    GameObject& fullscreen = Row(panel, "Full Screen", -490, "fullscreen");
    menu.view.fullscreenToggle = &MakeToggle(fullscreen, {340, -8});
    menu.view.fullscreenRow = &fullscreen;

    GameObject& keys = Node(panel, "Keys", kTop, {0, -580}, {820, 290});
    KeyLabel(Node(keys, "Heading", kTopLeft, {0, 0}, {820, 50}), 36, "keys");
    menu.view.keysText = &Label(Node(keys, "Lines", kTopLeft, {0, -50}, {820, 240}), 26);
    menu.view.keysText->verticalAlignment = engine::TextVAlign::Top;

    menu.view.privacyPolicyButton = &TextButton(panel, "Privacy Policy Button", "privacy", kTop, {-280, -890}, {270, 84});
    menu.view.termsAndConditionsButton = &TextButton(panel, "Terms Button", "terms", kTop, {0, -890}, {270, 84});
    menu.view.contactButton = &TextButton(panel, "Contact Button", "contact", kTop, {280, -890}, {270, 84});

    menu.UpdateModel(std::move(model));
    return menu;
}

std::string SettingsMenu::KeysText() {
    std::string text;
    for (const char* key : {"key.dinos", "key.shots", "key.spells", "key.hero", "key.press", "key.back", "key.fullscreen", "key.controller"}) {
        if (!text.empty()) text.push_back('\n');
        text.append(LocalizedStringLookup::Text({"settings", key}));
    }
    return text;
}

void SettingsMenu::UpdateModel(Model newModel) {
    model = std::move(newModel);
    Wire();
    Refresh();
}

void SettingsMenu::OnOpening() {
    WindowController::OnOpening();
    Refresh();
}

void SettingsMenu::Wire() {
    if (wired) return;
    wired = true;
    if (view.closeButton) AddCloseButton(*view.closeButton);
    if (view.musicToggle)
        view.musicToggle->onValueChanged.Add([](bool on) { MetagameEvents::ChangeSettings(on, std::nullopt, std::nullopt); }, this);
    if (view.soundToggle)
        view.soundToggle->onValueChanged.Add([](bool on) { MetagameEvents::ChangeSettings(std::nullopt, on, std::nullopt); }, this);
    if (view.musicQuieter) view.musicQuieter->onClick.Add([this] { StepVolume(true, -kVolumeStep); }, this);
    if (view.musicLouder) view.musicLouder->onClick.Add([this] { StepVolume(true, kVolumeStep); }, this);
    if (view.soundQuieter) view.soundQuieter->onClick.Add([this] { StepVolume(false, -kVolumeStep); }, this);
    if (view.soundLouder) view.soundLouder->onClick.Add([this] { StepVolume(false, kVolumeStep); }, this);
    if (view.languageDropdown) view.languageDropdown->onValueChanged.Add([this](int index) { ChooseLanguage(index); }, this);
    if (view.fullscreenToggle)
        view.fullscreenToggle->onValueChanged.Add(
            [this](bool on) {
                if (model.window) model.window->SetFullscreen(on);
            },
            this);
    auto page = [this](engine::Button* button, std::string Model::*url) {
        if (button)
            button->onClick.Add(
                [this, url] {
                    if (model.linkOpener) model.linkOpener->Open(model.*url);
                },
                this);
    };
    page(view.privacyPolicyButton, &Model::privacyPolicyUrl);
    page(view.termsAndConditionsButton, &Model::termsAndConditionsUrl);
    page(view.contactButton, &Model::concactUrl);
}

SettingsSaveData SettingsMenu::CurrentSettings() const {
    const PlayerSaveData* save = model.rootConfig ? model.rootConfig->playerSaveData.get() : nullptr;
    return save ? save->settings : SettingsSaveData{};
}

void SettingsMenu::Refresh() {
    const SettingsSaveData settings = CurrentSettings();
    auto percent = [](float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.f))) + "%"; };
    if (view.musicToggle) view.musicToggle->SetIsOnWithoutNotify(settings.music);
    if (view.soundToggle) view.soundToggle->SetIsOnWithoutNotify(settings.soundFx);
    if (view.musicVolumeText) view.musicVolumeText->SetText(percent(settings.musicVolume));
    if (view.soundVolumeText) view.soundVolumeText->SetText(percent(settings.soundVolume));
    if (view.languageDropdown) {
        view.languageDropdown->ClearOptions();
        if (model.localizationService) {
            view.languageDropdown->AddOptions(model.localizationService->GetAvailableLocaleNames());
            view.languageDropdown->SetValueWithoutNotify(model.localizationService->GetSelectedLocaIdx());
        }
        view.languageDropdown->RefreshShownValue();
    }
    if (view.fullscreenRow) view.fullscreenRow->SetActive(model.window != nullptr);
    if (view.fullscreenToggle && model.window) view.fullscreenToggle->SetIsOnWithoutNotify(model.window->isFullscreen());
    if (view.keysText) view.keysText->SetText(KeysText());
}

void SettingsMenu::StepVolume(bool music, float step) {
    const PlayerSaveData* save = model.rootConfig ? model.rootConfig->playerSaveData.get() : nullptr;
    if (!save) return;
    const float current = music ? save->settings.musicVolume : save->settings.soundVolume;
    // Whole steps, so ten presses always reach 0 or 100 %.
    const float next = std::clamp(std::round((current + step) * 10.f) / 10.f, 0.f, 1.f);
    if (music)
        MetagameEvents::ChangeVolumes(next, std::nullopt);
    else
        MetagameEvents::ChangeVolumes(std::nullopt, next);
    Refresh();
}

void SettingsMenu::ChooseLanguage(int index) {
    if (!model.localizationService || !model.localizationService->ChangeSelectedLocaleByIndex(index)) return;
    const std::string code = model.localizationService->GetSelectedLocaCode();
    engine::Log::Info("Loca code changed to " + code);
    MetagameEvents::ChangeSettings(std::nullopt, std::nullopt, code);
    Refresh();
}

} // namespace fern
