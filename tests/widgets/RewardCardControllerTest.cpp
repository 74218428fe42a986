// The reward card on the authored template: what a card shows for each kind of reward pack, a
// locked card, taps, and the level bar running the cards just gained into it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "config/DinoUnitConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "config/RewardPackConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderPass.h"
#include "save/DinosSaveData.h"
#include "save/ShotsSaveData.h"
#include "widgets/CardLevelBarController.h"
#include "widgets/RewardCardController.h"

namespace fern {
namespace {

using Style = RewardCardController::CardStyle;
using Bar = RewardCardController::LevelUpBarStyle;

engine::Ref<LevelUpgradeCostsConfig> Costs(std::vector<int> cards) {
    auto costs = std::make_shared<LevelUpgradeCostsConfig>();
    for (int c : cards) {
        LevelUpgradeCost cost;
        cost.cardCost = c;
        cost.coinCost = 100;
        costs->levels.push_back(cost);
    }
    return costs;
}

class RewardCardTest : public ::testing::Test {
protected:
    RewardCardTest() {
        canvas.AddComponent<engine::Canvas>();
        recipe = library.TryGet(RewardCardController::kTemplatePath);
        dino->name = "Snappy";
        dino->dinoTitle = "Snappy";
        dino->cardPortrait = {"cards/dinos/snappy.svg"};
        dino->upgrade.costs = Costs({10, 20, 40});
        shot->name = "Rock Shot";
        shot->cardPortrait = {"cards/shots/rock-shot.svg"};
        shot->upgrade.costs = Costs({5});
    }

