#include "app/campaign/CampaignRunner.h"

#include "app/FlowPhotographer.h"
#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "app/autoplay/BattleBot.h"
#include "app/campaign/CampaignBot.h"
#include "app/campaign/SimulatedClock.h"
#include "app/startup/PlatformServices.h"
#include "app/startup/PlayerSession.h"
#include "config/RootConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "save/PlayerSaveData.h"

namespace fern {

CampaignResult CampaignRunner::Run(const CampaignOptions& options) {
    PlayerSession session(assets, options.dataFolder);
    RootConfig& root = session.root();
    PlayerSaveData& save = *root.playerSaveData;
    const std::filesystem::path& folder = session.folder();
    SimulatedClock clock(options.startUtc ? *options.startUtc : SimulatedClock::StartFor(folder));

    CampaignResult result;
    {
        GameRuntimeOptions runtimeOptions;
        runtimeOptions.seed = options.seed;
        runtimeOptions.services = &session.services;
        GameRuntime runtime(assets, runtimeOptions);
        GameScreenOptions screenOptions;
        screenOptions.width = options.screenWidth;
        screenOptions.height = options.screenHeight;
        GameScreen& screen = runtime.OpenScreen(screenOptions);
        std::unique_ptr<FlowPhotographer> photographer;
        if (options.screenshotsFolder) {
            photographer = std::make_unique<FlowPhotographer>(screen.display().renderSystem(), *options.screenshotsFolder);
            runtime.Engine().AddSystem(*photographer);
        }
        engine::Scene& appScene = runtime.StepIntoAppScene("campaign");

        engine::GameObject& player = appScene.CreateGameObject("Campaign Player");
        player.SetActive(false);
        player.AddComponent<BattleBot>();
        CampaignBot& bot = player.AddComponent<CampaignBot>();
        bot.rootConfig = session.rootRef();
        bot.clock = &clock;
        bot.levelsToPlay = options.levels;
        player.SetActive(true);

        const long long frameLimit = options.FrameLimit();
        while (!bot.isDone && engine::Time::frameCount() < frameLimit) runtime.Step();
        // The end of the last frame announced the last change; one more frame lets it save.
        runtime.Step();

        for (const CampaignPlayedLevel& p : bot.played) {
            ++result.levelsPlayed;
            result.levelsWon += p.isWon && !p.isReplay ? 1 : 0;
        }
        result.played = bot.played;
        result.windowActions = bot.windowActions();
        result.stopReason = bot.isDone ? bot.stopReason : "the frame limit ended the run";
        if (photographer) {
            // The last picture asked for is drawn in the next frame.
            runtime.Step();
            runtime.Engine().RemoveSystem(*photographer);
            pictures = photographer->Pictures();
            picturesFailed = !photographer->Succeeded();
        }
    }
    // A failed save here still counts: the record stays in memory but the folder is behind it.
    save.Save();
    clock.SaveTo(folder);
    CampaignResult progress = CampaignResult::FromSave(root, save);
    progress.levelsPlayed = result.levelsPlayed;
    progress.levelsWon = result.levelsWon;
    progress.stopReason = result.stopReason;
    progress.played = std::move(result.played);
    progress.windowActions = result.windowActions;
    progress.failedSaves = save.GetSaveStatus().failedSaves;
    progress.saveProblem = save.GetSaveStatus().lastProblem;
    return progress;
}

} // namespace fern
