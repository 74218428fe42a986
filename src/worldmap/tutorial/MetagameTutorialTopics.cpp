#include "worldmap/tutorial/MetagameTutorialTopics.h"

#include <vector>

#include "config/RootConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Log.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "worldmap/MetagameTask.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/tutorial/MetagameTutorialConfig.h"
#include "worldmap/tutorial/MetagameTutorialController.h"

namespace fern {

const MetagameTutorialConfig* MetagameTutorialTopics::Settings() const {
    return rootConfig ? dynamic_cast<const MetagameTutorialConfig*>(rootConfig->metagameTutorial.get()) : nullptr;
}

std::map<std::string, engine::Ref<MetagameTutorialTopicConfig>> MetagameTutorialTopics::KnownTopics() const {
    std::map<std::string, engine::Ref<MetagameTutorialTopicConfig>> topics;
    auto add = [&topics](const engine::Ref<MetagameTutorialTopicConfig>& topic) {
        if (topic) topics[topic->name] = topic;
    };
    if (rootConfig && rootConfig->world)
        for (const auto& unlockable : rootConfig->world->FindAllUnlockables())
            if (auto* unlock = dynamic_cast<const MetagameTutorialUnlockConfig*>(unlockable.get()))
                add(std::dynamic_pointer_cast<MetagameTutorialTopicConfig>(unlock->topic));
    if (const MetagameTutorialConfig* settings = Settings()) {
        add(settings->upgradeHintTopic);
        add(settings->boosterHintTopic);
    }
    return topics;
}

void MetagameTutorialTopics::StartTutorial(const engine::Ref<MetagameTutorialTopicConfig>& topic,
                                           const std::string& resumeStep) {
    if (!topic || !worldMap || !tutorialController || queued.count(topic->name)) return;
    queued.insert(topic->name);
    MetagameEvents::MetagameTutorialQueued(topic->name);
    MetagameTask task;
    task.layer = topic->specialTaskOrdering ? topic->taskLayer : MetagameTask::Layer::Tutorial;
    task.orderInLayer = topic->specialTaskOrdering ? topic->taskOrderInLayer : MetagameTask::OrderInLayer::Normal;
    task.source = "StartTutorial " + topic->name;
    MetagameTutorialController* controller = tutorialController;
    task.action = [this, controller, topic, resumeStep] {
        queued.erase(topic->name);
        return controller->StartTutorialAsync(topic, resumeStep);
    };
    worldMap->EnqueueTask(std::move(task));
}

void MetagameTutorialTopics::Update() {
    if (!didResume && worldMap && worldMap->IsBuilt()) {
        didResume = true;
        ResumeSavedTopics();
        ShowDueUpgradeHint();
    }
}

void MetagameTutorialTopics::ShowDueUpgradeHint() {
    PlayerSaveData* save = rootConfig ? rootConfig->playerSaveData.get() : nullptr;
    // The hint event marks the hint as shown (its cooldown starts) and comes back here to queue
    // the hint's topic.
    if (save && save->hints.IsUpgradeHintUnlocked()) MetagameEvents::ShowMetagameHint(MetagameHint::Upgrade);
}

void MetagameTutorialTopics::ResumeSavedTopics() {
    PlayerSaveData* save = rootConfig ? rootConfig->playerSaveData.get() : nullptr;
    if (!save) return;
    const auto known = KnownTopics();
    // Copied: dropping a topic changes the record.
    const std::vector<TutorialTopicSaveData> saved = save->tutorial.topics;
    for (const TutorialTopicSaveData& entry : saved) {
        auto it = known.find(entry.topic);
        if (it == known.end()) {
            engine::Log::Warning("Tutorial progress names the unknown topic '" + entry.topic +
                                 "'; going on with the next topic");
            MetagameEvents::MetagameTutorialFinished(entry.topic);
            continue;
        }
        StartTutorial(it->second, entry.step);
    }
}

void MetagameTutorialTopics::HandleEvent(MetagameEvent& e) {
    if (auto* claim = dynamic_cast<ClaimUnlockableEvent*>(&e)) {
        if (auto* unlock = dynamic_cast<const MetagameTutorialUnlockConfig*>(claim->unlockable.get()))
            StartTutorial(std::dynamic_pointer_cast<MetagameTutorialTopicConfig>(unlock->topic));
    } else if (auto* hint = dynamic_cast<ShowMetagameHintEvent*>(&e)) {
        const MetagameTutorialConfig* settings = Settings();
        if (!settings) return;
        if (hint->hint == MetagameHint::Booster) StartTutorial(settings->boosterHintTopic);
        if (hint->hint == MetagameHint::Upgrade) StartTutorial(settings->upgradeHintTopic);
    }
}

} // namespace fern
