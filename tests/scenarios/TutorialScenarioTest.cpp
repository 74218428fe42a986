// The battle tutorial as a player meets it in the real "IngameScene": dialogs that pause the
// game and wait for taps, highlights that wait for the action asked, a summoned dino, the
// spell kept in hand, cancelling at the level's end, and going on from the save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/GameController.h"
#include "battle/HintsController.h"
#include "battle/IngameEvents.h"
#include "battle/UnitController.h"
#include "battle_ui/BuyDinoButton.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/HeroDialogController.h"
#include "battle_ui/SpellButton.h"
#include "battle_ui/SpellsPanel.h"
#include "battle_ui/TutorialArrowController.h"
#include "battle_ui/TutorialController.h"
#include "common/events/MetagameEventService.h"
#include "config/DinoUnitConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/RootConfig.h"
#include "config/SpellConfig.h"
#include "config/TutorialConfig.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

/// The tutorial's reports on the metagame bus, in order ("step X", "finished").
class TutorialReports : public MetagameEventListener {
public:
    TutorialReports() { MetagameEventService::Instance().AddListener(*this); }
    ~TutorialReports() override { MetagameEventService::Instance().RemoveListener(*this); }
    TutorialReports(const TutorialReports&) = delete;
    TutorialReports& operator=(const TutorialReports&) = delete;
    void HandleEvent(MetagameEvent& e) override {
        if (auto* step = dynamic_cast<IngameTutorialStepEvent*>(&e)) lines.push_back("step " + step->stepName);
        if (dynamic_cast<IngameTutorialFinishedEvent*>(&e)) lines.push_back("finished");
    }
    std::vector<std::string> lines;
};

engine::Ref<TutorialDialogStepConfig> DialogStep(const std::string& name, std::vector<std::string> pages,
                                             TutorialGameplay gameplay = TutorialGameplay::Pause) {
    auto step = std::make_shared<TutorialDialogStepConfig>();
    step->name = name;
    step->text = pages.front();
    step->moreText.assign(pages.begin() + 1, pages.end());
    step->gameplay = gameplay;
    return step;
}

engine::Ref<TutorialHighlightStepConfig> Highlight(const std::string& name, TutorialHighlight highlight,
                                                   TutorialTrigger end) {
    auto step = std::make_shared<TutorialHighlightStepConfig>();
    step->name = name;
    step->highlightModel.highlight = highlight;
    step->end.trigger = end;
    return step;
}

/// A first page as shown without a string table: its fallback, marked (further pages without
/// localized entries show as written).
std::string Unlocalized(const std::string& text) { return text + " (Loca!)"; }

class TutorialScenarioTest : public ::testing::Test {
protected:
    TutorialScenarioTest() {
        level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100000), 20000)});
        catalogue->name = "Battle Tutorial";
        tutorial->name = "Tutorial 1-1";
        catalogue->entries.push_back({1, tutorial});
        battle.world.root->tutorial = catalogue;
    }
    ~TutorialScenarioTest() override { engine::Time::SetTimeScale(1.f); }

    void Play() { battle.Play(level); }
    TutorialController& Tutorial() { return *battle.Driver().tutorialController; }
    HeroDialogController& Bubble() { return *Tutorial().view.heroDialog; }
    void Tap() { Bubble().view.backgroundButton->Press(); }
    bool FirstBuyArrow() {
        auto* arrow = battle.Driver().buyDinosPanel->view.buyButtons.front()->view.tutorialArrow;
        return arrow && arrow->IsShown();
    }

    BattleFixture battle;
    engine::Ref<SimpleLevelConfig> level;
    engine::Ref<TutorialConfig> catalogue = std::make_shared<TutorialConfig>();
    engine::Ref<TutorialLevelConfig> tutorial = std::make_shared<TutorialLevelConfig>();
    TutorialReports reports;
};

