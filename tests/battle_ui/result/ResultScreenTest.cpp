// The result screen driven as a player meets it: chests presented and opened with taps, the
// cards claimed chest by chest, the stars and the cards of the overview, and the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/events/AudioEventService.h"
#include "common/events/IngameEventService.h"
#include "common/events/MetagameEventService.h"
#include "battle/IngameEvents.h"
#include "battle_ui/result/ResultConfetti.h"
#include "battle_ui/result/ResultScreenBuilder.h"
#include "battle_ui/result/ResultScreenLogic.h"
#include "battle_ui/result/ResultScreenMoveCardAlonngX.h"
#include "battle_ui/result/ResultWindowChestController.h"
#include "battle_ui/result/ResultWindowChestsPanel.h"
#include "battle_ui/result/ResultWindowOverviewPanel.h"
#include "config/AudioConfig.h"
#include "config/DinoUnitConfig.h"
#include "config/RewardPackConfig.h"
#include "config/RewardTrackConfig.h"
#include "config/RootConfig.h"
#include "config/SimpleLevelConfig.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRenderPass.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/ads/AdRewardConfig.h"
#include "services/ads/AdsService.h"
#include "services/audio/AudioEvents.h"
#include "services/audio/MusicService.h"
#include "widgets/RewardCardController.h"

namespace fern {
namespace {

engine::Ref<RewardPackConfig> Coins(int amount) {
    auto pack = std::make_shared<CoinPackConfig>();
    pack->name = "Coins " + std::to_string(amount);
    pack->amount = amount;
    return pack;
}

engine::Ref<RewardPackConfig> Diamonds(int amount) {
    auto pack = std::make_shared<DiamondPackConfig>();
    pack->name = "Diamonds " + std::to_string(amount);
    pack->amount = amount;
    return pack;
}

StarChestConfig Chest(std::vector<engine::Ref<RewardPackConfig>> packs) {
    StarChestConfig chest;
    chest.rewardPacks = std::move(packs);
    return chest;
}

/// What the screen sends on the buses.
class BusRecorder : public MetagameEventListener, public IngameEventListener, public AudioEventListener {
public:
    // The same object listens on three buses, each with its own HandleEvent overload. The
    // destructor leaves them in reverse order, so no bus keeps a reference to a recorder that is
    // gone.
    BusRecorder() {
        MetagameEventService::Instance().AddListener(*this);
        IngameEventService::Instance().AddListener(*this);
        AudioEventService::Instance().AddListener(*this);
    }
    ~BusRecorder() override {
        AudioEventService::Instance().RemoveListener(*this);
        IngameEventService::Instance().RemoveListener(*this);
        MetagameEventService::Instance().RemoveListener(*this);
    }
    void HandleEvent(MetagameEvent& e) override {
        if (auto* claim = dynamic_cast<ClaimRewardPackEvent*>(&e)) claimed.push_back(claim->rewardPack);
        if (dynamic_cast<GotoWorldMapEvent*>(&e)) ++worldMapRequests;
        if (auto* ad = dynamic_cast<GainAdRewardEvent*>(&e)) adRewards.push_back(ad->adRewardConfig);
    }
    void HandleEvent(IngameEvent& e) override {
        if (dynamic_cast<RestartLevelAction*>(&e)) ++restarts;
    }
    void HandleEvent(AudioEvent& e) override {
        if (auto* jingle = dynamic_cast<PlayJingleEvent*>(&e)) jingles.push_back(jingle->sfxConfig);
        if (auto* sfx = dynamic_cast<PlaySfxEvent*>(&e)) sounds.push_back(sfx->sfxConfig);
    }

    /// "Coins 50", "Diamonds 5": what was claimed, by pack name and amount.
    std::vector<std::string> Claims() const {
        std::vector<std::string> out;
        for (const auto& pack : claimed)
            out.push_back(RewardCardController::ModelFor(*pack, nullptr, nullptr, false, true).title + " " +
                          std::to_string(pack->amount));
        return out;
    }

