// The result screen of a won battle in the game's real scenes: in the full flow (start screen,
// world map, battle with the metagame) it offers the double-coins ad, and watching it pays the
// extra coins into the player's record once; a battle started directly has no ads to offer.
// Both show confetti over the won result.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "autoplay/AutoplaySupport.h"
#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "common/scenes/SceneNames.h"
#include "common/events/MetagameEventService.h"
#include "app/startup/PlatformServices.h"
#include "app/startup/StartScreenController.h"
#include "battle/GameController.h"
#include "battle_ui/result/ResultConfetti.h"
#include "battle_ui/result/ResultScreenLogic.h"
#include "battle_ui/result/ResultWindowOverviewPanel.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/FieldCopy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern {
namespace {

constexpr LevelId kFirstLevel{0, 0};

/// Counts the coins the metagame is asked to grant for ads.
class AdCoinsRecorder : public MetagameEventListener {
public:
    AdCoinsRecorder() { MetagameEventService::Instance().AddListener(*this); }
    ~AdCoinsRecorder() override { MetagameEventService::Instance().RemoveListener(*this); }
    void HandleEvent(MetagameEvent& e) override {
        if (auto* gain = dynamic_cast<GainCoinsEvent*>(&e); gain && gain->analyticsSource == AnalyticsCurrencySource::AdReward)
            adCoins.push_back(gain->coins);
        if (auto* done = dynamic_cast<LevelCompletedEvent*>(&e)) completed = *done;
    }
    std::vector<int> adCoins;
    std::optional<LevelCompletedEvent> completed;
};

/// The game's own scenes on the authored assets, on a headless screen so that the UI takes
/// pointer input; the player's record lives in a memory store and already has 1-1 won with
/// three stars, so that winning it again goes straight to the overview.
class ResultScreenFlowTest : public ::testing::Test {
protected:
    GameAssets& assets = testing_autoplay::AuthoredAssets();
    RootConfig& root = *assets.database->All<RootConfig>().front();
    RootStateRestorer restorer{root};
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    PlatformServices services;
    AdCoinsRecorder bus;
    std::unique_ptr<GameRuntime> runtime;

    void SetUp() override {
        root.playerSaveData = engine::DeepCopy(root.playerSaveData);
        root.playerSaveData->worldMap.MarkLevelAsCompleted(kFirstLevel, 3);
    }
    void TearDown() override { runtime.reset(); }

    void Launch(PlatformServices* withServices) {
        if (withServices) {
            root.playerSaveData->UsePreferenceStore(store);
            root.playerSaveData->Save();  // what the start screen loads
            root.playerSaveData->Enable();
        }
        runtime = std::make_unique<GameRuntime>(
            assets, GameRuntimeOptions{.services = withServices, .screen = GameScreenOptions{}});
        Frames(3);
    }
    void Frames(int count) { runtime->Step(count); }
    template <class T>
    T* Find() {
        return runtime->Scenes().FindObjectOfType<T>();
    }

    /// Knocks the gates down and the Neanders out until the level is won, then waits for the
    /// result screen's overview.
    ResultScreenLogic& WinTheLevel() {
        GameController* driver = Find<GameController>();
        EXPECT_NE(driver, nullptr);
        for (int frame = 0; driver && frame < 900 && !bus.completed; ++frame) {
            driver->DestroyNextGate();
            driver->KillAllNeanders();
            Frames(1);
        }
        EXPECT_TRUE(bus.completed && bus.completed->isWon);
        Frames(static_cast<int>((ResultScreenLogic::kOpenDelay + 1.5f) * 60.f));  // the stars are in
        ResultScreenLogic* screen = Find<ResultScreenLogic>();
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(screen && screen->phase() == ResultScreenLogic::Phase::Overview);
        return *screen;
    }

    std::unique_ptr<PlayerSaveData> Stored() {
        auto record = std::make_unique<PlayerSaveData>();
        record->UsePreferenceStore(store);
        record->Load();
        return record;
    }
};

TEST_F(ResultScreenFlowTest, AWonLevelOffersDoubleCoinsAndTheWatchedAdPaysTheExtraCoinsOnce) {
    engine::LogCapture log;
    Launch(&services);
    Find<StartScreenController>()->StartGame();
    Frames(3);
    ASSERT_TRUE(runtime->Scenes().IsLoaded(SceneNames::WorldMap));
    MetagameEvents::LevelStart(kFirstLevel, {});  // what the deck selection sends
    Frames(3);
    ASSERT_TRUE(runtime->Scenes().IsLoaded(SceneNames::Ingame));

    ResultScreenLogic& screen = WinTheLevel();
    ASSERT_EQ(bus.completed->newStars, 3);
    const int won = bus.completed->coinBonus;
    ASSERT_GT(won, 0) << "the gates pay coins";
    ResultWindowOverviewPanel& overview = *screen.overviewPanel;
    engine::GameObject& button = *overview.view.doubleCoinsAdButton;
    ASSERT_TRUE(button.ActiveInHierarchy()) << "the full flow has ads";
    EXPECT_EQ(overview.view.coinsText->text, std::to_string(won));
    ASSERT_FALSE(screen.confetti.empty());
    EXPECT_TRUE(screen.isConfettiPlaying()) << "a win gets confetti";
    PlayerSaveData& record = *root.playerSaveData;
    const int coinsBefore = record.currency.coins;

    engine::UiPointer pointer(runtime->Engine());
    pointer.Click(engine::RectTransform::Of(button));
    EXPECT_FALSE(button.activeSelf());
    EXPECT_TRUE(services.ads.IsShowing());
    Frames(60);
    EXPECT_EQ(record.currency.coins, coinsBefore) << "nothing before the ad has played to the end";
    EXPECT_TRUE(bus.adCoins.empty());

    Frames(80);  // the built-in ad plays for two seconds of frame time
    EXPECT_FALSE(services.ads.IsShowing());
    EXPECT_EQ(bus.adCoins, (std::vector<int>{won}));
    EXPECT_EQ(record.currency.coins, coinsBefore + won);
    EXPECT_TRUE(overview.isDoubleCoinBonusActive());
    Frames(240);
    EXPECT_EQ(overview.view.coinsText->text, std::to_string(2 * won)) << "the count-up ends at the doubled coins";
    EXPECT_FALSE(button.activeSelf()) << "used once, gone";
    EXPECT_EQ(record.currency.coins, coinsBefore + won) << "paid exactly once";
    EXPECT_EQ(Stored()->currency.coins, coinsBefore + won) << "the extra coins are saved";
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
}

TEST_F(ResultScreenFlowTest, ABattleStartedDirectlyHasNoAdToOfferButStillCelebrates) {
    Launch(nullptr);
    const auto& island = root.world->islands[0];
    root.island = island;
    root.level = island->levels[0].levelConfig;
    root.chosenBoosters.clear();
    runtime->Scenes().LoadSceneAsync(SceneNames::Ingame, true);
    Frames(3);

    ResultScreenLogic& screen = WinTheLevel();
    ASSERT_GT(bus.completed->coinBonus, 0);
    EXPECT_EQ(screen.model().adsService, nullptr);
    EXPECT_FALSE(screen.overviewPanel->view.doubleCoinsAdButton->activeSelf());
    EXPECT_FALSE(screen.overviewPanel->isDoubleCoinsOffered());
    EXPECT_TRUE(screen.isConfettiPlaying());
}

} // namespace
} // namespace fern
