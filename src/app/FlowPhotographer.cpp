#include "app/FlowPhotographer.h"

#include <cstdio>
#include <system_error>

#include "app/ContentScene.h"
#include "app/startup/LoadingScreen.h"
#include "battle_ui/DebugPauseScreen.h"
#include "battle_ui/HeroDialogController.h"
#include "battle_ui/TutorialController.h"
#include "battle_ui/result/ResultScreenLogic.h"
#include "common/scenes/SceneNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/windows/WindowController.h"
#include "worldmap/shop/ShopDetailsDialog.h"
#include "worldmap/shop/ShopWindow.h"
#include "worldmap/tutorial/MetagameTutorialController.h"
#include "worldmap/tutorial/TutorialSpeechPanel.h"
#include "worldmap/upgrade/UpgradeDetailsDialog.h"
#include "worldmap/upgrade/UpgradeWindow.h"

namespace fern {

namespace {

std::string SceneLabel(const std::string& name) {
    if (name == SceneNames::Start) return "start";
    if (name == SceneNames::Intro) return "intro";
    if (name == SceneNames::WorldMap) return "map";
    if (name == SceneNames::Ingame) return "battle";
    return name;
}

const char* TabLabel(UpgradeWindow::Tab tab) {
    switch (tab) {
    case UpgradeWindow::Tab::Hero: return "hero";
    case UpgradeWindow::Tab::Dinos: return "dinos";
    case UpgradeWindow::Tab::Shots: return "shots";
    }
    return "other";
}

/// File names keep to letters, digits and dashes.
std::string Slug(const std::string& text) {
    std::string slug;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            slug += c;
        else if (c >= 'A' && c <= 'Z')
            slug += static_cast<char>(c - 'A' + 'a');
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug.empty() ? "unnamed" : slug;
}

} // namespace

FlowPhotographer::FlowPhotographer(engine::RenderSystem& render, std::filesystem::path folderPath)
    : render(render), folder(std::move(folderPath)) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        folderFailed = true;
        engine::Log::Error("The screenshots folder " + folder.string() + " could not be made: " + error.message());
    }
}

std::vector<std::string> FlowPhotographer::ShowingNow() {
    std::vector<std::string> showing;
    const engine::Scene* scene = ContentScene();
    if (scene) {
        showing.push_back(SceneLabel(scene->name()));
        engine::Scene& content = const_cast<engine::Scene&>(*scene);
        if (auto* pause = content.FindObjectOfType<DebugPauseScreen>(); pause && pause->IsShown()) showing.push_back("pause");
        if (auto* result = content.FindObjectOfType<ResultScreenLogic>(); result && result->isShown())
            showing.push_back("result");
        // The tutorials' first speech bubble on each: the battle's and the map's.
        if (auto* tutorial = content.FindObjectOfType<TutorialController>();
            tutorial && tutorial->view.heroDialog && tutorial->view.heroDialog->IsOpen())
            showing.push_back("battle-tutorial");
        // On the map, a topic's speech panel with what the step points at, and a step pointing
        // into the upgrade window.
        if (auto* topic = content.FindObjectOfType<MetagameTutorialController>()) {
            const auto* step = dynamic_cast<const MetagameTutorialHighlightStepConfig*>(topic->CurrentStep());
            if (step && step->highlight != MetagameTutorialHighlight::None && topic->view.speechPanel &&
                topic->view.speechPanel->IsOpen()) {
                showing.push_back("map-tutorial");
                if (step->highlight == MetagameTutorialHighlight::DeckSelectionBoosters)
                    showing.push_back("deck-selection-tutorial");
            }
            if (topic->PressTarget()) showing.push_back("upgrade-tutorial");
        }
        std::vector<engine::WindowController*> windows;
        content.FindObjectsOfType(windows);
        for (engine::WindowController* window : windows) {
            if (!window->IsOpen() || window->IsAnimating()) continue;
            const std::string name = "window-" + window->gameObject().name;
            // The upgrade window once per tab, the details dialogs over their windows.
            if (auto* upgrade = dynamic_cast<UpgradeWindow*>(window)) {
                showing.push_back(name + "-" + TabLabel(upgrade->model.selectedTab) + "-tab");
                if (upgrade->view.detailsDialog && upgrade->view.detailsDialog->IsShown()) showing.push_back(name + "-details");
                continue;
            }
            showing.push_back(name);
            if (auto* shop = dynamic_cast<ShopWindow*>(window); shop && shop->view.detailsDialog && shop->view.detailsDialog->IsShown())
                showing.push_back(name + "-details");
        }
    }
    if (LoadingScreen* loading = LoadingScreen::Current(); loading && loading->IsCovering()) showing.push_back("loading");
    return showing;
}

bool FlowPhotographer::Succeeded() const { return !folderFailed && !anyFailed; }

void FlowPhotographer::Render() {
    if (folderFailed) return;
    if (!pending.empty() && !render.isScreenshotPending()) {
        if (!render.lastScreenshotSucceeded()) anyFailed = true;
        pending.clear();
    }
    const int frame = engine::Time::frameCount();
    const std::vector<std::string> showing = ShowingNow();
    // Forget what went before it settled, so that it settles afresh next time it shows.
    for (auto it = firstSeen.begin(); it != firstSeen.end();) {
        bool stillShowing = false;
        for (const std::string& name : showing) stillShowing = stillShowing || name == it->first;
        it = stillShowing ? std::next(it) : firstSeen.erase(it);
    }
    const bool isLoading = LoadingScreen::Current() && LoadingScreen::Current()->IsShown();
    for (const std::string& name : showing) {
        if (taken.count(name)) continue;
        auto [seen, isNew] = firstSeen.try_emplace(name, frame);
        const bool isLoadingPicture = name == "loading";
        if (!isLoadingPicture && (isLoading || frame - seen->second < kSettleFrames)) continue;
        // One picture per frame: the render system keeps only the last request.
        if (render.isScreenshotPending()) return;
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d-", static_cast<int>(pictures.size()) + 1);
        pending = folder / (prefix + Slug(name) + ".png");
        render.RequestScreenshot(pending.string());
        pictures.push_back(pending);
        taken.insert(name);
        engine::Log::Info("Screenshot of " + name + ": " + pending.string());
        return;
    }
}

} // namespace fern