    std::vector<engine::Ref<RewardPackConfig>> claimed;
    std::vector<engine::Ref<AdRewardConfig>> adRewards;
    // Sounds are kept as plain pointers and compared by identity only; the configs belong to the
    // music service or to the screen.
    std::vector<const SfxConfig*> jingles;
    std::vector<const SfxConfig*> sounds;
    int worldMapRequests = 0;
    int restarts = 0;
};

class ResultScreenTest : public ::testing::Test {
protected:
    ResultScreenTest() {
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        engine.AddSystem(input);
        engine.AddSystem(events);
        engine.AddSystem(tweener);
        root->playerSaveData = std::make_shared<PlayerSaveData>();
        music->resultSreenLostJingle = std::make_shared<SfxConfig>();
        music->resultSreenLostJingle->isJingle = true;
        ResultScreenContext context;
        context.rootConfig = root;
        context.musicService = music.get();
        // The game's templates without the asset database: the confetti comes, the sounds
        // (which name sound configs) do not.
        context.templates = &templates;
        logic = &ResultScreenBuilder::Build(scene, context);
    }
    ~ResultScreenTest() override {
        engine.RemoveSystem(tweener);
        engine.RemoveSystem(events);
        engine.RemoveSystem(input);
        engine::Input::Reset();
    }

    void Seconds(float seconds) {
        // The added 0.5 rounds to the nearest frame, so 1.5 s gives 90 steps even if the product
        // comes out slightly below.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) engine.Step(1.f / 60.f);
    }
    void Tap() { pointer.ClickScreen({640.f, 690.f}); }

    // The 3 gates and 30 coins are not arbitrary for each test: the reward track test subtracts
    // the gates from the progress, and the ad test doubles the coins.
    ResultScreenLogic::Model Won(int oldStars, int newStars, std::vector<StarChestConfig> chests) {
        ResultScreenLogic::Model model;
        model.levelWon = true;
        model.oldStars = oldStars;
        model.newStars = newStars;
        model.gatesDestroyed = 3;
        model.coins = 30;
        model.rewardChests = std::move(chests);
        model.playerSaveData = root->playerSaveData;
        return model;
    }

    // Activity is asked through the whole hierarchy, so a chest under a hidden panel does not
    // count as presented.
    std::vector<int> ActiveChestSlots() const {
        std::vector<int> slots;
        for (int i = 0; i < 3; ++i)
            if (logic->chestsPanel->chests[static_cast<std::size_t>(i)]->gameObject().ActiveInHierarchy()) slots.push_back(i);
        return slots;
    }

