#include "app/startup/LoadingScreen.h"

#include <algorithm>

#include "app/ContentScene.h"
#include "app/startup/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace fern {

LoadingScreen& LoadingScreen::Build(engine::Scene& scene) {
    engine::GameObject& root = UiKit::Canvas(scene, "Loading Screen", kSortOrder);
    engine::GameObject& cover = UiKit::Covering(root, "Cover");
    auto& backdrop = cover.AddComponent<engine::Image>();  // swallows taps while shown
    backdrop.color = {0.11f, 0.2f, 0.1f, 1.f};
    auto& group = cover.AddComponent<engine::CanvasGroup>();
    UiKit::Picture(UiKit::Centred(cover, "Egg", {0.f, 40.f}, {150.f, 180.f}), "units/buildings/egg/body.svg");
    engine::GameObject& ring = UiKit::Centred(cover, "Spinner", {0.f, 40.f}, {300.f, 300.f});
    UiKit::Picture(ring, "ui/start/loading_ring.svg");
    UiKit::Words(UiKit::Centred(cover, "Loading Text", {0.f, -190.f}, {800.f, 90.f}), "loading", 64.f, UiKit::kCream);

    LoadingScreen& loading = root.AddComponent<LoadingScreen>();
    loading.view.group = &group;
    loading.view.spinner = &engine::RectTransform::Of(ring);
    loading.Apply();
    return loading;
}

LoadingScreen* LoadingScreen::Current() { return engine::SceneManager::Instance().FindObjectOfType<LoadingScreen>(); }

bool LoadingScreen::IsShown() const {
    if (alpha > 0.f) return true;
    const engine::Scene* scene = ContentScene();
    return !scene || scene != lastScene || scene->name() != lastSceneName;
}

bool LoadingScreen::Refresh() {
    const engine::Scene* scene = ContentScene();
    const bool isNewScene = scene && (scene != lastScene || scene->name() != lastSceneName);
    if (scene && !isNewScene) return false;
    alpha = 1.f;
    lastScene = scene;
    lastSceneName = scene ? scene->name() : std::string();
    return true;
}

void LoadingScreen::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (!Refresh() && alpha > 0.f) alpha = std::max(0.f, alpha - dt / kFadeSeconds);
    if (alpha > 0.f) spin += dt * 360.f;
    Apply();
}

void LoadingScreen::Apply() {
    if (view.group) {
        view.group->alpha = alpha;
        view.group->blocksRaycasts = alpha > 0.f;
        view.group->gameObject().SetActive(alpha > 0.f);
    }
    if (view.spinner) view.spinner->gameObject().transform().SetLocalRotation(-spin);
}

} // namespace fern
