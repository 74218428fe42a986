#pragma once
// Builds a scene's window layer: a canvas holding the windows manager, the dark backdrop,
// the windows and the input blocker. How to make a window is described in WindowController.h.
//
//   auto& windows = WindowLayer::Create<WindowsManager>(scene, "Windows", 40);
//   auto& settings = WindowLayer::AddWindow<SettingsWindow>(windows, "Settings Window");
//   Build the window's widgets under settings.content().
//
// Object tree (names are stable; tests and the bots find widgets by them):
//   <name>                Canvas (sortOrder), CanvasScaler 1920x1080 Expand, the manager
//     Dark Background     full-screen shade, Animator ui/dark-background.json ("IsShown")
//     <window name>       one per AddWindow: stretched, inactive while closed; Animator
//       Content           ui/window.json ("Open"); the window's widgets go here
//     Input Blocker       its own canvas above the layer, active while a window animates
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/core/Scene.h"
#include "engine/ui/windows/WindowController.h"
#include "engine/ui/windows/WindowsManager.h"

namespace fern::engine {

class WindowLayer {
public:
    /// The default layout size windows are authored for; CanvasScaler Expand fits it into any
    /// screen.
    static constexpr float kReferenceWidth = 1920.f;
    static constexpr float kReferenceHeight = 1080.f;
    /// The animators every window and the backdrop play (assets/animators/...).
    static constexpr const char* kWindowAnimator = "ui/window.json";
    static constexpr const char* kBackdropAnimator = "ui/dark-background.json";

    /// A new window layer with a manager of type M (WindowsManager or a subclass). Windows are
    /// laid out in `reference` units, fitted whole into any screen shape.
    template <class M>
    static M& Create(Scene& scene, const std::string& name, int sortOrder,
                     Vector2 reference = {kReferenceWidth, kReferenceHeight}) {
        GameObject& root = CreateRoot(scene, name, sortOrder, reference);
        M& manager = root.AddComponent<M>();
        Furnish(manager, sortOrder);
        return manager;
    }

    /// A new closed window of type W under the layer (created inactive; W's Awake runs when it
    /// first opens). Its widgets go under the returned window's content().
    template <class W>
    static W& AddWindow(WindowsManager& manager, const std::string& name) {
        GameObject& object = CreateWindowObject(manager, name);
        W& window = object.AddComponent<W>();
        FinishWindow(window);
        return window;
    }

private:
    static GameObject& CreateRoot(Scene& scene, const std::string& name, int sortOrder, Vector2 reference);
    static void Furnish(WindowsManager& manager, int sortOrder);
    static GameObject& CreateWindowObject(WindowsManager& manager, const std::string& name);
    static void FinishWindow(WindowController& window);
};

} // namespace fern::engine