    engine::Engine engine;
    engine::InputSystem input{false};
    engine::EventSystem events;
    engine::Tweener tweener;
    engine::Scene& scene = engine.Scenes().CreateScene("Result Test");
    engine::UiPointer pointer{engine};
    engine::TemplateLibrary templates;
    engine::Ref<RootConfig> root = std::make_shared<RootConfig>();
    engine::Ref<MusicService> music = std::make_shared<MusicService>();
    BusRecorder bus;
    ResultScreenLogic* logic = nullptr;
};

TEST_F(ResultScreenTest, FirstWinWithTwoStarsOpensLeftAndRightChestsClaimingChestByChest) {
    logic->Open(Won(0, 2, {Chest({Coins(50)}), Chest({Diamonds(5), Coins(20)})}));
    EXPECT_EQ(logic->phase(), ResultScreenLogic::Phase::PresentingChests);
    Seconds(1.5f);
    EXPECT_EQ(ActiveChestSlots(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(bus.claimed.empty()) << "nothing is claimed before the chests are opened";

    logic->GoToOpenChestScreen();
    Seconds(2.f);
    EXPECT_EQ(bus.Claims(), (std::vector<std::string>{"Coins 50"}));
    ASSERT_EQ(logic->chestsPanel->openCardsNow().size(), 1u);
    Seconds(2.5f);
    EXPECT_TRUE(logic->chestsPanel->clickToContinuePanel->activeSelf()) << "the tap hint shows after a while";
    EXPECT_EQ(bus.Claims().size(), 1u) << "the second chest waits for a tap";

    Tap();
    Seconds(2.f);
    // The second chest's packs come out in card order, each claimed as it comes out; its two
    // cards land 550 apart, centred where the player looks.
    EXPECT_EQ(bus.Claims(), (std::vector<std::string>{"Coins 50", "Coins 20", "Diamonds 5"}));
    std::vector<RewardCardController*> cards = logic->chestsPanel->openCardsNow();
    ASSERT_EQ(cards.size(), 2u);
    Seconds(3.f);
    EXPECT_NEAR(engine::RectTransform::Of(cards[0]->gameObject()).anchoredPosition.x, -275.f, 7.f);
    EXPECT_NEAR(engine::RectTransform::Of(cards[1]->gameObject()).anchoredPosition.x, 275.f, 7.f);

    Tap();
    Seconds(6.f);
    EXPECT_EQ(logic->phase(), ResultScreenLogic::Phase::Overview);
    EXPECT_TRUE(logic->resultScreen->ActiveInHierarchy());
    EXPECT_EQ(logic->starsShown(), 2);
    // The overview row shows the combined rewards once (coins 70, diamonds 5) without claiming again.
    std::vector<RewardCardController*> row = logic->overviewCards();
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0]->ShownGainedText(), "+70");
    EXPECT_EQ(row[1]->ShownGainedText(), "+5");
    EXPECT_EQ(bus.claimed.size(), 3u);
}

TEST_F(ResultScreenTest, ThreeStarsOnAOneStarLevelPresentsTwoChestsAndAnimatesTheNewStarsLast) {
    logic->Open(Won(1, 3, {Chest({Coins(10)}), Chest({Coins(15)})}));
    Seconds(1.5f);
    EXPECT_EQ(ActiveChestSlots(), (std::vector<int>{0, 2}));
    logic->GoToOpenChestScreen();
    Seconds(3.f);
    Tap();
    Seconds(3.f);
    Tap();
    Seconds(2.5f);  // back in the overview, the cards come first
    EXPECT_EQ(logic->phase(), ResultScreenLogic::Phase::Overview);
    EXPECT_EQ(logic->starsShown(), 1) << "the old star, before the new ones";
    Seconds(3.f);
    EXPECT_EQ(logic->starsShown(), 3);
    EXPECT_EQ(bus.Claims(), (std::vector<std::string>{"Coins 10", "Coins 15"}));
    ASSERT_EQ(logic->overviewCards().size(), 1u);
    EXPECT_EQ(logic->overviewCards()[0]->ShownGainedText(), "+25");
}

TEST_F(ResultScreenTest, NoNewStarsAndLossesClaimNothingAndShowTheOldStars) {
    struct Case {
        const char* what;
        bool won;
        int oldStars, newStars;
    };
    for (Case c : {Case{"fewer stars than before", true, 3, 2}, Case{"the same stars", true, 2, 2},
                   Case{"a loss", false, 2, 0}}) {
        SCOPED_TRACE(c.what);
        // A chest is handed over on purpose in each case, so that an empty claim list shows it was
        // ignored and not that there was nothing to claim.
        ResultScreenLogic::Model model = Won(c.oldStars, c.newStars, {Chest({Coins(5)})});
        model.levelWon = c.won;
        // The same screen is opened three times in a row, so each Open also has to clear what the
        // previous one left behind.
        logic->Open(model);
        Seconds(4.f);
        EXPECT_EQ(logic->phase(), ResultScreenLogic::Phase::Overview);
        EXPECT_FALSE(logic->chestsPanel->gameObject().ActiveInHierarchy());
        EXPECT_TRUE(bus.claimed.empty());
        EXPECT_TRUE(logic->overviewCards().empty());
        // The old stars are the best result so far and stay on show: 3 after a win with only 2,
        // and 2 after a loss with none.
        EXPECT_EQ(logic->starsShown(), c.oldStars);
        EXPECT_EQ(logic->overviewPanel->view.resultScreen_cardsBG->activeSelf(), c.won);
    }
    ASSERT_EQ(bus.jingles.size(), 1u) << "only the loss plays the lost jingle";
    EXPECT_EQ(bus.jingles[0], music->resultSreenLostJingle.get());
}

TEST_F(ResultScreenTest, SkippedChestAnimationsClaimTheCombinedRewardsAtOnce) {
    root->playerSaveData->cheats.skipStarChestAnimations = true;
    logic->starSound = std::make_shared<SfxConfig>();
    logic->Open(Won(0, 2, {Chest({Coins(50)}), Chest({Coins(20), Diamonds(5)})}));
    // No frame has run since Open, so the claims were made inside it. The coins of both chests are
    // merged before claiming, 50 + 20 = 70 in one claim, unlike the claims per chest when the
    // chests are opened one by one.
    EXPECT_EQ(bus.Claims(), (std::vector<std::string>{"Coins 70", "Diamonds 5"}));
    Seconds(4.f);
    EXPECT_EQ(logic->overviewCards().size(), 2u);
    EXPECT_EQ(logic->starsShown(), 2);
    // Sounds are counted by the config object, so other effects played in the meantime do not
    // matter.
    EXPECT_EQ(std::count(bus.sounds.begin(), bus.sounds.end(), logic->starSound.get()), 2) << "one per new star";
}

TEST_F(ResultScreenTest, ContinueAndRetryAreClickedThroughTheUiAndHideTheScreen) {
    for (const char* button : {"Continue Button", "Retry Button"}) {
        SCOPED_TRACE(button);
        // With no new stars and no chests the overview comes up directly, which is where both
        // buttons are.
        logic->Open(Won(3, 3, {}));
        Seconds(1.f);
        engine::GameObject* object = nullptr;
        std::vector<engine::Button*> buttons;
        scene.FindObjectsOfType(buttons);
        for (engine::Button* b : buttons)
            if (b->gameObject().name == button) object = &b->gameObject();
        ASSERT_NE(object, nullptr);
        // The click goes through the pointer at the button's place on the screen, so it also fails
        // if something covers the button or input does not reach it.
        pointer.Click(engine::RectTransform::Of(*object));
        EXPECT_FALSE(logic->isShown());
    }
    // The counts are read after both rounds: exactly one each means that neither button sent the
    // other's request.
    EXPECT_EQ(bus.worldMapRequests, 1);
    EXPECT_EQ(bus.restarts, 1);
}

TEST_F(ResultScreenTest, TheDoubleCoinsAdCountsTheCoinsUpOnceAndIsNeverOfferedForNoCoins) {
    AdsService ads;
    // The ad is shortened to one second. The service is not an engine system here, so the test
    // moves it on with its own Update call.
    ads.adDurationSeconds = 1.f;
    ads.Initialize(nullptr, root->playerSaveData->unlockables);
    auto reward = std::make_shared<DoubleCoinsAdRewardConfig>();
    reward->name = "Double Coins";
    ResultScreenLogic::Model model = Won(3, 3, {});
    model.adsService = &ads;
    model.doubleCoins = reward;

    model.coins = 0;
    logic->Open(model);
    Seconds(1.f);
    EXPECT_FALSE(logic->overviewPanel->view.doubleCoinsAdButton->activeSelf()) << "nothing to double";

    model.coins = 30;
    logic->Open(model);
    Seconds(1.f);
    ResultWindowOverviewPanel& overview = *logic->overviewPanel;
    ASSERT_TRUE(overview.view.doubleCoinsAdButton->activeSelf());
    EXPECT_EQ(overview.view.coinsText->text, "30");
    pointer.Click(engine::RectTransform::Of(*overview.view.doubleCoinsAdButton));
    EXPECT_FALSE(overview.view.doubleCoinsAdButton->activeSelf());
    EXPECT_EQ(overview.view.coinsText->text, "30") << "not before the ad was watched";
    // This passes the end of the ad, and only then is the reward sent. The click alone had left
    // the text at 30.
    ads.Update(1.5f);
    ASSERT_EQ(bus.adRewards.size(), 1u) << "the metagame grants the extra coins";
    EXPECT_EQ(bus.adRewards[0], reward);
    EXPECT_EQ(reward->ExtraCoins(), 30);
    // A short wait catches the counter on its way from 30 to 60, which a jump to the final value
    // would not allow.
    Seconds(0.1f);
    int midway = overview.coinsShown();
    EXPECT_GT(midway, 30);
    EXPECT_LT(midway, 60) << "it counts, it does not jump";
    // Both calls come while the coins are still counting. They must not add a second 30 or start
    // another ad, which the final 60 and the single reward confirm.
    overview.DoubleCoins();
    overview.WatchDoubleCoinsAd();
    Seconds(2.f);
    EXPECT_EQ(overview.view.coinsText->text, "60");
    EXPECT_FALSE(overview.view.doubleCoinsAdButton->activeSelf()) << "used once, gone for good";
    EXPECT_EQ(bus.adRewards.size(), 1u);
}

/// Which child of `ancestor` holds `object`; -1 when it is not below it.
int BranchIndex(const engine::GameObject& ancestor, const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t && t->parent(); t = t->parent())
        if (t->parent() == &ancestor.transform())
            for (std::size_t i = 0; i < ancestor.transform().childCount(); ++i)
                if (&ancestor.transform().GetChild(i) == t) return static_cast<int>(i);
    return -1;
}

TEST_F(ResultScreenTest, ConfettiFallsBesideTheWindowFromTheStarsOfAWinAndNeverAfterALoss) {
    ASSERT_FALSE(logic->confetti.empty()) << "the confetti template did not load: " << templates.Problems().size();
    EXPECT_LT(BranchIndex(*logic->screen, logic->confetti[0]->gameObject()), BranchIndex(*logic->screen, *logic->mainWindow))
        << "the confetti is drawn behind the window: it never covers the title, the stars or the cards";
    root->playerSaveData->cheats.skipStarChestAnimations = true;  // straight to the stars
    struct Case {
        const char* what;
        bool won;
        int oldStars, newStars;
    };
    for (Case c : {Case{"a first star", true, 0, 1}, Case{"no new star", true, 3, 3}, Case{"a loss", false, 1, 0}}) {
        SCOPED_TRACE(c.what);
        ResultScreenLogic::Model model = Won(c.oldStars, c.newStars, {Chest({Coins(5)})});
        model.levelWon = c.won;
        logic->Open(model);
        Seconds(1.f);
        EXPECT_FALSE(logic->isConfettiPlaying()) << "not before the stars come in";
        Seconds(1.f);
        EXPECT_EQ(logic->isConfettiPlaying(), c.won);
        if (!c.won) {
            Seconds(3.f);
            EXPECT_FALSE(logic->isConfettiPlaying());
            for (ResultConfetti* burst : logic->confetti) EXPECT_EQ(burst->particleCount(), 0);
            continue;
        }
        EXPECT_EQ(logic->starsShown(), c.newStars);

        Seconds(1.5f);
        // By now every bit has stopped rising and flutters down, most of them beside the window,
        // where the player sees them.
        const engine::UiRect window = engine::RectTransform::Of(*logic->mainWindow).CanvasBounds();
        int bits = 0, falling = 0, overWindow = 0;
        for (ResultConfetti* burst : logic->confetti) {
            EXPECT_FALSE(burst->particles()->enabled()) << "the world camera must not draw it";
            engine::Affine2 toCanvas = burst->rectTransform().LocalToCanvas();
            for (const engine::Particle& bit : burst->particles()->particles()) {
                ++bits;
                falling += bit.velocity.y < 0.f ? 1 : 0;
                engine::Vector2 at = toCanvas.Apply(bit.position);
                overWindow += at.x >= window.x && at.x <= window.xMax() && at.y >= window.y && at.y <= window.yMax();
            }
        }
        EXPECT_GT(bits, 50);
        EXPECT_EQ(falling, bits);
        EXPECT_LT(overWindow * 2, bits);

        Seconds(4.f);
        EXPECT_FALSE(logic->isConfettiPlaying()) << "every bit has landed";
    }
}

TEST_F(ResultScreenTest, HidingTheScreenTakesTheConfettiAway) {
    ASSERT_FALSE(logic->confetti.empty());
    logic->Open(Won(3, 3, {}));
    Seconds(1.5f);
    ASSERT_TRUE(logic->isConfettiPlaying());
    ASSERT_GT(logic->confetti[0]->particleCount(), 0);
    logic->ResetResultScreen();
    EXPECT_EQ(logic->confetti[0]->particleCount(), 0);
    EXPECT_FALSE(logic->isConfettiPlaying());
}

TEST_F(ResultScreenTest, TheRewardTrackBarFillsFromBeforeTheBattleAcrossSegments) {
    RewardTrackSeasonConfig season;
    season.segments.resize(2);
    season.segments[0].progressCost = 5;
    season.segments[1].progressCost = 5;
    // The progress before the battle is 7 - 3 = 4, so the bar starts at 4/5 in the first segment.
    // That segment takes 5 of the 7 points, which leaves 2/5 of the second one and a fill of 0.4.
    root->playerSaveData->rewardTrack.progress = 7;  // this battle's 3 gates included
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        ResultScreenLogic::Model model = Won(3, 3, {});
        model.levelWon = won;
        model.rewardTrackSeasonConfig = &season;
        logic->Open(model);
        ResultWindowOverviewPanel& overview = *logic->overviewPanel;
        ASSERT_TRUE(overview.view.rewardTrackProgressBar->activeSelf());
        // Read before any frame has run, so this is the starting state and not a point on the way.
        EXPECT_EQ(overview.view.rewardTrackText->text, "4/5") << "the segment holding the progress before";
        Seconds(5.f);
        EXPECT_EQ(overview.trackPointsShown(), 7);
        EXPECT_EQ(overview.view.rewardTrackText->text, "2/5");
        EXPECT_FLOAT_EQ(overview.view.rewardTrackFill->fillAmount, 0.4f);
    }
    // The previous model had a season, so opening without one also checks that the bar is taken
    // away again.
    logic->Open(Won(3, 3, {}));
    EXPECT_FALSE(logic->overviewPanel->view.rewardTrackProgressBar->activeSelf()) << "no season: no bar";
}

