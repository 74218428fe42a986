#include "engine/ui/windows/WindowLayer.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/windows/CanvasGroupFader.h"

namespace fern::engine {

namespace {

constexpr const char* kContentName = "Content";
const Color kShade{0.03f, 0.03f, 0.08f, 0.62f};

GameObject& StretchedChild(GameObject& parent, const std::string& name) {
    GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    RectTransform::Of(object).Stretch();
    return object;
}

/// Plays `path` in real time, so windows animate while the game is paused. Without the asset
/// the part simply has no animator and shows and hides at once.
void AddAnimator(GameObject& object, const char* path) {
    auto controller = AnimatorControllerLibrary::Shared().Load(path);
    if (!controller) return;
    auto& animator = object.AddComponent<Animator>();
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.SetController(std::move(controller));
}

} // namespace

GameObject& WindowLayer::CreateRoot(Scene& scene, const std::string& name, int sortOrder, Vector2 reference) {
    GameObject& root = scene.CreateGameObject(name);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.referenceResolution = reference;
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    return root;
}

void WindowLayer::Furnish(WindowsManager& manager, int sortOrder) {
    GameObject& root = manager.gameObject();

    // The shade catches every tap that misses the window, so nothing under a window is pressed.
    GameObject& backdrop = StretchedChild(root, "Dark Background");
    auto& shade = backdrop.AddComponent<Image>();
    shade.color = kShade;
    auto& group = backdrop.AddComponent<CanvasGroup>();
    group.alpha = 0.f;
    group.blocksRaycasts = false;
    backdrop.AddComponent<CanvasGroupFader>();
    AddAnimator(backdrop, kBackdropAnimator);
    manager.darkBackground = Handle<Animator>(backdrop.GetComponent<Animator>());

    // Its own canvas one above the layer: on top of every window, whatever order they were added.
    GameObject& blocker = StretchedChild(root, "Input Blocker");
    auto& blockerCanvas = blocker.AddComponent<Canvas>();
    blockerCanvas.overrideSorting = true;
    blockerCanvas.sortOrder = sortOrder + 1;
    auto& glass = blocker.AddComponent<Image>();
    glass.color = {0.f, 0.f, 0.f, 0.f};
    blocker.SetActive(false);
    manager.inputBlocker = Handle<GameObject>(blocker);
}

GameObject& WindowLayer::CreateWindowObject(WindowsManager& manager, const std::string& name) {
    GameObject& object = StretchedChild(manager.gameObject(), name);
    object.SetActive(false);  // closed: nothing of it wakes before it first opens
    GameObject& content = StretchedChild(object, kContentName);
    content.AddComponent<CanvasGroup>();
    content.AddComponent<CanvasGroupFader>();
    AddAnimator(object, kWindowAnimator);
    return object;
}

void WindowLayer::FinishWindow(WindowController& window) {
    if (Transform* content = window.gameObject().transform().Find(kContentName))
        window.SetContent(content->gameObject());
}

} // namespace fern::engine
