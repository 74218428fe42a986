// The energy refill clock, spending and gifts, run by the metagame controller in a real engine.
#include <optional>

#include <gtest/gtest.h>

#include "metagame/EnergyRules.h"
#include "metagame/MetagameControllerFixture.h"

namespace fern::test {
namespace {

using EnergyRulesTest = MetagameControllerFixture;

// Times are minutes before now, so a negative value lies in the future. An empty optional means
// that the timer is stopped, both for the start and for the expected result.
struct RefillCase {
    const char* name;
    int energy;
    std::optional<double> startedMinutesAgo;
    int expectedEnergy;
    std::optional<double> expectedStartMinutesAgo;
};

TEST_F(EnergyRulesTest, TheRefillClockGrantsWholePeriodsUpToTheMaximum) {
    const RefillCase cases[] = {
        {"three periods fill the room", 2, 95.0, 5, std::nullopt},
        {"the room caps the refill", 3, 95.0, 5, std::nullopt},
        {"the elapsed part of a period carries over", 1, 65.0, 3, 5.0},
        {"exactly one period grants one", 3, 30.0, 4, 0.0},
        {"less than a period grants nothing", 2, 29.5, 2, 29.5},
        {"a month away refills to the maximum", 0, 60.0 * 24 * 30, 5, std::nullopt},
        {"full energy keeps the timer stopped", 5, std::nullopt, 5, std::nullopt},
        {"a missing timer below the maximum starts now", 4, std::nullopt, 4, 0.0},
        {"a start in the future (clock turned back) restarts the period now", 2, -60.0, 2, 0.0},
        {"a start in the future at full energy stops the timer", 5, -60.0, 5, std::nullopt},
        {"a start in the future above the maximum stops the timer", 7, -60.0, 7, std::nullopt},
    };
    Enable();
    Step();
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Save().currency.energy = c.energy;
        Save().timer.energyTimerStarted.clear();
        if (c.startedMinutesAgo) StartEnergyTimerMinutesAgo(*c.startedMinutesAgo);
        Step();
        EXPECT_EQ(Save().currency.energy, c.expectedEnergy);
        const std::optional<double> start = TimerStartMinutesAgo();
        ASSERT_EQ(start.has_value(), c.expectedStartMinutesAgo.has_value());
        if (start) { EXPECT_NEAR(*start, *c.expectedStartMinutesAgo, 0.02); }
        // The next frame changes nothing more.
        Step();
        EXPECT_EQ(Save().currency.energy, c.expectedEnergy);
    }
}

TEST_F(EnergyRulesTest, AfterTheClockWasTurnedBackAtFullEnergyTheNextSpendWaitsAWholePeriod) {
    Enable();
    Step();
    Save().currency.energy = 5;
    StartEnergyTimerMinutesAgo(-120.0);
    Step();
    // Played on at full energy for longer than a period, then a level is started.
    clock.Advance(engine::TimeSpan::FromMinutes(45));
    Step();
    MetagameEvents::SpendEnergy();
    Step();
    EXPECT_EQ(Save().currency.energy, 4) << "no refill at once";
    ASSERT_TRUE(TimerStartMinutesAgo().has_value());
    EXPECT_NEAR(*TimerStartMinutesAgo(), 0.0, 0.02) << "the period starts with the spend";
}

TEST_F(EnergyRulesTest, EnergyClosedAwayIsRefilledWhenTheControllerIsCreated) {
    Save().currency.energy = 1;
    // Set before the controller exists, so that its creation finds 65 minutes to settle: two
    // points, and 5 minutes left over.
    StartEnergyTimerMinutesAgo(65.0);
    Enable(); // no frame yet: the creation itself runs the clock
    EXPECT_EQ(Save().currency.energy, 3);
    ASSERT_TRUE(TimerStartMinutesAgo());
    EXPECT_NEAR(*TimerStartMinutesAgo(), 5.0, 0.02);
    // The next point comes 25 minutes later, not 30.
    clock.Advance(engine::TimeSpan::FromMinutes(24.5));
    // The period is now 5 + 24.5 = 29.5 minutes old, just short of a point. One more minute takes
    // it to 30.5.
    Step();
    EXPECT_EQ(Save().currency.energy, 3);
    clock.Advance(engine::TimeSpan::FromMinutes(1.0));
    Step();
    EXPECT_EQ(Save().currency.energy, 4);
}

TEST_F(EnergyRulesTest, AGiftAboveTheMaximumStopsTheTimerUntilEnergyDropsBelowIt) {
    Enable();
    Step();
    Save().currency.energy = 4;
    StartEnergyTimerMinutesAgo(10.0);
    // 4 + 2 = 6 passes the maximum, so the running period is dropped along with the 10 minutes it
    // had collected.
    MetagameEvents::GainEnergy(2, AnalyticsCurrencySource::AdReward, "Energy Ad Reward", true);
    EXPECT_EQ(Save().currency.energy, 6);
    EXPECT_FALSE(TimerStartMinutesAgo());

    // Two hours would be worth four points if a timer were still running.
    clock.Advance(engine::TimeSpan::FromHours(2));
    Step();
    EXPECT_EQ(Save().currency.energy, 6) << "no refill at or above the maximum";

    MetagameEvents::SpendEnergy();
    EXPECT_EQ(Save().currency.energy, 5);
    EXPECT_FALSE(TimerStartMinutesAgo()) << "still at the maximum";
    // Going from 5 to 4 is the step that falls below the maximum, so a new period starts at this
    // moment.
    MetagameEvents::SpendEnergy();
    EXPECT_EQ(Save().currency.energy, 4);
    ASSERT_TRUE(TimerStartMinutesAgo());
    EXPECT_NEAR(*TimerStartMinutesAgo(), 0.0, 0.02);
}

TEST_F(EnergyRulesTest, AGiftBelowTheMaximumLeavesTheRunningPeriodAlone) {
    Enable();
    Step();
    Save().currency.energy = 1;
    StartEnergyTimerMinutesAgo(20.0);
    // 1 + 2 = 3 is still below 5, so the start stays 20 minutes back and the next point is not
    // delayed.
    MetagameEvents::GainEnergy(2, AnalyticsCurrencySource::Shop, "Energy Pack", false);
    EXPECT_EQ(Save().currency.energy, 3);
    ASSERT_TRUE(TimerStartMinutesAgo());
    EXPECT_NEAR(*TimerStartMinutesAgo(), 20.0, 0.02);
}

TEST_F(EnergyRulesTest, TheTimerEndIsOnePeriodAfterItsStart) {
    Enable();
    Save().currency.energy = 2;
    StartEnergyTimerMinutesAgo(10.0);
    // Started 10 minutes ago with a period of 30, the timer ends 20 minutes from now. A stopped
    // timer has no end, as the last check shows.
    const std::optional<engine::DateTime> end = EnergyRules::GetEnergyTimerEndTime(*energy, Save().timer);
    ASSERT_TRUE(end);
    EXPECT_NEAR((*end - Now()).TotalMinutes(), 20.0, 0.02);
    Save().timer.energyTimerStarted.clear();
    EXPECT_FALSE(EnergyRules::GetEnergyTimerEndTime(*energy, Save().timer));
}

} // namespace
} // namespace fern::test