TEST(ResultScreenRulesTest, ChestSlotsBackgroundOffsetsAndDebugTimes) {
    EXPECT_EQ(ResultWindowChestsPanel::ChestSlotsFor(1), (std::vector<int>{1}));
    EXPECT_EQ(ResultWindowChestsPanel::ChestSlotsFor(2), (std::vector<int>{0, 2}));
    EXPECT_EQ(ResultWindowChestsPanel::ChestSlotsFor(3), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(ResultWindowChestsPanel::ChestSlotsFor(0).empty());
    // 60 units wider per card.
    EXPECT_EQ(ResultScreenLogic::CardsBackgroundOffsets(6), (std::pair{-205.f, 205.f}));
    // Each edge lies 25 units plus 30 per card from the centre: 25 + 6 * 30 = 205 and 25 + 1 * 30
    // = 55.
    EXPECT_EQ(ResultScreenLogic::CardsBackgroundOffsets(1), (std::pair{-55.f, 55.f}));

    // The numbers are the completion time, the limit for two stars and the limit for three. The
    // text gives limit minus time: 30 - 41 = -11 is too slow, 60 - 41 = +19 is time to spare.
    TimeStats stats{true, 41, 60, 30};
    EXPECT_EQ(ResultWindowOverviewPanel::TimeStatsText(stats),
              "Completion Time: 41s\n3 Stars: 30s (-11s)\n2 Stars: 60s (+19s)");
    // Finishing exactly on the limit gives a difference of zero, which is written with a plus
    // sign.
    stats.completionTime = 30;
    EXPECT_EQ(ResultWindowOverviewPanel::TimeStatsText(stats),
              "Completion Time: 30s\n3 Stars: 30s (+0s)\n2 Stars: 60s (+30s)");
}

TEST(ResultScreenRulesTest, ModelComesFromTheCompletionEvent) {
    auto level = std::make_shared<SimpleLevelConfig>();
    level->starTime2 = 59.9f;
    level->starTime3 = 30.5f;
    RootConfig root;
    root.playerSaveData = std::make_shared<PlayerSaveData>();
    LevelCompletedEvent done;
    done.isWon = true;
    done.level = level;
    done.oldStars = 1;
    done.newStars = 3;
    done.rewardChests = {Chest({Coins(1)}), Chest({Coins(2)})};
    done.coinBonus = 45;
    done.gatesDestroyed = 3;
    done.completionTime = 28;
    ResultScreenLogic::Model model = ResultScreenLogic::ModelFor(done, root);
    EXPECT_TRUE(model.levelWon);
    EXPECT_EQ(model.coins, 45);
    EXPECT_EQ(model.gatesDestroyed, 3);
    EXPECT_EQ(model.rewardChests.size(), 2u);
    EXPECT_EQ(model.playerSaveData, root.playerSaveData);
    EXPECT_FALSE(model.timeStats.showDebugStats) << "no build config: no cheats";
    // The limits are cut down to whole seconds and not rounded: 59.9 becomes 59 and 30.5 becomes
    // 30.
    EXPECT_EQ(model.timeStats.starTime2, 59);
    EXPECT_EQ(model.timeStats.starTime3, 30);
    EXPECT_EQ(model.timeStats.completionTime, 28);
}

TEST(ResultScreenRulesTest, CardMoverStopsCloseToItsTargetAndRemovesItself) {
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Mover");
    engine::GameObject& card = scene.CreateGameObject("Card");
    engine::RectTransform::Of(card).anchoredPosition = {100.f, 0.f};
    card.AddComponent<ResultScreenMoveCardAlonngX>().targetPosX = -450.f;
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60.f);
    // Half a second moves the card from 100 to about -142. The formula counts 29 of the 30 frames,
    // and the tolerance of 10 is a little more than one frame's way of 8.3 units.
    EXPECT_NEAR(engine::RectTransform::Of(card).anchoredPosition.x, 100.f - 500.f * 29.f / 60.f, 10.f)
        << "500 units a second towards the target";
    // Ninety frames would cover 750 units, more than the 550 to the target, so the card has to
    // have stopped by now.
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60.f);
    EXPECT_NEAR(engine::RectTransform::Of(card).anchoredPosition.x, -450.f, 7.f);
    // Once it has arrived the component is gone from the card, so it no longer moves a card that
    // something else may place.
    EXPECT_EQ(card.GetComponent<ResultScreenMoveCardAlonngX>(), nullptr);
}

