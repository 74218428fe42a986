// The tutorials' steps as both analytics services record them.
#include <gtest/gtest.h>

#include <string>

#include "config/LevelId.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/analytics/EventAnalyticsService.h"
#include "services/analytics/ProgressionAnalyticsService.h"

namespace fern {
namespace {

bool HasLine(const LocalServiceLog& log, const std::string& part) {
    for (const auto& line : log.Lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(TutorialAnalyticsTest, EachTutorialStepIsANamedEventAndAStartedAndCompletedProgression) {
    PlayerSaveData save;
    EventAnalyticsService events;
    ProgressionAnalyticsService progression;
    events.Initialize(save, nullptr);
    progression.Initialize(save);

    MetagameEvents::IngameTutorialStep(LevelId(0, 0), "Tutorial 1-1 Egg");
    MetagameEvents::MetagameTutorialStep("Shop Topic", "Shop Button");

    EXPECT_TRUE(HasLine(events.log, R"("name":"ingame_tutorial_step","parameters":{"level_name":"Level-01-01","tutorial_step":"Tutorial 1-1 Egg"})"));
    EXPECT_TRUE(HasLine(events.log, R"("name":"metagame_tutorial_step","parameters":{"tutorial_topic":"Shop Topic","tutorial_step":"Shop Button"})"));
    for (const char* status : {"Start", "Complete"}) {
        EXPECT_TRUE(HasLine(progression.log, std::string(R"("status":")") + status +
                                                 R"(","progression01":"IngameTutorialStep","progression02":"Level-01-01","progression03":"Tutorial_1-1_Egg")"));
        EXPECT_TRUE(HasLine(progression.log, std::string(R"("status":")") + status +
                                                 R"(","progression01":"MetagameTutorialStep","progression02":"Shop_Topic","progression03":"Shop_Button")"));
    }
}

} // namespace
} // namespace fern
