#include "app/startup/QuitDialog.h"

#include "app/startup/UiKit.h"
#include "battle_ui/ButtonController.h"
#include "common/events/MetagameEventService.h"
#include "common/scenes/LoadingHelper.h"
#include "common/scenes/SceneNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/windows/WindowLayer.h"
#include "engine/ui/windows/WindowsManager.h"

namespace fern {

QuitDialog& QuitDialog::AttachTo(engine::WindowsManager& manager) {
    QuitDialog& dialog = engine::WindowLayer::AddWindow<QuitDialog>(manager, "Quit Dialog");
    engine::GameObject& content = dialog.content();
    engine::GameObject& panel = UiKit::Centred(content, "Panel", {0.f, 0.f}, {900.f, 640.f});
    UiKit::Picture(panel, "ui/result/window.svg").raycastTarget = true;
    engine::GameObject& ribbon = UiKit::Centred(panel, "Title", {0.f, 310.f}, {760.f, 170.f});
    UiKit::Picture(ribbon, "ui/result/ribbon.svg");
    UiKit::Words(UiKit::Centred(ribbon, "Title Text", {0.f, 20.f}, {560.f, 90.f}), "quit.title", 64.f,
                 UiKit::kCream);
    UiKit::Words(UiKit::Centred(panel, "Question", {0.f, 150.f}, {760.f, 80.f}), "quit.saved", 44.f,
                 UiKit::kInk);
    dialog.keepPlayingButton = &UiKit::Button(panel, "Keep Playing Button", "ui/result/button_green.svg",
                                              "quit.keep-playing", {0.5f, 0.5f}, {0.f, 10.f}, {520.f, 150.f}, 56.f);
    dialog.titleScreenButton = &UiKit::Button(panel, "Title Screen Button", "ui/start/button_small.svg",
                                              "quit.title-screen", {0.5f, 0.5f}, {-200.f, -180.f}, {360.f, 120.f}, 42.f);
    dialog.quitGameButton = &UiKit::Button(panel, "Quit Game Button", "ui/start/button_small.svg", "quit.quit",
                                           {0.5f, 0.5f}, {200.f, -180.f}, {360.f, 120.f}, 42.f);
    manager.onBackWithoutWindow.Add([&manager, &dialog] { manager.ShowWindow(dialog, true); }, &dialog);
    return dialog;
}

void QuitDialog::OnOpening() {
    WindowController::OnOpening();
    if (keepPlayingButton) keepPlayingButton->Init([this] { KeepPlaying(); });
    if (titleScreenButton) titleScreenButton->Init([this] { BackToTitleScreen(); });
    if (quitGameButton) quitGameButton->Init([this] { QuitGame(); });
}

void QuitDialog::KeepPlaying() {
    if (IsOpen()) Close(true);
}

void QuitDialog::BackToTitleScreen() {
    if (!IsOpen()) return;
    Close(false);
    LoadingHelper::LoadingProcess(&gameObject().scene(), SceneNames::Start);
}

void QuitDialog::QuitGame() {
    if (!IsOpen()) return;
    // The save is written at the end of the frame that changed it; one still waiting goes now.
    if (MetagameEventService::wasSaveDataUpdated) MetagameEventService::DispatchOncePerFrameEvents();
    engine::Log::Info("The player quit the game from the world map");
    if (quitGame)
        quitGame();
    else if (engine::Engine* engine = engine::Engine::Current())
        engine->Quit();
}

} // namespace fern
