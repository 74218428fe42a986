#include "config/TutorialConfig.h"

#include "config/DinoUnitConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "config/UnitConfig.h"
#include "engine/assets/FieldIO.h"
#include "engine/core/Log.h"

namespace fern {

FERN_ABSTRACT_ASSET_IMPL(TutorialStepConfig)
FERN_ASSET_IMPL(TutorialDialogStepConfig)
FERN_ASSET_IMPL(TutorialHighlightStepConfig)
FERN_ASSET_IMPL(TutorialDinoSummonStepConfig)
FERN_ASSET_IMPL(TutorialLevelConfig)
FERN_ASSET_IMPL(TutorialConfig)

namespace {

void ValidateTrigger(const TutorialTriggerConfig& trigger, const std::string& path, engine::AssetValidation& validation) {
    switch (trigger.trigger) {
    case TutorialTrigger::Timeout:
        if (trigger.timeout <= 0.f) validation.Error(path + ".timeout", "must be above 0 for Timeout");
        break;
    case TutorialTrigger::NeanderInView:
        if (!trigger.neander) validation.Error(path + ".neander", "required for NeanderInView");
        break;
    case TutorialTrigger::BuildingInView:
        if (!trigger.building) validation.Error(path + ".building", "required for BuildingInView");
        break;
    case TutorialTrigger::SpellCast:
        if (trigger.ensurePlayerHasSpell && !trigger.spellFilter)
            validation.Error(path + ".spellFilter", "required with ensurePlayerHasSpell");
        break;
    default: break;
    }
}

void ValidateHighlight(const TutorialHighlightModel& model, const std::string& path,
                       engine::AssetValidation& validation) {
    if (model.highlight == TutorialHighlight::ShotButton && !model.highlightShot)
        validation.Error(path + ".highlightShot", "required for ShotButton");
    if (model.highlight == TutorialHighlight::SpellButton && !model.highlightSpell)
        validation.Error(path + ".highlightSpell", "required for SpellButton");
}

} // namespace

bool TutorialHighlightModel::operator==(const TutorialHighlightModel& other) const {
    if (highlight != other.highlight) return false;
    if (highlight == TutorialHighlight::ShotButton) return highlightShot == other.highlightShot;
    if (highlight == TutorialHighlight::SpellButton) return highlightSpell == other.highlightSpell;
    return true;
}

void TutorialStepConfig::Validate(engine::AssetValidation& validation) const {
    ValidateTrigger(start, "start", validation);
    ValidateTrigger(end, "end", validation);
    if (delay < 0.f) validation.Error("delay", "must not be negative");
    if (gameplay == TutorialGameplay::Slowdown && (timeScale <= 0.f || timeScale > 1.f))
        validation.Error("timeScale", "must lie in (0, 1] for Slowdown");
}

std::string TutorialDialogStepConfig::Text() const { return LocalizedStringLookup::WithFallback(textLocalized, text); }

std::vector<std::string> TutorialDialogStepConfig::MoreText() const {
    std::vector<std::string> pages;
    pages.reserve(moreText.size());
    for (std::size_t i = 0; i < moreText.size(); ++i) {
        if (i < moreTextLocalized.size()) {
            pages.push_back(LocalizedStringLookup::WithFallback(moreTextLocalized[i], moreText[i]));
        } else {
            engine::Log::Error("TutorialDialogStep is missing localization for moreText entry " + std::to_string(i) +
                               " in tutorial step " + name);
            pages.push_back(moreText[i]);
        }
    }
    return pages;
}

void TutorialDialogStepConfig::Validate(engine::AssetValidation& validation) const {
    TutorialStepConfig::Validate(validation);
    if (text.empty() && textLocalized.IsEmpty()) validation.Error("text", "a dialog needs a text");
    ValidateHighlight(highlightModel, "highlightModel", validation);
}

void TutorialHighlightStepConfig::Validate(engine::AssetValidation& validation) const {
    TutorialStepConfig::Validate(validation);
    ValidateHighlight(highlightModel, "highlightModel", validation);
}

void TutorialDinoSummonStepConfig::Validate(engine::AssetValidation& validation) const {
    TutorialStepConfig::Validate(validation);
    if (!dinoToSummon) validation.Error("dinoToSummon", "required");
}

void TutorialLevelConfig::Validate(engine::AssetValidation& validation) const {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string path = "steps[" + std::to_string(i) + "]";
        if (!steps[i]) validation.Error(path, "missing step");
        for (std::size_t j = 0; j < i; ++j)
            if (steps[i] && steps[j] == steps[i])
                validation.Error(path, "step " + steps[i]->name + " comes twice; progress is saved by step name");
    }
}

int TutorialConfig::FindLevelNumberForTutorial(const TutorialLevelConfig* tutorialLevel) const {
    for (const auto& entry : entries)
        if (entry.tutorialLevelConfig.get() == tutorialLevel) return entry.levelNumber;
    return -1;
}

engine::Ref<TutorialLevelConfig> TutorialConfig::FindTutorialForLevel(int levelNumber) const {
    for (const auto& entry : entries)
        if (entry.levelNumber == levelNumber) return entry.tutorialLevelConfig;
    return nullptr;
}

void TutorialConfig::Validate(engine::AssetValidation& validation) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string path = "entries[" + std::to_string(i) + "]";
        if (entries[i].levelNumber < 1) validation.Error(path + ".levelNumber", "must be at least 1");
        if (!entries[i].tutorialLevelConfig) validation.Error(path + ".tutorialLevelConfig", "required");
    }
}

} // namespace fern
