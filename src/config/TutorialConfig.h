#pragma once
// The battle tutorial's designer data: which tutorial runs on which level, and its steps.
//
// Every step is a config asset of its own; its asset name is the step's name in logs, in
// analytics and in the save record's tutorial progress, so a renamed step no longer resumes.
#include <string>
#include <vector>

#include "config/LocalizedString.h"
#include "config/TutorialTrigger.h"
#include "engine/assets/Fields.h"

namespace fern {

class BuildingConfig;
class DinoUnitConfig;
class NeanderUnitConfig;
class ShotConfig;
class SpellConfig;

/// What happens to the game speed while a step is shown.
FERN_ENUM(TutorialGameplay, Pause, Slowdown, Realtime)

/// The HUD element a step points at.
FERN_ENUM(TutorialHighlight, None, MoveToFrontOfEgg, MoveToTheRight, AppleTree, StarTimer, DinoBuyButton, ShotButton,
          SpellButton, MoveToTheLeft)

/// What must happen before a step begins, or what ends it.
struct TutorialTriggerConfig {
    TutorialTrigger trigger = TutorialTrigger::None;
    /// Seconds of real time, for `Timeout`.
    float timeout = 0.f;
    /// World x the battle camera must reach, for `CameraMoved`.
    int cameraDistance = 0;
    /// For `NeanderInView`.
    engine::Ref<NeanderUnitConfig> neander;
    /// For `BuildingInView`.
    engine::Ref<BuildingConfig> building;
    /// For `SpellCast`: the spell the player is asked to cast.
    engine::Ref<SpellConfig> spellFilter;
    /// For `SpellCast`: keep one charge of `spellFilter` in the player's hand while waiting.
    bool ensurePlayerHasSpell = false;
    FERN_FIELDS(TutorialTriggerConfig, trigger, timeout, cameraDistance, neander, building, spellFilter,
                ensurePlayerHasSpell)
};

/// A highlight and, for the shot and spell buttons, which button.
struct TutorialHighlightModel {
    TutorialHighlight highlight = TutorialHighlight::None;
    engine::Ref<ShotConfig> highlightShot;
    engine::Ref<SpellConfig> highlightSpell;
    FERN_FIELDS(TutorialHighlightModel, highlight, highlightShot, highlightSpell)

    /// Same highlight; for `ShotButton` the same shot asset, for `SpellButton` the same spell.
    bool operator==(const TutorialHighlightModel& other) const;
};

/// The base of every battle tutorial step.
class TutorialStepConfig : public engine::Asset {
public:
    TutorialTriggerConfig start;
    TutorialTriggerConfig end;
    /// Seconds of game time between the start trigger and the step's start.
    float delay = 0.f;
    TutorialGameplay gameplay = TutorialGameplay::Realtime;
    /// Game speed while shown, for `Slowdown`.
    float timeScale = 1.f;
    FERN_ABSTRACT_ASSET(TutorialStepConfig, engine::Asset, start, end, delay, gameplay, timeScale)

    void Validate(engine::AssetValidation& validation) const override;

protected:
    TutorialStepConfig() = default;
};

/// The hero speaks in a speech bubble (one or more pages), with a highlight.
class TutorialDialogStepConfig : public TutorialStepConfig {
public:
    bool darkenBackground = false;
    /// The player plays on while the bubble shows; its pages turn by themselves.
    bool dontBlockInput = false;
    bool lowerPosition = false;
    /// Fallback texts, shown when the localized ones cannot be found.
    std::string text;
    std::vector<std::string> moreText;
    LocalizedString textLocalized;
    std::vector<LocalizedString> moreTextLocalized;
    TutorialHighlightModel highlightModel;
    /// Kept for old assets; not read.
    TutorialHighlight highlightDeprecated = TutorialHighlight::None;
    FERN_ASSET(TutorialDialogStepConfig, TutorialStepConfig, darkenBackground, dontBlockInput, lowerPosition, text,
               moreText, textLocalized, moreTextLocalized, highlightModel, highlightDeprecated)

    /// The first page: `textLocalized` with `text` as the fallback.
    std::string Text() const;
    /// The further pages; a page without a localized entry is used as written and logged.
    std::vector<std::string> MoreText() const;

    void Validate(engine::AssetValidation& validation) const override;
};

/// A highlight only.
class TutorialHighlightStepConfig : public TutorialStepConfig {
public:
    /// Kept for old assets; not read.
    TutorialHighlight highlight = TutorialHighlight::None;
    TutorialHighlightModel highlightModel;
    FERN_ASSET(TutorialHighlightStepConfig, TutorialStepConfig, highlight, highlightModel)

    void Validate(engine::AssetValidation& validation) const override;
};

/// A dino is spawned for the player, paid from the tree as a purchase is, without a cooldown.
class TutorialDinoSummonStepConfig : public TutorialStepConfig {
public:
    engine::Ref<DinoUnitConfig> dinoToSummon;
    FERN_ASSET(TutorialDinoSummonStepConfig, TutorialStepConfig, dinoToSummon)

    void Validate(engine::AssetValidation& validation) const override;
};

/// The steps of one level's tutorial, in order.
class TutorialLevelConfig : public engine::Asset {
public:
    std::vector<engine::Ref<TutorialStepConfig>> steps;
    FERN_ASSET(TutorialLevelConfig, engine::Asset, steps)

    void Validate(engine::AssetValidation& validation) const override;
};

/// Which tutorial runs on which level.
struct TutorialLevelEntry {
    /// The level's 1-based running number over all islands in world order.
    int levelNumber = 0;
    engine::Ref<TutorialLevelConfig> tutorialLevelConfig;
    FERN_FIELDS(TutorialLevelEntry, levelNumber, tutorialLevelConfig)
};

/// The battle tutorial catalogue (RootConfig.tutorial).
class TutorialConfig : public engine::Asset {
public:
    std::vector<TutorialLevelEntry> entries;
    FERN_ASSET(TutorialConfig, engine::Asset, entries)

    /// The level number of the first entry running `tutorialLevel`, or -1.
    int FindLevelNumberForTutorial(const TutorialLevelConfig* tutorialLevel) const;
    /// The tutorial of the first entry for that level number, or none.
    engine::Ref<TutorialLevelConfig> FindTutorialForLevel(int levelNumber) const;

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