    RewardCardController& Card(const RewardPackConfig& pack, bool showLevelBar = true) {
        return RewardCardController::Instantiate(*recipe, canvas, pack, &dinos, &shots, showLevelBar, true);
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) engine.Step(1.f / 60.f);
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject().ActiveInHierarchy(); }
    static bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Card Test");
    engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    engine::TemplateLibrary library;
    const engine::Template* recipe = nullptr;
    engine::Ref<DinoUnitConfig> dino = std::make_shared<DinoUnitConfig>();
    engine::Ref<ShotConfig> shot = std::make_shared<ShotConfig>();
    DinosSaveData dinos;
    ShotsSaveData shots;
};

TEST_F(RewardCardTest, EachKindOfPackShowsItsAmountAndOnlyUnitCardsGetALevelBar) {
    ASSERT_NE(recipe, nullptr) << (library.Problems().empty() ? "" : library.Problems().front().ToString());
    DinoSaveData& record = dinos.GetOrCreateDino(*dino);
    record.LevelUp();  // level 2
    record.collectedCards = 14;
    record.unclaimedCards = 4;  // still on their way in: not yet counted in the bar

    auto dinoPack = std::make_shared<DinoPackConfig>();
    dinoPack->dino = dino;
    dinoPack->amount = 4;
    auto shotPack = std::make_shared<ShotPackConfig>();
    shotPack->shot = shot;
    shotPack->amount = 3;
    auto coins = std::make_shared<CoinPackConfig>();
    coins->amount = 120;
    auto diamonds = std::make_shared<DiamondPackConfig>();
    diamonds->amount = 5;
    auto spell = std::make_shared<SpellBoosterPackConfig>();
    spell->spell = std::make_shared<FreezeSpellConfig>();
    spell->amount = 2;
    auto item = std::make_shared<DinoItemPackConfig>();
    item->dino = dino;
    item->level = 5;

    struct Case {
        const RewardPackConfig* pack;
        Style style;
        std::string gained;
        Bar bar;
        std::string title;
    };
    // Without a localization lookup a title shows its fallback marked " (Loca!)".
    for (const Case& c : {Case{dinoPack.get(), Style::DinoOrShot, "x4", Bar::Lower, "Snappy (Loca!)"},
                          Case{shotPack.get(), Style::DinoOrShot, "x3", Bar::Lower, ""},
                          Case{coins.get(), Style::Coins, "+120", Bar::None, "Coins"},
                          Case{diamonds.get(), Style::Diamonds, "+5", Bar::None, "Diamonds"},
                          Case{spell.get(), Style::DinoOrShot, "x2", Bar::None, ""},
                          Case{item.get(), Style::DinoItem, "", Bar::None, ""}}) {
        RewardCardController& card = Card(*c.pack);
        SCOPED_TRACE(card.model().title + " " + std::to_string(static_cast<int>(c.style)));
        EXPECT_EQ(card.model().cardStyle, c.style);
        EXPECT_EQ(card.ShownGainedText(), c.gained);
        EXPECT_EQ(card.model().levelUpBar, c.bar);
        EXPECT_EQ(Shown(card.view.levelUpBar), c.bar != Bar::None);
        if (!c.title.empty()) {
            EXPECT_EQ(card.view.cardTitle->text, c.title);
        }
        EXPECT_FALSE(card.view.portraitImage->sprite.IsEmpty());
    }

    // The dino card's bar: the record's level, collected minus unclaimed, the cost of the next level.
    RewardCardController::Model model = RewardCardController::ModelFor(*dinoPack, &dinos, &shots, true, true);
    EXPECT_EQ(model.level, 2);
    EXPECT_EQ(model.cardsCollected, 10);
    EXPECT_EQ(model.cardsRequired, 20);
    EXPECT_FALSE(model.isMaxed);
    // A shot at its last level is maxed; an item card shows its rarity.
    shots.GetOrCreateShot(*shot).level = 2;
    EXPECT_TRUE(RewardCardController::ModelFor(*shotPack, &dinos, &shots, true, true).isMaxed);
    RewardCardController& itemCard = Card(*item);
    EXPECT_TRUE(Shown(itemCard.view.dinoItemEpicText));
    EXPECT_FALSE(Shown(itemCard.view.dinoItemRareText));
    EXPECT_EQ(itemCard.view.dinoItemLevelText->text, "2");
    // No level bar when the caller asks for none.
    EXPECT_FALSE(Shown(Card(*dinoPack, false).view.levelUpBar));
}

TEST_F(RewardCardTest, ALockedCardIsGreyNotTappableAndHasNoBarAndAnUnlockedOneCallsBack) {
    ASSERT_NE(recipe, nullptr);
    RewardCardController& card = RewardCardController::Create(*recipe, canvas);
    int taps = 0;
    RewardCardController::Model model;
    model.title = "Stompy";
    model.cardPortrait = {"cards/dinos/stompy.svg"};
    model.isLocked = true;
    model.levelUpBar = Bar::Upper;
    model.cardsJustGained = 3;
    model.onClickCallback = [&] { ++taps; };
    card.UpdateModel(model, false);
    EXPECT_FALSE(card.view.button->interactable);
    EXPECT_FALSE(Shown(card.view.levelUpBar));
    EXPECT_FALSE(Shown(card.view.cardTitle));
    EXPECT_TRUE(Shown(card.view.lockedText));
    EXPECT_EQ(card.ShownGainedText(), "");
    EXPECT_LT(card.view.portraitImage->color.r, 0.5f);
    card.view.button->Press();
    EXPECT_EQ(taps, 0);

    model.isLocked = false;
    card.UpdateModel(model, false);
    EXPECT_TRUE(card.view.button->interactable);
    EXPECT_TRUE(Shown(card.view.levelUpBar));
    EXPECT_EQ(engine::RectTransform::Of(card.view.levelUpBar->gameObject()).anchoredPosition.y,
              card.view.upperLevelUpBarPosition->anchoredPosition.y);
    card.view.button->Press();
    EXPECT_EQ(taps, 1);

    // A kind of pack the card does not know is an authoring fault, named.
    struct OddPack : RewardPackConfig {};
    OddPack odd;
    odd.name = "Odd Pack";
    try {
        RewardCardController::ModelFor(odd, nullptr, nullptr, true, true);
        ADD_FAILURE() << "no error";
    } catch (const engine::GameError& e) {
        EXPECT_STREQ(e.what(), "unknown reward pack: Odd Pack ");
    }
}

TEST_F(RewardCardTest, TheBarCountsTheGainedCardsInAndTurnsGreenAtTheRequirement) {
    ASSERT_NE(recipe, nullptr);
    RewardCardController& card = RewardCardController::Create(*recipe, canvas);
    RewardCardController::Model model;
    model.levelUpBar = Bar::Lower;
    model.level = 3;
    model.cardsCollected = 12;
    model.cardsRequired = 10;
    model.cardsJustGained = 4;
    card.UpdateModel(model, true);
    CardLevelBarController& bar = *card.view.levelUpBar;
    engine.Step(1.f / 60.f);
    EXPECT_EQ(bar.view.progressLabel->text, "8 / 10") << "the count starts where it was before";
    EXPECT_TRUE(Shown(bar.view.blueBar));
    EXPECT_FALSE(Shown(bar.view.greenBar));
    EXPECT_TRUE(Shown(bar.view.whiteBar));
    float full = bar.view.greenBar->size().x;
    EXPECT_NEAR(bar.view.whiteBar->size().x, full, 0.01f) << "the white bar shows where it ends at once";
    EXPECT_NEAR(bar.view.blueBar->size().x, full * 0.8f, 0.01f);

    bool turnedGreenAtTen = false;
    for (int i = 0; i < 120 && bar.isAnimating(); ++i) {
        engine.Step(1.f / 60.f);
        if (Shown(bar.view.greenBar)) {
            turnedGreenAtTen = bar.shownCount() >= 10.f && bar.shownCount() < 12.f;
            break;
        }
        EXPECT_LT(bar.shownCount(), 10.f);
    }
    EXPECT_TRUE(turnedGreenAtTen);
    Seconds(1.f);
    EXPECT_EQ(bar.view.progressLabel->text, "12 / 10");
    EXPECT_TRUE(Shown(bar.view.greenArrowIcon));

    model.isMaxed = true;
    card.UpdateModel(model, false);
    EXPECT_TRUE(Shown(bar.view.maxedOutLabel));
    EXPECT_FALSE(Shown(bar.view.progressLabel));
    EXPECT_NEAR(bar.view.blueBar->size().x, full, 0.01f);
}

// Cards of every kind at full and at the result screen's half size on a 1280x720 screen, to
// look at: FERN_CARD_PREVIEW_DIR=/tmp/cards fernmoor_tests --gtest_filter='*CardPreview*'.
TEST_F(RewardCardTest, CardPreview) {
    const char* folder = std::getenv("FERN_CARD_PREVIEW_DIR");
    if (!folder) GTEST_SKIP() << "set FERN_CARD_PREVIEW_DIR to draw the card preview";
    ASSERT_NE(recipe, nullptr);
    engine::Screen::SetSize(1280, 720);
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1920.f, 1080.f};
    dinos.GetOrCreateDino(*dino).collectedCards = 6;
    auto dinoPack = std::make_shared<DinoPackConfig>();
    dinoPack->dino = dino;
    dinoPack->amount = 4;
    auto shotPack = std::make_shared<ShotPackConfig>();
    shotPack->shot = shot;
    shotPack->shot->shotTitle = "Rock Shot";
    shotPack->amount = 3;
    auto coins = std::make_shared<CoinPackConfig>();
    coins->amount = 120;
    auto diamonds = std::make_shared<DiamondPackConfig>();
    diamonds->amount = 5;
    auto item = std::make_shared<DinoItemPackConfig>();
    item->dino = dino;
    item->fallbackSprite = {"cards/items/random-item.svg"};
    item->chooseDinoRandomly = true;
    item->level = 5;
    const RewardPackConfig* packs[] = {dinoPack.get(), shotPack.get(), coins.get(), diamonds.get(), item.get()};
    float x = -760.f;
    for (const RewardPackConfig* pack : packs) {
        RewardCardController& big = Card(*pack);
        engine::RectTransform::Of(big.gameObject()).anchoredPosition = {x, 230.f};
        RewardCardController& small =
            RewardCardController::Instantiate(*recipe, canvas, *pack, &dinos, &shots, false, true);
        engine::RectTransform::Of(small.gameObject()).anchoredPosition = {x, -250.f};
        small.transform().SetLocalScale({0.5f, 0.5f, 1.f});
        x += 330.f;
    }
    RewardCardController& locked = RewardCardController::Create(*recipe, canvas);
    RewardCardController::Model model = RewardCardController::ModelFor(*dinoPack, &dinos, &shots, true, true);
    model.isLocked = true;
    locked.UpdateModel(model, false);
    engine::RectTransform::Of(locked.gameObject()).anchoredPosition = {-760.f + 5 * 330.f, 230.f};
    Seconds(2.f);
    auto renderer = engine::SdlRenderer::Headless(1280, 720);
    engine::RenderSystem render(*renderer);
    engine::UiRenderPass ui(render);
    render.RequestScreenshot((std::filesystem::path(folder) / "reward-cards-1280x720.png").string());
    EXPECT_TRUE(render.DrawFrame());
}

} // namespace
} // namespace fern