// The screen as the player sees it, to look at: a chest spitting out its cards and the won
// overview with its card row, at five screen shapes. Written when FERN_RESULT_SCREENSHOT_DIR
// names a folder.
TEST_F(ResultScreenTest, Screenshots) {
    const char* folder = std::getenv("FERN_RESULT_SCREENSHOT_DIR");
    if (!folder) GTEST_SKIP() << "set FERN_RESULT_SCREENSHOT_DIR to write the result screen's pictures";
    std::filesystem::create_directories(folder);
    auto snappy = std::make_shared<DinoUnitConfig>();
    snappy->name = "Snappy";
    snappy->dinoTitle = "Snappy";
    snappy->cardPortrait = {"cards/dinos/snappy.svg"};
    auto dinoCards = std::make_shared<DinoPackConfig>();
    dinoCards->dino = snappy;
    dinoCards->amount = 3;
    for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}, {1280, 400}}) {
        engine::Screen::SetSize(w, h);
        std::string shape = std::to_string(w) + "x" + std::to_string(h);
        auto renderer = engine::SdlRenderer::Headless(w, h);
        engine::RenderSystem render(*renderer);
        engine::UiRenderPass ui(render);
        logic->Open(Won(0, 1, {Chest({Coins(50), Diamonds(5), dinoCards})}));
        Seconds(2.f);
        logic->GoToOpenChestScreen();
        Seconds(5.f);
        render.RequestScreenshot(std::string(folder) + "/result-chest-cards-" + shape + ".png");
        EXPECT_TRUE(render.DrawFrame());
        pointer.ClickScreen({static_cast<float>(w) / 2.f, static_cast<float>(h) - 30.f});
        Seconds(5.f);
        render.RequestScreenshot(std::string(folder) + "/result-overview-" + shape + ".png");
        EXPECT_TRUE(render.DrawFrame());
        logic->ResetResultScreen();
        Seconds(0.1f);
    }
    engine::Screen::SetSize(1280, 720);
}

} // namespace
} // namespace fern
