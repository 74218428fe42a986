#pragma once
// The settings menu: music and sound switches with their volumes, the language, full screen,
// the keys of the desktop and a controller, and the privacy, terms and contact pages. It is a
// window of the window system, so the battle (from its pause screen) and the world map (from
// its settings button) show it the same way:
//
//     auto& menu = SettingsMenu::Build(windows, model);   // once, when the scene is built
//     windows.PushWindow(menu);                           // the settings button
//
// Every change goes out on the metagame bus (ChangeSettings / ChangeVolumes); the metagame
// controller stores it in the save and sets the mixer, so what the menu shows is always what
// the record says. The language applies at once (LocalizedText labels follow at the next frame).
#include <string>

#include "engine/assets/Asset.h"
#include "engine/ui/windows/WindowController.h"
#include "save/SettingsSaveData.h"

namespace fern::engine {
class Button;
class Dropdown;
class Text;
class Toggle;
class Window;
class WindowsManager;
} // namespace fern::engine

namespace fern {

class LinkOpener;
class LocalLocalizationService;
class RootConfig;

class SettingsMenu : public engine::WindowController {
public:
    /// Volume steps of the - and + buttons.
    static constexpr float kVolumeStep = 0.1f;

    struct View {
        engine::Toggle* musicToggle = nullptr;
        engine::Toggle* soundToggle = nullptr;
        engine::Button* musicQuieter = nullptr;
        engine::Button* musicLouder = nullptr;
        engine::Button* soundQuieter = nullptr;
        engine::Button* soundLouder = nullptr;
        engine::Text* musicVolumeText = nullptr;
        engine::Text* soundVolumeText = nullptr;
        engine::Dropdown* languageDropdown = nullptr;
        engine::Toggle* fullscreenToggle = nullptr;
        engine::GameObject* fullscreenRow = nullptr;
        engine::Text* keysText = nullptr;
        engine::Button* privacyPolicyButton = nullptr;
        engine::Button* termsAndConditionsButton = nullptr;
        engine::Button* contactButton = nullptr;
        engine::Button* closeButton = nullptr;
    };
    struct Model {
        engine::Ref<RootConfig> rootConfig;
        /// The languages offered; none: the list shows only the current one.
        LocalLocalizationService* localizationService = nullptr;
        LinkOpener* linkOpener = nullptr;
        /// The game's window; none (headless): no full-screen switch.
        engine::Window* window = nullptr;
        std::string privacyPolicyUrl = "https://fernmoor.example/privacy";
        std::string termsAndConditionsUrl = "https://fernmoor.example/terms";
        std::string concactUrl = "https://fernmoor.example/contact";
    };

    View view;
    Model model;

    /// Builds the menu as a closed window of `windows`.
    static SettingsMenu& Build(engine::WindowsManager& windows, Model model);
    /// Stores the model and shows the record's settings.
    void UpdateModel(Model newModel);
    /// The record's settings (defaults without a record).
    SettingsSaveData CurrentSettings() const;
    /// The key help shown in the menu, one line per action, in the current language.
    static std::string KeysText();

    void OnOpening() override;

private:
    void Wire();
    void Refresh();
    void StepVolume(bool music, float step);
    void ChooseLanguage(int index);
    bool wired = false;
};

} // namespace fern
