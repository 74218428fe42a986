#include "app/campaign/CampaignRunner.h"

#include "app/GameAssets.h"
#include "app/GameScenes.h"
#include "app/autoplay/BattleBot.h"
#include "app/campaign/CampaignBot.h"
#include "app/campaign/SimulatedClock.h"
#include "app/startup/PlatformServices.h"
#include "app/startup/PlayerStorage.h"
#include "config/RootConfig.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/assets/FieldCopy.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "save/PlayerSaveData.h"
#include "services/audio/GameAudio.h"

namespace fern {

namespace {

constexpr float kFrameTime = 1.f / 60.f;

/// Puts the root's record and run state back when the run ends, however it ends.
class RootRestorer {
public:
    explicit RootRestorer(RootConfig& root)
        : root(root), saveData(root.playerSaveData), island(root.island), level(root.level),
          boosters(root.chosenBoosters) {}
    ~RootRestorer() {
        if (root.playerSaveData && root.playerSaveData != saveData) root.playerSaveData->Disable();
        root.playerSaveData = saveData;
        root.island = island;
        root.level = level;
        root.chosenBoosters = boosters;
    }
    RootRestorer(const RootRestorer&) = delete;
    RootRestorer& operator=(const RootRestorer&) = delete;

private:
    RootConfig& root;
    engine::Ref<PlayerSaveData> saveData;
    engine::Ref<IslandConfig> island;
    engine::Ref<LevelConfig> level;
    std::vector<engine::Ref<SpellConfig>> boosters;
};

} // namespace

CampaignResult CampaignRunner::Run(const CampaignOptions& options) {
    auto roots = assets.database->All<RootConfig>();
    if (roots.empty() || !roots.front()->playerSaveData) throw engine::GameError("the campaign needs a root config with a save record");
    RootConfig& root = *roots.front();
    RootRestorer restorer(root);
    root.playerSaveData = engine::DeepCopy(root.playerSaveData);
    PlayerSaveData& save = *root.playerSaveData;
    const std::filesystem::path folder = AttachPlayerStorage(save, options.dataFolder);

    PlatformServices services;
    services.UseFolder(folder);
    SimulatedClock clock(SimulatedClock::StartFor(folder));
    engine::Random::InitState(options.seed);

    CampaignResult result;
    engine::PhysicsSystem physics;
    engine::AnimationSystem animation;
    {
        engine::Engine engine;
        engine.AddSystem(physics);
        engine.AddSystem(animation);
        auto audio = GameAudio::Start(engine, true, engine::AssetDatabase::DefaultAssetsRoot());
        engine::SceneManager& scenes = engine.Scenes();
        RegisterGameScenes(scenes, assets, services);
        scenes.LoadSceneAsync(SceneNames::App, true);
        engine.Step(kFrameTime);
        engine::Scene* appScene = scenes.GetScene(SceneNames::App);
        if (!appScene) throw engine::GameError("campaign: App Scene did not load");

        engine::GameObject& player = appScene->CreateGameObject("Campaign Player");
        player.SetActive(false);
        player.AddComponent<BattleBot>();
        CampaignBot& bot = player.AddComponent<CampaignBot>();
        bot.rootConfig = roots.front();
        bot.clock = &clock;
        bot.levelsToPlay = options.levels;
        player.SetActive(true);

        const long frameLimit = static_cast<long>(options.framesPerLevel) * (options.levels + 1);
        while (!bot.isDone && engine::Time::frameCount() < frameLimit) engine.Step(kFrameTime);
        // The end of the last frame announced the last change; one more frame lets it save.
        engine.Step(kFrameTime);

        for (const CampaignBot::Played& p : bot.played) {
            ++result.levelsPlayed;
            result.levelsWon += p.isWon ? 1 : 0;
        }
        result.stopReason = bot.isDone ? bot.stopReason : "the frame limit ended the run";
        engine.RemoveSystem(animation);
        engine.RemoveSystem(physics);
    }
    save.Save();
    clock.SaveTo(folder);
    CampaignResult progress = CampaignResult::FromSave(root, save);
    progress.levelsPlayed = result.levelsPlayed;
    progress.levelsWon = result.levelsWon;
    progress.stopReason = result.stopReason;
    return progress;
}

} // namespace fern
