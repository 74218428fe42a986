#include "app/autoplay/AutoplayRunner.h"

#include "app/GameAssets.h"
#include "app/GameScenes.h"
#include "app/autoplay/BattleBot.h"
#include "app/autoplay/RecordedActionsPlayer.h"
#include "app/events/MetagameEventService.h"
#include "battle/GameController.h"
#include "battle/HeroController.h"
#include "battle/UnitController.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/FieldCopy.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/audio/GameAudio.h"

namespace fern {

namespace {

constexpr float kFrameTime = 1.f / 60.f;

/// Keeps the one result the battle sends to the metagame.
class CompletionListener : public MetagameEventListener {
public:
    CompletionListener() { MetagameEventService::Instance().AddListener(*this); }
    ~CompletionListener() override { MetagameEventService::Instance().RemoveListener(*this); }
    CompletionListener(const CompletionListener&) = delete;
    CompletionListener& operator=(const CompletionListener&) = delete;

    void HandleEvent(MetagameEvent& metagameEvent) override {
        if (auto* done = dynamic_cast<LevelCompletedEvent*>(&metagameEvent); done && !completed)
            completed = *done;
    }

    std::optional<LevelCompletedEvent> completed;
};

/// Puts the root's run state and save record back when the run ends, however it ends.
class RunStateRestorer {
public:
    explicit RunStateRestorer(RootConfig& root)
        : root(root), island(root.island), level(root.level), boosters(root.chosenBoosters),
          saveData(root.playerSaveData) {}
    ~RunStateRestorer() {
        root.island = island;
        root.level = level;
        root.chosenBoosters = boosters;
        root.playerSaveData = saveData;
    }
    RunStateRestorer(const RunStateRestorer&) = delete;
    RunStateRestorer& operator=(const RunStateRestorer&) = delete;

private:
    RootConfig& root;
    engine::Ref<IslandConfig> island;
    engine::Ref<LevelConfig> level;
    std::vector<engine::Ref<SpellConfig>> boosters;
    engine::Ref<PlayerSaveData> saveData;
};

/// "3 Neanders left: Club Neander at x 812, ..." (the first few), for a run that did not end.
std::string DescribeNeanders(const GameController& driver) {
    std::string text = std::to_string(driver.neanderUnits.size()) + " Neander-side units left";
    constexpr std::size_t kNamed = 5;
    for (std::size_t i = 0; i < driver.neanderUnits.size() && i < kNamed; ++i) {
        const UnitController& unit = *driver.neanderUnits[i];
        text += (i == 0 ? ": " : ", ") + (unit.unitConfig ? unit.unitConfig->name : std::string("?")) + " at x " +
                std::to_string(static_cast<int>(unit.Center().x));
    }
    if (const HeroController* hero = driver.Hero())
        text += "; the hero at x " + std::to_string(static_cast<int>(hero->Center().x)) +
                (hero->IsAlive() ? "" : " (down)") + " with " + std::to_string(hero->hitPoints) + " hit points";
    return text;
}

} // namespace

AutoplayRunner::AutoplayRunner(GameAssets& assets) : assets(assets) {}

RootConfig* AutoplayRunner::Root() const {
    auto roots = assets.database->All<RootConfig>();
    return roots.empty() ? nullptr : roots.front().get();
}

std::optional<std::string> AutoplayRunner::CheckLevel(const LevelId& level) const {
    RootConfig* root = Root();
    const WorldConfig* world = root ? root->world.get() : nullptr;
    std::optional<LevelId> first;
    std::optional<LevelId> last;
    if (world) {
        for (std::size_t i = 0; i < world->islands.size(); ++i) {
            const auto& island = world->islands[i];
            if (!island || island->levels.empty()) continue;
            if (!first) first = LevelId(static_cast<int>(i), 0);
            last = LevelId(static_cast<int>(i), static_cast<int>(island->levels.size()) - 1);
        }
    }
    std::string asked = level.AsIdString();
    if (!first) return "no level " + asked + "; the world has no levels";
    bool exists = level.islandIdx >= 0 && level.levelIdx >= 0 &&
                  level.islandIdx < static_cast<int>(world->islands.size()) &&
                  world->islands[static_cast<std::size_t>(level.islandIdx)] &&
                  level.levelIdx < static_cast<int>(world->islands[static_cast<std::size_t>(level.islandIdx)]->levels.size());
    if (exists) return std::nullopt;
    return "no level " + asked + "; levels are " + first->AsIdString() + " to " + last->AsIdString();
}

AutoplayResult AutoplayRunner::Run(const AutoplayOptions& options) {
    if (std::optional<std::string> problem = CheckLevel(options.level)) throw engine::GameError(*problem);
    RootConfig& root = *Root();
    RunStateRestorer restorer(root);
    if (root.playerSaveData) root.playerSaveData = engine::DeepCopy(root.playerSaveData);

    AutoplayResult result;
    result.level = options.level;
    result.seed = options.seed;

    engine::Random::InitState(options.seed);
    // Systems outlive the engine that calls them.
    engine::PhysicsSystem physics;
    engine::AnimationSystem animation;
    CompletionListener completion;
    {
        engine::Engine engine;
        engine.AddSystem(physics);
        engine.AddSystem(animation);
        // Declared after the engine, so it goes first at the end of the run.
        auto audio = GameAudio::Start(engine, true, engine::AssetDatabase::DefaultAssetsRoot());
        engine::SceneManager& scenes = engine.Scenes();
        RegisterGameScenes(scenes, assets);
        scenes.LoadSceneAsync(SceneNames::App, true);
        engine.Step(kFrameTime);
        engine::Scene* appScene = scenes.GetScene(SceneNames::App);
        if (!appScene) throw engine::GameError("autoplay: App Scene did not load");
        if (options.onStarted) options.onStarted(engine);

        // The player sits in the scene that stays, so it hears the level start.
        engine::GameObject& player = appScene->CreateGameObject("Autoplay Player");
        BattleBot* bot = nullptr;
        RecordedActionsPlayer* replayer = nullptr;
        if (options.replay) {
            replayer = &player.AddComponent<RecordedActionsPlayer>();
            replayer->actions = *options.replay;
        } else {
            bot = &player.AddComponent<BattleBot>();
        }

        // The run state, as the metagame writes it when a level is started from the map.
        const auto& island = root.world->islands[static_cast<std::size_t>(options.level.islandIdx)];
        root.island = island;
        root.level = island->levels[static_cast<std::size_t>(options.level.levelIdx)].levelConfig;
        root.chosenBoosters.clear();
        scenes.LoadSceneAsync(SceneNames::Ingame, true);

        while (!completion.completed && engine::Time::frameCount() < options.frameLimit) engine.Step(kFrameTime);

        result.frames = engine::Time::frameCount();
        if (bot) result.actions = bot->actions;
        if (replayer)
            result.actions = std::vector<BotAction>(
                replayer->actions.begin(), replayer->actions.begin() + static_cast<std::ptrdiff_t>(replayer->PlayedCount()));
        for (int i = 0; completion.completed && i < options.framesAfterEnd; ++i) engine.Step(kFrameTime);
        if (options.onFinished) options.onFinished(engine);
        if (!completion.completed)
            if (auto* driver = scenes.FindObjectOfType<GameController>()) {
                result.gatesDestroyed = driver->DestroyedGates();
                std::string last = result.actions.empty() ? "none" : result.actions.back().ToString();
                engine::Log::Warning("autoplay: the frame limit ended the run; " + DescribeNeanders(*driver) +
                                     "; the last action: " + last);
            }
        engine.RemoveSystem(animation);
        engine.RemoveSystem(physics);
    }

    if (completion.completed) {
        const LevelCompletedEvent& done = *completion.completed;
        result.isWon = done.isWon;
        result.stars = done.isWon ? done.newStars : 0;
        result.completionTime = done.completionTime;
        result.gatesDestroyed = done.gatesDestroyed;
        result.reason = done.isWon ? "won" : "lost";
    } else {
        result.reason = "frame limit";
    }
    return result;
}

} // namespace fern
