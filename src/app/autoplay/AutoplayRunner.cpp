#include "app/autoplay/AutoplayRunner.h"

#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "common/scenes/SceneNames.h"
#include "app/autoplay/BattleBot.h"
#include "app/autoplay/RecordedActionsPlayer.h"
#include "common/events/MetagameEventService.h"
#include "battle/GameController.h"
#include "battle/HeroController.h"
#include "battle/UnitController.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/FieldCopy.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern {

namespace {

/// Keeps the one result the battle sends to the metagame.
class CompletionListener : public MetagameEventListener {
public:
    CompletionListener() { MetagameEventService::Instance().AddListener(*this); }
    ~CompletionListener() override { MetagameEventService::Instance().RemoveListener(*this); }
    // A copy would skip the registration above yet still deregister itself when destroyed.
    CompletionListener(const CompletionListener&) = delete;
    CompletionListener& operator=(const CompletionListener&) = delete;

    void HandleEvent(MetagameEvent& metagameEvent) override {
        // The first completion wins, so a later one, for example during the extra frames after the
        // end, cannot replace the result.
        if (auto* done = dynamic_cast<LevelCompletedEvent*>(&metagameEvent); done && !completed)
            completed = *done;
    }

    std::optional<LevelCompletedEvent> completed;
};

/// "3 Neanders left: Club Neander at x 812, ..." (the first few), for a run that did not end.
std::string DescribeNeanders(const GameController& driver) {
    std::string text = std::to_string(driver.neanderUnits.size()) + " Neander-side units left";
    constexpr std::size_t kNamed = 5;
    // The count above covers the whole list while this loop stops at kNamed: eight units give "8
    // Neander-side units left" followed by five names.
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
            // Null and empty islands are skipped so that both ends of the reported range are
            // levels that exist. With islands of 3 and 8 levels, first becomes (0, 0) and last (1,
            // 7), counted from zero.
            if (!island || island->levels.empty()) continue;
            if (!first) first = LevelId(static_cast<int>(i), 0);
            last = LevelId(static_cast<int>(i), static_cast<int>(island->levels.size()) - 1);
        }
    }
    std::string asked = level.AsIdString();
    if (!first) return "no level " + asked + "; the world has no levels";
    // The order of these tests matters: the sign checks come before the casts to size_t, where a
    // negative index would turn huge, and the island pointer is tested before its levels are read.
    // A non-empty first already proves that world is not null.
    bool exists = level.islandIdx >= 0 && level.levelIdx >= 0 &&
                  level.islandIdx < static_cast<int>(world->islands.size()) &&
                  world->islands[static_cast<std::size_t>(level.islandIdx)] &&
                  level.levelIdx < static_cast<int>(world->islands[static_cast<std::size_t>(level.islandIdx)]->levels.size());
    if (exists) return std::nullopt;
    return "no level " + asked + "; levels are " + first->AsIdString() + " to " + last->AsIdString();
}

AutoplayResult AutoplayRunner::Run(const AutoplayOptions& options) {
    // Passing this check guarantees that the root, its world and the chosen island exist, which is
    // why they are dereferenced below without further tests.
    if (std::optional<std::string> problem = CheckLevel(options.level)) throw engine::GameError(*problem);
    RootConfig& root = *Root();
    // Constructed before the first write to root, and destroyed after the runtime and the listener
    // because locals go in reverse order.
    RootStateRestorer restorer(root);
    if (root.playerSaveData) root.playerSaveData = engine::DeepCopy(root.playerSaveData);

    AutoplayResult result;
    result.level = options.level;
    result.seed = options.seed;

    // Lives outside the block below so that it listens before the first frame and its event can
    // still be read once the runtime is gone.
    CompletionListener completion;
    {
        GameRuntime runtime(assets, {.seed = options.seed});
        engine::SceneManager& scenes = runtime.Scenes();
        engine::Scene& appScene = runtime.StepIntoAppScene("autoplay");
        if (options.onStarted) options.onStarted(runtime);

        // The player sits in the scene that stays, so it hears the level start.
        engine::GameObject& player = appScene.CreateGameObject("Autoplay Player");
        // Exactly one of these two is set; both point into the app scene and must not be used
        // after this block.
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
        // The level is written before the scene load is requested, so the battle finds it in the
        // config when it starts.
        root.island = island;
        root.level = island->levels[static_cast<std::size_t>(options.level.levelIdx)].levelConfig;
        root.chosenBoosters.clear();
        scenes.LoadSceneAsync(SceneNames::Ingame, true);

        while (!completion.completed && engine::Time::frameCount() < options.frameLimit) runtime.Step();

        // Read before the extra frames are played: a level ending at frame 2710 with
        // framesAfterEnd at 120 still reports 2710.
        result.frames = engine::Time::frameCount();
        if (bot) result.actions = bot->actions;
        // Only the actions that were really played are reported: if the level ends after 40 of 57
        // recorded ones, the result holds those 40.
        if (replayer)
            result.actions = std::vector<BotAction>(
                replayer->actions.begin(), replayer->actions.begin() + static_cast<std::ptrdiff_t>(replayer->PlayedCount()));
        if (completion.completed) runtime.Step(options.framesAfterEnd);
        if (options.onFinished) options.onFinished(runtime);
        if (!completion.completed)
            if (auto* driver = scenes.FindObjectOfType<GameController>()) {
                // No completion event means no gate count from the battle, so the controller is
                // asked directly. When none is found, the count stays 0 and no warning is logged.
                result.gatesDestroyed = driver->DestroyedGates();
                std::string last = result.actions.empty() ? "none" : result.actions.back().ToString();
                engine::Log::Warning("autoplay: the frame limit ended the run; " + DescribeNeanders(*driver) +
                                     "; the last action: " + last);
            }
    }

    if (completion.completed) {
        const LevelCompletedEvent& done = *completion.completed;
        result.isWon = done.isWon;
        // A lost level reports 0 stars whatever the event carries.
        result.stars = done.isWon ? done.newStars : 0;
        result.completionTime = done.completionTime;
        result.gatesDestroyed = done.gatesDestroyed;
        result.reason = done.isWon ? "won" : "lost";
    } else {
        // isWon, stars and completionTime keep their defaults here; gatesDestroyed may already
        // hold the controller's count.
        result.reason = "frame limit";
    }
    return result;
}

} // namespace fern
