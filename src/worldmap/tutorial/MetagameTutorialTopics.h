#pragma once
// Puts the world map's tutorial topics into the map's task queue, in their layer: a topic comes
// with a claimed tutorial unlockable or with the upgrade and booster hints (the upgrade hint
// when the map is shown with it due, the booster hint from the deck selection), and every topic the
// save record still lists as unfinished is queued again when the map is shown (a half-done one
// at the step it had reached). A saved topic or step the game no longer knows is dropped with a
// warning, and the next topic goes on.
#include <map>
#include <set>
#include <string>

#include "common/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"

namespace fern {

class MetagameTutorialConfig;
class MetagameTutorialController;
class MetagameTutorialTopicConfig;
class RootConfig;
class WorldMapController;

class MetagameTutorialTopics : public MetagameEventListenerComponent {
public:
    engine::Ref<RootConfig> rootConfig;
    WorldMapController* worldMap = nullptr;
    MetagameTutorialController* tutorialController = nullptr;

    bool IsMainHandler() override { return false; }

    /// Queues the topic ("StartTutorial <name>"), once while it waits; `resumeStep` as saved.
    void StartTutorial(const engine::Ref<MetagameTutorialTopicConfig>& topic, const std::string& resumeStep = "");
    /// Every topic the game knows, by name: those of the world's tutorial unlockables and the hint topics.
    std::map<std::string, engine::Ref<MetagameTutorialTopicConfig>> KnownTopics() const;

    /// Topics queued on the map that have not begun yet.
    bool HasWaitingTopics() const { return !queued.empty(); }

    void HandleEvent(MetagameEvent& metagameEvent) override;
    void Update() override;

private:
    const MetagameTutorialConfig* Settings() const;
    void ResumeSavedTopics();
    /// The upgrade hint the last result made due is shown once the map is built.
    void ShowDueUpgradeHint();

    std::set<std::string> queued;
    bool didResume = false;
};

} // namespace fern
