#include "worldmap/tutorial/MetagameTutorialAssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "worldmap/tutorial/MetagameTutorialConfig.h"

namespace fern {

void MetagameTutorialAssetCheck::Run(const engine::AssetDatabase& database, std::vector<std::string>& problems) {
    auto roots = database.All<RootConfig>();
    const WorldConfig* world = roots.empty() ? nullptr : roots.front()->world.get();
    if (!world) return;
    int levelCount = 0;
    for (const auto& island : world->islands)
        if (island) levelCount += static_cast<int>(island->levels.size());
    const int islandCount = static_cast<int>(world->islands.size());

    // What starts topics: the tutorial unlockables and the hint settings.
    std::set<const engine::Asset*> started;
    for (const auto& unlock : database.All<MetagameTutorialUnlockConfig>()) {
        if (unlock->topic && !dynamic_cast<const MetagameTutorialTopicConfig*>(unlock->topic.get()))
            problems.push_back("tutorial unlockable '" + unlock->name + "': topic: " + unlock->topic->name +
                               " is not a tutorial topic");
        started.insert(unlock->topic.get());
    }
    for (const auto& settings : database.All<MetagameTutorialConfig>()) {
        started.insert(settings->upgradeHintTopic.get());
        started.insert(settings->boosterHintTopic.get());
    }

    for (const auto& topic : database.All<MetagameTutorialTopicConfig>()) {
        auto problem = [&](const std::string& step, const std::string& what) {
            problems.push_back("topic '" + topic->name + "'" + (step.empty() ? "" : " step '" + step + "'") + ": " + what);
        };
        if (!started.count(topic.get())) problem("", "nothing starts this topic (no tutorial unlockable or hint names it)");
        bool opensUpgradeWindow = false, reportedClosedWindow = false;
        for (const auto& step : topic->steps) {
            if (!step) continue;
            // A step inside the upgrade window needs a step before it that has the window opened
            // (a topic resumed from the save also goes back to that step).
            if (auto* inside = dynamic_cast<const MetagameTutorialHighlightStepConfig*>(step.get());
                inside && IsUpgradeWindowElement(inside->highlight) && !opensUpgradeWindow && !reportedClosedWindow) {
                problem(step->name, "highlight: points into the upgrade window, but no step before it opens the window "
                                    "(ends on UpgradeMenuClicked)");
                reportedClosedWindow = true;
            }
            opensUpgradeWindow = opensUpgradeWindow || step->end.trigger == MetagameTutorialTrigger::UpgradeMenuClicked;
            for (const auto& loaded : database.Problems())
                if (std::filesystem::path(loaded.file).stem().string() == step->name)
                    problem(step->name, (loaded.field.empty() ? "" : loaded.field + ": ") + loaded.reason);
            auto* highlight = dynamic_cast<const MetagameTutorialHighlightStepConfig*>(step.get());
            if (!highlight) continue;
            if (highlight->highlight == MetagameTutorialHighlight::LevelDot && highlight->levelNr > levelCount)
                problem(step->name, "levelNr: level dot " + std::to_string(highlight->levelNr) +
                                        " does not exist (the world has " + std::to_string(levelCount) + " levels)");
            if (highlight->highlight == MetagameTutorialHighlight::IslandChest && highlight->islandNr > islandCount)
                problem(step->name, "islandNr: island " + std::to_string(highlight->islandNr) +
                                        " does not exist (the world has " + std::to_string(islandCount) + " islands)");
            if (auto* pan = dynamic_cast<const MetagameTutorial_CameraPan_StepConfig*>(step.get()); pan && pan->toIsland &&
                std::find(world->islands.begin(), world->islands.end(), pan->toIsland) == world->islands.end())
                problem(step->name, "toIsland: " + pan->toIsland->name + " is not an island of the world");
            if (auto* dialog = dynamic_cast<const MetagameTutorialDialogStepConfig*>(step.get());
                dialog && dialog->speakerConfig && dialog->speakerConfig->portrait.IsEmpty())
                problem(step->name, "speakerConfig: " + dialog->speakerConfig->name + " has no portrait");
        }
    }
}

} // namespace fern