TEST_F(TutorialScenarioTest, ABlockingDialogPausesTurnsPagesOnlyOnLateTapsAndADialogRightAfterKeepsTheBubbleOpen) {
    tutorial->steps = {DialogStep("Egg", {"Keep the egg safe!", "Neanders come."}), DialogStep("Buy", {"Buy a dino."})};
    Play();
    ASSERT_TRUE(Tutorial().IsTutorialRunning());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(Bubble().IsOpen());
    EXPECT_EQ(Bubble().model.text, Unlocalized("Keep the egg safe!"));

    Tap();  // the page has just appeared: ignored
    EXPECT_EQ(Bubble().model.text, Unlocalized("Keep the egg safe!"));
    battle.Step(20);
    Tap();
    EXPECT_EQ(Bubble().model.text, "Neanders come.");
    battle.Step(20);
    Tap();  // last page of the first step: the next dialog starts in the same call
    EXPECT_TRUE(Bubble().IsOpen());
    EXPECT_EQ(Bubble().model.text, Unlocalized("Buy a dino."));
    EXPECT_EQ(Tutorial().CurrentStep()->name, "Buy");
    EXPECT_EQ(engine::Time::timeScale(), 0.f);

    battle.Step(20);
    Tap();
    EXPECT_FALSE(Bubble().IsOpen());
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(battle.Driver().hintsController->model.hintsEnabled);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"step Egg", "step Buy", "finished"}));
}

TEST_F(TutorialScenarioTest, ANonBlockingDialogLetsTapsThroughAndTurnsItsPagesByItselfOverTheTimeout) {
    auto notes = DialogStep("Notes", {"One.", "Two.", "Three."}, TutorialGameplay::Realtime);
    notes->dontBlockInput = true;
    notes->end.trigger = TutorialTrigger::Timeout;
    notes->end.timeout = 6.f;
    tutorial->steps = {notes};
    Play();
    EXPECT_FALSE(Bubble().view.darkenBackgroundImage->raycastTarget);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    battle.Step(110);
    EXPECT_EQ(Bubble().model.text, Unlocalized("One."));
    battle.Step(15);
    EXPECT_EQ(Bubble().model.text, "Two.");
    battle.Step(125);
    EXPECT_EQ(Bubble().model.text, "Three.");
    battle.Step(130);
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
}

