#include "worldmap/tutorial/MetagameTutorialConfig.h"

#include "config/IslandConfig.h"
#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(MetagameTutorialSpeakerConfig)
FERN_ABSTRACT_ASSET_IMPL(MetagameTutorialStepConfig)
FERN_ASSET_IMPL(MetagameTutorialHighlightStepConfig)
FERN_ASSET_IMPL(MetagameTutorialDialogStepConfig)
FERN_ASSET_IMPL(MetagameTutorial_CameraPan_StepConfig)
FERN_ASSET_IMPL(MetagameTutorialTopicConfig)
FERN_ASSET_IMPL(MetagameTutorialConfig)

namespace {

void ValidateTrigger(const MetagameTutorialTriggerConfig& trigger, const std::string& path,
                     engine::AssetValidation& validation) {
    if (trigger.trigger == MetagameTutorialTrigger::Timeout && trigger.timeout <= 0.f)
        validation.Error(path + ".timeout", "must be above 0 for Timeout");
}

} // namespace

std::string MetagameTutorialSpeakerConfig::SpeakerName() const {
    return LocalizedStringLookup::WithFallback(speakerNameLocalized, speakerName);
}

void MetagameTutorialStepConfig::Validate(engine::AssetValidation& validation) const {
    ValidateTrigger(start, "start", validation);
    ValidateTrigger(end, "end", validation);
    if (delay < 0.f) validation.Error("delay", "must not be negative");
}

void MetagameTutorialHighlightStepConfig::Validate(engine::AssetValidation& validation) const {
    MetagameTutorialStepConfig::Validate(validation);
    if (highlight == MetagameTutorialHighlight::LevelDot && levelNr < 1)
        validation.Error("levelNr", "required (1-based) for LevelDot");
    if (highlight == MetagameTutorialHighlight::IslandChest && islandNr < 1)
        validation.Error("islandNr", "required (1-based) for IslandChest");
}

std::string MetagameTutorialDialogStepConfig::Text() const {
    return LocalizedStringLookup::WithFallback(textLocalized, text);
}

std::vector<std::string> MetagameTutorialDialogStepConfig::MoreText() const {
    std::vector<std::string> pages;
    for (const auto& page : moreTextLocalized) pages.push_back(LocalizedStringLookup::WithFallback(page, ""));
    return pages;
}

void MetagameTutorialDialogStepConfig::Validate(engine::AssetValidation& validation) const {
    MetagameTutorialHighlightStepConfig::Validate(validation);
    if (text.empty() && textLocalized.IsEmpty()) validation.Error("text", "a dialog needs a text");
    if (!speakerConfig) validation.Error("speakerConfig", "required");
}

void MetagameTutorial_CameraPan_StepConfig::Validate(engine::AssetValidation& validation) const {
    MetagameTutorialHighlightStepConfig::Validate(validation);
    if (!toIsland) validation.Error("toIsland", "required");
    if (speed <= 0.f) validation.Error("speed", "must be above 0");
}

void MetagameTutorialTopicConfig::Validate(engine::AssetValidation& validation) const {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i]) validation.Error("steps[" + std::to_string(i) + "]", "missing step");
        for (std::size_t j = 0; j < i; ++j)
            if (steps[i] && steps[j] == steps[i])
                validation.Error("steps[" + std::to_string(i) + "]",
                                 "step " + steps[i]->name + " comes twice; progress is saved by step name");
    }
}

} // namespace fern
