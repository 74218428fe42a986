#include "app/campaign/CampaignRunner.h"

#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "app/autoplay/BattleBot.h"
#include "app/campaign/CampaignBot.h"
#include "app/campaign/SimulatedClock.h"
#include "app/startup/PlatformServices.h"
#include "app/startup/PlayerStorage.h"
#include "config/RootConfig.h"
#include "engine/assets/FieldCopy.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "save/PlayerSaveData.h"

namespace fern {

CampaignResult CampaignRunner::Run(const CampaignOptions& options) {
    auto roots = assets.database->All<RootConfig>();
    if (roots.empty() || !roots.front()->playerSaveData) throw engine::GameError("the campaign needs a root config with a save record");
    RootConfig& root = *roots.front();
    RootStateRestorer restorer(root);
    root.playerSaveData = engine::DeepCopy(root.playerSaveData);
    PlayerSaveData& save = *root.playerSaveData;
    const std::filesystem::path folder = AttachPlayerStorage(save, options.dataFolder);

    PlatformServices services;
    services.UseFolder(folder);
    SimulatedClock clock(SimulatedClock::StartFor(folder));

    CampaignResult result;
    {
        GameRuntimeOptions runtimeOptions;
        runtimeOptions.seed = options.seed;
        runtimeOptions.services = &services;
        GameRuntime runtime(assets, runtimeOptions);
        engine::Scene& appScene = runtime.StepIntoAppScene("campaign");

        engine::GameObject& player = appScene.CreateGameObject("Campaign Player");
        player.SetActive(false);
        player.AddComponent<BattleBot>();
        CampaignBot& bot = player.AddComponent<CampaignBot>();
        bot.rootConfig = roots.front();
        bot.clock = &clock;
        bot.levelsToPlay = options.levels;
        player.SetActive(true);

        const long long frameLimit = options.FrameLimit();
        while (!bot.isDone && engine::Time::frameCount() < frameLimit) runtime.Step();
        // The end of the last frame announced the last change; one more frame lets it save.
        runtime.Step();

        for (const CampaignBot::Played& p : bot.played) {
            ++result.levelsPlayed;
            result.levelsWon += p.isWon ? 1 : 0;
        }
        result.stopReason = bot.isDone ? bot.stopReason : "the frame limit ended the run";
    }
    // A failed save here still counts: the record stays in memory but the folder is behind it.
    save.Save();
    clock.SaveTo(folder);
    CampaignResult progress = CampaignResult::FromSave(root, save);
    progress.levelsPlayed = result.levelsPlayed;
    progress.levelsWon = result.levelsWon;
    progress.stopReason = result.stopReason;
    progress.failedSaves = save.GetSaveStatus().failedSaves;
    progress.saveProblem = save.GetSaveStatus().lastProblem;
    return progress;
}

} // namespace fern