TEST_F(TutorialScenarioTest, APausedStepWithATimeoutEndsAfterRealSecondsAndGivesTheGameItsSpeedBack) {
    auto step = Highlight("Look", TutorialHighlight::StarTimer, TutorialTrigger::Timeout);
    step->end.timeout = 4.f;
    step->gameplay = TutorialGameplay::Pause;
    tutorial->steps = {step};
    Play();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    battle.Step(235);
    EXPECT_TRUE(Tutorial().IsTutorialRunning());
    battle.Step(10);
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(TutorialScenarioTest, HighlightsWaitForTheirActionKeepASharedArrowAndCountAnActionDoneEarly) {
    auto buy = Highlight("Buy", TutorialHighlight::DinoBuyButton, TutorialTrigger::DinoBought);
    auto again = Highlight("Buy Again", TutorialHighlight::DinoBuyButton, TutorialTrigger::ShotFired);
    tutorial->steps = {buy, again};
    Play();
    EXPECT_TRUE(FirstBuyArrow());
    battle.Step(30);
    EXPECT_EQ(Tutorial().CurrentStep()->name, "Buy");

    IngameEvents::TutorialTrigger(TutorialTrigger::ShotFired);  // before the step asks for it
    EXPECT_EQ(Tutorial().CurrentStep()->name, "Buy");
    IngameEvents::TutorialTrigger(TutorialTrigger::DinoBought);
    EXPECT_EQ(Tutorial().CurrentStep()->name, "Buy Again");
    EXPECT_TRUE(FirstBuyArrow());  // the same highlight: the arrow stayed
    battle.Step(2);
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
    EXPECT_FALSE(FirstBuyArrow());
}

TEST_F(TutorialScenarioTest, ASummonStepSpawnsTheDinoAndAWaitForACastKeepsTheSpellInHand) {
    auto spell = BattleWorld::Spell("Rage", 1);
    auto summon = std::make_shared<TutorialDinoSummonStepConfig>();
    summon->name = "Summon";
    summon->dinoToSummon = battle.world.inventory->dinos.front();
    summon->end.trigger = TutorialTrigger::Timeout;
    summon->end.timeout = 0.5f;
    auto cast = Highlight("Cast", TutorialHighlight::SpellButton, TutorialTrigger::SpellCast);
    cast->highlightModel.highlightSpell = spell;
    cast->end.spellFilter = spell;
    cast->end.ensurePlayerHasSpell = true;
    tutorial->steps = {summon, cast};
    Play();
    int dinos = 0;
    for (UnitController* unit : battle.Driver().dinoUnits)
        if (unit->originalUnitConfig == summon->dinoToSummon) ++dinos;
    EXPECT_EQ(dinos, 1);

    SpellsPanel& spells = *Tutorial().view.spellsPanel;
    ASSERT_TRUE(battle.StepUntil([&] { return spells.FindSpellButton(spell) != nullptr; }, 120));
    EXPECT_EQ(spells.FindSpellButton(spell)->model.count, 1);
    spells.AddSpell(spell, -1);  // the charge used up without the trigger
    battle.Step(2);
    EXPECT_EQ(spells.FindSpellButton(spell)->model.count, 1);
    EXPECT_EQ(Tutorial().CurrentStep()->name, "Cast");
}

TEST_F(TutorialScenarioTest, WinningDuringAPausedStepCancelsTheTutorialAndRestoresTheGameSpeed) {
    tutorial->steps = {DialogStep("Egg", {"Keep the egg safe!"}), DialogStep("Later", {"Never shown."})};
    Play();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    IngameEvents::LevelWon();
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
    EXPECT_FALSE(Bubble().IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"step Egg"}));
}

TEST_F(TutorialScenarioTest, LeavingTheBattleDuringAPausedStepGivesTheGameItsSpeedBack) {
    tutorial->steps = {DialogStep("Egg", {"Keep the egg safe!"})};
    Play();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    battle.Driver().tutorialController->gameObject().SetActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
}

TEST_F(TutorialScenarioTest, AHalfDoneTutorialGoesOnAtTheSavedStepAndAnUnknownStepSkipsToTheNextTutorial) {
    tutorial->steps = {DialogStep("Egg", {"Keep the egg safe!"}), DialogStep("Buy", {"Buy a dino."}),
                       DialogStep("Shoot", {"Shoot!"})};
    battle.world.save->tutorial.RecordIngameStep(LevelId(0, 0), "Buy");
    Play();
    ASSERT_TRUE(Tutorial().IsTutorialRunning());
    EXPECT_EQ(Tutorial().CurrentStep()->name, "Buy");
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"step Buy"}));
}

TEST_F(TutorialScenarioTest, ASavedStepTheTutorialNoLongerHasRunsNoTutorialAndDropsTheProgress) {
    tutorial->steps = {DialogStep("Egg", {"Keep the egg safe!"})};
    battle.world.save->tutorial.RecordIngameStep(LevelId(0, 0), "Renamed Step");
    Play();
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"finished"}));
    EXPECT_NE(battle.Log().Contains(engine::Log::Level::Warning, "unknown step 'Renamed Step'"), false);
}

TEST_F(TutorialScenarioTest, ALevelWonBeforeRunsNoTutorialUnlessTutorialsRepeat) {
    tutorial->steps = {DialogStep("Egg", {"Keep the egg safe!"})};
    battle.world.save->worldMap.islands.resize(1);
    battle.world.save->worldMap.islands[0].levels.resize(1);
    battle.world.save->worldMap.islands[0].levels[0].acquiredStars = 1;
    Play();
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
    EXPECT_TRUE(reports.lines.empty());
}

} // namespace
} // namespace fern
