#pragma once
// The world map's tutorial topics: short scripted scenes that introduce a menu. Each topic and
// each step is a config asset; their asset names are the names in logs, analytics and the save
// record's tutorial progress.
#include <string>
#include <vector>

#include "config/LocalizedString.h"
#include "config/MetagameTutorialTrigger.h"
#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"
#include "worldmap/MetagameTask.h"
#include "worldmap/tutorial/MetagameTutorialHighlight.h"

namespace fern {

class IslandConfig;

/// Who speaks (kept for old assets; the speaker config is what is read).
FERN_ENUM(MetagameTutorialSpeaker, Hero, Tanky)

struct MetagameTutorialTriggerConfig {
    MetagameTutorialTrigger trigger = MetagameTutorialTrigger::None;
    /// Seconds of real time, for `Timeout`.
    float timeout = 0.f;
    FERN_FIELDS(MetagameTutorialTriggerConfig, trigger, timeout)
};

/// A speaker of the speech panel: its name and portrait.
class MetagameTutorialSpeakerConfig : public engine::Asset {
public:
    std::string speakerName;
    LocalizedString speakerNameLocalized;
    engine::SpriteRef portrait;
    FERN_ASSET(MetagameTutorialSpeakerConfig, engine::Asset, speakerName, speakerNameLocalized, portrait)

    std::string SpeakerName() const;
};

class MetagameTutorialStepConfig : public engine::Asset {
public:
    MetagameTutorialTriggerConfig start;
    MetagameTutorialTriggerConfig end;
    /// Seconds of game time between the start trigger and the step's start.
    float delay = 0.f;
    FERN_ABSTRACT_ASSET(MetagameTutorialStepConfig, engine::Asset, start, end, delay)

    void Validate(engine::AssetValidation& validation) const override;

protected:
    MetagameTutorialStepConfig() = default;
};

/// A highlight on the map (dialog and camera-pan steps show theirs too).
class MetagameTutorialHighlightStepConfig : public MetagameTutorialStepConfig {
public:
    MetagameTutorialHighlight highlight = MetagameTutorialHighlight::None;
    /// The highlighted button does not take the tutorial lock: other buttons stay usable.
    bool dontBlockOtherInput = false;
    /// 1-based running number of the level dot, for `LevelDot`.
    int levelNr = 0;
    /// 1-based island number, for `IslandChest`.
    int islandNr = 0;
    FERN_ASSET(MetagameTutorialHighlightStepConfig, MetagameTutorialStepConfig, highlight, dontBlockOtherInput, levelNr,
               islandNr)

    void Validate(engine::AssetValidation& validation) const override;
};

/// A speaker talks in the speech panel (one or more pages), with the step's highlight.
class MetagameTutorialDialogStepConfig : public MetagameTutorialHighlightStepConfig {
public:
    MetagameTutorialSpeaker speakerDeprecated = MetagameTutorialSpeaker::Hero;
    engine::Ref<MetagameTutorialSpeakerConfig> speakerConfig;
    bool darkenBackground = false;
    bool dontBlockInput = false;
    bool lowerPosition = false;
    std::string text;
    LocalizedString textLocalized;
    std::vector<LocalizedString> moreTextLocalized;
    FERN_ASSET(MetagameTutorialDialogStepConfig, MetagameTutorialHighlightStepConfig, speakerDeprecated, speakerConfig,
               darkenBackground, dontBlockInput, lowerPosition, text, textLocalized, moreTextLocalized)

    /// `textLocalized` with `text` as the fallback.
    std::string Text() const;
    /// Each further page looked up (no fallback of its own).
    std::vector<std::string> MoreText() const;

    void Validate(engine::AssetValidation& validation) const override;
};

/// The camera pans to an island; the step ends when it is there.
class MetagameTutorial_CameraPan_StepConfig : public MetagameTutorialHighlightStepConfig {
public:
    engine::Ref<IslandConfig> toIsland;
    float speed = 1.f;
    /// Share of the screen the island is moved aside by on a narrow screen.
    float narrowScreenOffsetRatio = 0.f;
    FERN_ASSET(MetagameTutorial_CameraPan_StepConfig, MetagameTutorialHighlightStepConfig, toIsland, speed,
               narrowScreenOffsetRatio)

    void Validate(engine::AssetValidation& validation) const override;
};

/// One topic: its place in the world map's task queue and its steps.
class MetagameTutorialTopicConfig : public engine::Asset {
public:
    /// Queue the topic in `taskLayer` / `taskOrderInLayer` instead of the tutorial layer.
    bool specialTaskOrdering = false;
    MetagameTask::Layer taskLayer = MetagameTask::Layer::Tutorial;
    MetagameTask::OrderInLayer taskOrderInLayer = MetagameTask::OrderInLayer::Normal;
    std::vector<engine::Ref<MetagameTutorialStepConfig>> steps;
    FERN_ASSET(MetagameTutorialTopicConfig, engine::Asset, specialTaskOrdering, taskLayer, taskOrderInLayer, steps)

    void Validate(engine::AssetValidation& validation) const override;
};

/// The topics the map starts by itself (the others come with unlockables).
class MetagameTutorialConfig : public engine::Asset {
public:
    /// Queued when the upgrade hint is due.
    engine::Ref<MetagameTutorialTopicConfig> upgradeHintTopic;
    /// Queued when the booster hint is due.
    engine::Ref<MetagameTutorialTopicConfig> boosterHintTopic;
    FERN_ASSET(MetagameTutorialConfig, engine::Asset, upgradeHintTopic, boosterHintTopic)
};

} // namespace fern
