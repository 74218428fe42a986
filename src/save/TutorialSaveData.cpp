#include "save/TutorialSaveData.h"

#include <algorithm>

#include "save/Announce.h"

namespace fern {

void TutorialSaveData::RecordIngameStep(const LevelId& levelId, const std::string& stepName) {
    if (ingameLevelId == levelId && ingameStep == stepName) return;
    ingameLevelId = levelId;
    ingameStep = stepName;
    save_detail::Announce();
}

void TutorialSaveData::ClearIngameProgress(const LevelId& levelId) {
    if (ingameLevelId != levelId || ingameStep.empty()) return;
    ingameStep.clear();
    save_detail::Announce();
}

std::string TutorialSaveData::IngameStepFor(const LevelId& levelId) const {
    return ingameLevelId == levelId ? ingameStep : std::string();
}

void TutorialSaveData::RecordTopicQueued(const std::string& topicName) {
    if (FindTopic(topicName)) return;
    topics.push_back({topicName, ""});
    save_detail::Announce();
}

void TutorialSaveData::RecordTopicStep(const std::string& topicName, const std::string& stepName) {
    auto it = std::find_if(topics.begin(), topics.end(), [&](const auto& entry) { return entry.topic == topicName; });
    if (it == topics.end()) {
        topics.push_back({topicName, stepName});
    } else {
        if (it->step == stepName) return;
        it->step = stepName;
    }
    save_detail::Announce();
}

void TutorialSaveData::RemoveTopic(const std::string& topicName) {
    auto it = std::find_if(topics.begin(), topics.end(), [&](const auto& entry) { return entry.topic == topicName; });
    if (it == topics.end()) return;
    topics.erase(it);
    save_detail::Announce();
}

const TutorialTopicSaveData* TutorialSaveData::FindTopic(const std::string& topicName) const {
    auto it = std::find_if(topics.begin(), topics.end(), [&](const auto& entry) { return entry.topic == topicName; });
    return it == topics.end() ? nullptr : &*it;
}

} // namespace fern
