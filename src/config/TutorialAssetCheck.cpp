#include "config/TutorialAssetCheck.h"

#include <algorithm>
#include <filesystem>

#include "config/DinoUnitConfig.h"
#include "config/GameConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/IslandConfig.h"
#include "config/LevelConfig.h"
#include "config/RootConfig.h"
#include "config/ShotConfig.h"
#include "config/SimpleLevelConfig.h"
#include "config/SpellConfig.h"
#include "config/TutorialConfig.h"
#include "config/UnitConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/AssetDatabase.h"

namespace fern {

namespace {

/// What one level offers a tutorial step.
struct LevelContents {
    std::string levelName;
    engine::Ref<IngameInventoryConfig> inventory;
    std::vector<const UnitConfig*> neanders;
    std::vector<const UnitConfig*> buildings;
};

LevelContents ContentsOf(const RootConfig& root, const WorldConfig& world, int levelNumber) {
    LevelContents contents;
    engine::Ref<LevelConfig> level = world.FindLevelByNumber(levelNumber);
    if (!level) return contents;
    contents.levelName = level->name;
    contents.inventory = root.game ? root.game->inventory : nullptr;
    if (level->inventoryOverride && (!contents.inventory || !contents.inventory->cannotBeOverridenByLevel))
        contents.inventory = level->inventoryOverride;
    if (auto* simple = dynamic_cast<const SimpleLevelConfig*>(level.get())) {
        for (const auto& gate : simple->gates) {
            if (gate.gate) contents.buildings.push_back(gate.gate.get());
            for (const auto& spawn : gate.spawnList)
                if (spawn.neander) contents.neanders.push_back(spawn.neander.get());
        }
    }
    // The cage of a dino the level frees stands in for its last gate.
    if (std::optional<LevelId> id = world.FindLevelIdForLevel(level.get()))
        for (const auto& unlockable : world.GetLevelById(*id).unlockables)
            if (auto* dino = dynamic_cast<const DinoUnlockConfig*>(unlockable.get()); dino && dino->dino && dino->dino->cageBuilding)
                contents.buildings.push_back(dino->dino->cageBuilding.get());
    return contents;
}

bool Holds(const std::vector<const UnitConfig*>& units, const UnitConfig* unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

class StepChecker {
public:
    StepChecker(std::vector<std::string>& problems, const std::string& tutorial, const LevelContents& level)
        : problems(problems), tutorial(tutorial), level(level) {}

    void Check(const TutorialStepConfig& step) {
        stepName = step.name;
        CheckTrigger(step.start, "start", step);
        CheckTrigger(step.end, "end", step);
        if (auto* dialog = dynamic_cast<const TutorialDialogStepConfig*>(&step))
            CheckHighlight(dialog->highlightModel, step);
        else if (auto* highlight = dynamic_cast<const TutorialHighlightStepConfig*>(&step))
            CheckHighlight(highlight->highlightModel, step);
        else if (auto* summon = dynamic_cast<const TutorialDinoSummonStepConfig*>(&step); summon && !summon->dinoToSummon)
            Problem("dinoToSummon", "names no dino");
    }

private:
    void Problem(const std::string& field, const std::string& reason) {
        problems.push_back("tutorial '" + tutorial + "' step '" + stepName + "': " + field + ": " + reason);
    }

    bool HasShot(const ShotConfig* shot) const {
        if (!level.inventory) return false;
        for (const auto& owned : level.inventory->shots)
            if (owned.get() == shot) return true;
        return false;
    }

    bool HasSpell(const SpellConfig* spell, const TutorialStepConfig& step) const {
        if (level.inventory)
            for (const auto& slot : level.inventory->spells)
                if (slot.spellConfig.get() == spell) return true;
        // A step that keeps the spell in the player's hand gives it a button.
        for (const TutorialTriggerConfig* trigger : {&step.start, &step.end})
            if (trigger->trigger == TutorialTrigger::SpellCast && trigger->ensurePlayerHasSpell &&
                trigger->spellFilter.get() == spell)
                return true;
        return false;
    }

    void CheckHighlight(const TutorialHighlightModel& model, const TutorialStepConfig& step) {
        const std::string where = "level " + level.levelName;
        switch (model.highlight) {
        case TutorialHighlight::DinoBuyButton:
            if (!level.inventory || level.inventory->dinos.empty())
                Problem("highlightModel.highlight", "DinoBuyButton, but " + where + " has no dino to buy");
            break;
        case TutorialHighlight::ShotButton:
            if (model.highlightShot && !HasShot(model.highlightShot.get()))
                Problem("highlightModel.highlightShot",
                        "the shot button of " + model.highlightShot->name + " does not exist in " + where);
            break;
        case TutorialHighlight::SpellButton:
            if (model.highlightSpell && !HasSpell(model.highlightSpell.get(), step))
                Problem("highlightModel.highlightSpell",
                        "the spell button of " + model.highlightSpell->name + " does not exist in " + where);
            break;
        default: break;
        }
    }

    void CheckTrigger(const TutorialTriggerConfig& trigger, const std::string& field, const TutorialStepConfig& step) {
        const std::string where = "level " + level.levelName;
        switch (trigger.trigger) {
        case TutorialTrigger::NeanderInView:
            if (trigger.neander && !Holds(level.neanders, trigger.neander.get()))
                Problem(field + ".neander", trigger.neander->name + " never comes in " + where);
            break;
        case TutorialTrigger::BuildingInView:
            if (trigger.building && !Holds(level.buildings, trigger.building.get()))
                Problem(field + ".building", trigger.building->name + " does not stand in " + where);
            break;
        case TutorialTrigger::SpellCast:
            if (trigger.spellFilter && !HasSpell(trigger.spellFilter.get(), step))
                Problem(field + ".spellFilter", trigger.spellFilter->name + " cannot be cast in " + where);
            break;
        case TutorialTrigger::ReachedFrontOfEgg:
        case TutorialTrigger::ReachedFinalGate:
            Problem(field + ".trigger", "nothing in the game raises this trigger; the step would wait for ever");
            break;
        default: break;
        }
    }

    std::vector<std::string>& problems;
    const std::string& tutorial;
    const LevelContents& level;
    std::string stepName;
};

/// The loader's own problems in the step files, repeated with their tutorial and step.
void RepeatLoadProblems(const engine::AssetDatabase& database, const std::string& tutorial,
                        const TutorialStepConfig& step, std::vector<std::string>& problems) {
    for (const auto& problem : database.Problems())
        if (std::filesystem::path(problem.file).stem().string() == step.name)
            problems.push_back("tutorial '" + tutorial + "' step '" + step.name + "': " +
                               (problem.field.empty() ? "" : problem.field + ": ") + problem.reason);
}

} // namespace

void TutorialAssetCheck::Run(const engine::AssetDatabase& database, std::vector<std::string>& problems) {
    for (const auto& root : database.All<RootConfig>()) {
        if (!root->tutorial || !root->world) continue;
        const TutorialConfig& catalogue = *root->tutorial;
        for (std::size_t i = 0; i < catalogue.entries.size(); ++i) {
            const TutorialLevelEntry& entry = catalogue.entries[i];
            if (!entry.tutorialLevelConfig) continue;
            const std::string& tutorial = entry.tutorialLevelConfig->name;
            LevelContents level = ContentsOf(*root, *root->world, entry.levelNumber);
            if (level.levelName.empty()) {
                problems.push_back("tutorial '" + tutorial + "': runs on level number " +
                                   std::to_string(entry.levelNumber) + ", which the world does not have");
                continue;
            }
            StepChecker checker(problems, tutorial, level);
            for (const auto& step : entry.tutorialLevelConfig->steps) {
                if (!step) continue;
                RepeatLoadProblems(database, tutorial, *step, problems);
                checker.Check(*step);
            }
        }
    }
}

} // namespace fern
