#include <gtest/gtest.h>

#include <vector>

#include "battle/IngameEvents.h"
#include "battle/SpawnScript.h"
#include "config/UnitConfig.h"

namespace fern {
namespace {

/// Records when each Neander is asked for, in script time.
class SpawnRecorder : public IngameEventListener {
public:
    explicit SpawnRecorder(const SimpleNeanderSpawnScriptInstance& script) : script(script) {
        IngameEventService::Instance().AddListener(*this);
    }
    ~SpawnRecorder() override { IngameEventService::Instance().RemoveListener(*this); }
    void HandleEvent(IngameEvent& e) override {
        if (auto* spawn = dynamic_cast<SpawnNeanderEvent*>(&e)) spawns.push_back({spawn->neander->name, script.totalTime});
    }
    struct Spawn {
        std::string name;
        float at;
    };
    const SimpleNeanderSpawnScriptInstance& script;
    std::vector<Spawn> spawns;
};

engine::Ref<NeanderUnitConfig> Named(const char* name) {
    auto neander = std::make_shared<NeanderUnitConfig>();
    neander->name = name;
    return neander;
}

SimpleNeanderSpawnStep Step(float delay, engine::Ref<NeanderUnitConfig> neander, bool onlyOnce = false) {
    SimpleNeanderSpawnStep step;
    step.delay = delay;
    step.neander = std::move(neander);
    step.onlyOnce = onlyOnce;
    return step;
}

TEST(SpawnScriptTest, StepsSpawnAtTheirStartAndOnlyOnceStepsKeepTheirDelayOnLaterPasses) {
    SimpleNeanderSpawnScriptInstance script({Step(2.f, Named("A")), Step(3.f, nullptr), Step(1.f, Named("B"), true)});
    SpawnRecorder recorder(script);
    const float frame = 1.f / 60.f;
    for (int i = 0; i < 60 * 13; ++i) script.Advance(frame);

    // A at 0, B at 5, A at 6, A at 12: the time beyond a step's delay is dropped, so each step
    // may start up to a frame late, and the lateness adds up over the steps passed.
    ASSERT_EQ(recorder.spawns.size(), 4u);
    const char* names[] = {"A", "B", "A", "A"};
    float times[] = {0.f, 5.f, 6.f, 12.f};
    int stepsPassed[] = {0, 2, 3, 6};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(recorder.spawns[i].name, names[i]) << i;
        EXPECT_GE(recorder.spawns[i].at, times[i] - 1e-3f) << i;
        EXPECT_LE(recorder.spawns[i].at, times[i] + static_cast<float>(stepsPassed[i]) * frame + 1e-3f) << i;
    }
    EXPECT_EQ(script.cycle, 2);
}

TEST(SpawnScriptTest, AnEmptyListDoesNothingAndKeepsNoTime) {
    SimpleNeanderSpawnScriptInstance script({});
    SpawnRecorder recorder(script);
    for (int i = 0; i < 10; ++i) script.Advance(0.1f);
    EXPECT_TRUE(recorder.spawns.empty());
    EXPECT_EQ(script.TotalTime(), 0.f);
}

} // namespace
} // namespace fern
