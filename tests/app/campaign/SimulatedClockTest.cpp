#include <gtest/gtest.h>

#include "app/campaign/SimulatedClock.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/StorageTestSupport.h"

namespace fern {
namespace {

// The clock file is the campaign's own, but a damaged one must not start the run at the end of
// the calendar, where every timer the run starts would fail.
TEST(SimulatedClockTest, ARunStartsAtTheLaterOfNowAndTheStoredClockWithinTheSaneYears) {
    test::TempFolder folder;
    engine::LogCapture log;
    const engine::DateTime now = engine::Clock::SystemUtcNow();
    struct Case {
        const char* stored;
        bool isTaken;
    };
    for (const Case& c : {Case{"Fri, 31 Dec 2100 23:00:00 GMT", true}, Case{"Fri, 31 Dec 9999 23:00:00 GMT", false},
                          Case{"Mon, 01 Jan 2001 00:00:00 GMT", false}, Case{"not a time", false}, Case{"", false}}) {
        SCOPED_TRACE(c.stored);
        test::WriteFile(folder / SimulatedClock::kFileName, std::string(c.stored) + "\n");
        const engine::DateTime start = SimulatedClock::StartFor(folder.Path());
        if (c.isTaken) {
            EXPECT_EQ(start.Year(), 2100);
        } else {
            EXPECT_LT((start - now).TotalDays(), 1.0) << "now, not the stored time";
        }
        SimulatedClock clock(start);
        clock.Advance(engine::TimeSpan::FromDays(400)); // a long run's waiting fits in the calendar
    }
}

} // namespace
} // namespace fern
