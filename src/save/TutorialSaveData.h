#pragma once
// Where the tutorials stand, so that a tutorial cut short (the battle lost or left, the game
// closed on the world map) goes on where it was instead of starting over or being lost.
//
// Steps and topics are named by their config assets' names. A name the game no longer knows
// (content changed since the save) is dropped with a warning by whoever resumes it, and the
// tutorial goes on with the next topic it knows.
#include <string>
#include <vector>

#include "config/LevelId.h"
#include "engine/assets/Fields.h"

namespace fern {

/// A world-map topic that was queued and has not finished yet.
struct TutorialTopicSaveData {
    std::string topic;
    /// The step reached (shown last); empty while the topic waits in the queue.
    std::string step;
    FERN_FIELDS(TutorialTopicSaveData, topic, step)
};

struct TutorialSaveData {
    /// The level whose battle tutorial is half done; only meaningful with `ingameStep` set.
    LevelId ingameLevelId;
    /// The battle tutorial's step reached; empty when no battle tutorial is half done.
    std::string ingameStep;
    /// World-map topics not yet finished, in the order they were queued.
    std::vector<TutorialTopicSaveData> topics;

    FERN_FIELDS(TutorialSaveData, ingameLevelId, ingameStep, topics)

    /// The battle tutorial of `levelId` has reached `stepName`.
    void RecordIngameStep(const LevelId& levelId, const std::string& stepName);
    /// The battle tutorial of `levelId` is done; nothing of it is resumed.
    void ClearIngameProgress(const LevelId& levelId);
    /// The step to resume the battle tutorial of `levelId` at, or "".
    std::string IngameStepFor(const LevelId& levelId) const;

    /// A topic was queued (kept once, in queue order).
    void RecordTopicQueued(const std::string& topicName);
    /// A topic has reached `stepName` (queued first if it was not).
    void RecordTopicStep(const std::string& topicName, const std::string& stepName);
    /// A topic finished or was dropped.
    void RemoveTopic(const std::string& topicName);
    const TutorialTopicSaveData* FindTopic(const std::string& topicName) const;
};

} // namespace fern
