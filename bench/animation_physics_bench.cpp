// Cost of one battle frame's animation and physics steps with 500 units: every unit has an
// animator (a walk/attack/idle machine with clip events and curves on three parts) and a
// kinematic body with a trigger box, walking into the others. Also counts the heap allocations
// the steps make once warmed up (target: none). The animators write their parts' transforms
// when they are read: BM_BattleFrame reads none (headless, nothing is drawn),
// BM_BattleFrameDrawn reads every part's world matrix after the step, as a draw does.
//
//   cmake -B build/bench -DFERN_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/bench --target animation_physics_bench && build/bench/animation_physics_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// Atomic because operator new can be called from any thread. Only calls that go through the
// operators below are counted, so a direct std::malloc doesn't show up here.
std::atomic<long long> allocations{0};

} // namespace

// AddressSanitizer brings its own allocator; counting is left out in such builds.
#if !defined(__SANITIZE_ADDRESS__)
// These replacements pair malloc with free; gcc, seeing the malloc inside operator new inlined
// at a delete, takes the pair for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    // Relaxed order is enough: only the total matters, and no other data is published through this
    // counter.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // std::malloc(0) may return null, which would look like a failure, so a request for zero bytes
    // asks for one and still gets a unique pointer.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once and comes from the
// same heap.
void* operator new[](std::size_t size) { return operator new(size); }
// Memory from the operators above comes from std::malloc, so each delete form has to end in
// std::free; leaving one to the library would rely on its allocator matching.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
constexpr bool kCountsAllocations = true;
#else
// Without the replaced operators the count stays at zero, so BM_BattleFrame leaves the counter out
// instead of reporting a false zero.
constexpr bool kCountsAllocations = false;
#endif

namespace {

using namespace fern::engine;

// The curve paths name child objects, so "Body/LegL" and "Body/LegR" must match the hierarchy that
// Battle builds. Both looping curve sets end on their starting value (Body goes 0, 6, 0), so a
// repeat has no jump. Nothing in this bench sets "Wait", so units alternate between Walk and
// Attack.
constexpr const char* kUnitMachine = R"({
  "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "Wait", "type": "Bool"},
                 {"name": "Speed", "type": "Float", "defaultFloat": 1}],
  "clips": [
    {"name": "walk", "length": 0.8, "loop": true,
     "events": [{"time": 0.2, "function": "Step"}, {"time": 0.6, "function": "Step"}],
     "curves": [{"path": "Body", "property": "PositionY", "keys": [{"time": 0, "value": 0}, {"time": 0.4, "value": 6}, {"time": 0.8, "value": 0}]},
                {"path": "Body/LegL", "property": "Rotation", "keys": [{"time": 0, "value": -20}, {"time": 0.4, "value": 20}, {"time": 0.8, "value": -20}]},
                {"path": "Body/LegR", "property": "Rotation", "keys": [{"time": 0, "value": 20}, {"time": 0.4, "value": -20}, {"time": 0.8, "value": 20}]}]},
    {"name": "attack", "length": 0.6,
     "events": [{"time": 0.3, "function": "TriggerAnimationEvent", "intParameter": 0}],
     "curves": [{"path": "Body", "property": "Rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": -25}, {"time": 0.6, "value": 0}]}]},
    {"name": "idle", "length": 1.2, "loop": true}],
  "layers": [{"states": [
    {"name": "Walk", "clip": "walk", "speedParameter": "Speed",
     "transitions": [{"name": "BreakAndAttack", "to": "Attack", "duration": 0.1, "conditions": [{"mode": "If", "parameter": "Attack"}]},
                     {"name": "BreakAndWait", "to": "Idle", "duration": 0.1, "conditions": [{"mode": "If", "parameter": "Wait"}]}]},
    {"name": "Attack", "clip": "attack",
     "transitions": [{"to": "Walk", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]},
    {"name": "Idle", "clip": "idle",
     "transitions": [{"to": "Walk", "duration": 0.2, "conditions": [{"mode": "IfNot", "parameter": "Wait"}]}]}]}]})";

/// Listens to clip events and contacts, as a unit does; attacks now and then.
class BenchUnit : public Component, public AnimationEventReceiver {
public:
    int events = 0;
    int contacts = 0;
    void OnAnimationEvent(const std::string&, int) override { ++events; }
    void OnTriggerEnter2D(Collider2D&) override {
        ++contacts;
        // Only a new contact asks for an attack. OnTriggerStay2D merely counts, otherwise a
        // standing overlap would set the trigger again on each step.
        if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("Attack");
    }
    void OnTriggerStay2D(Collider2D&) override { ++contacts; }
};

struct Battle {
    // Declared before the systems and therefore destroyed after them, which is why the destructor
    // has to unregister them while they still exist.
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Bench");
    AnimationSystem animation;
    PhysicsSystem physics;

    explicit Battle(int units) {
        engine.AddSystem(physics);
        engine.AddSystem(animation);
        std::vector<AnimatorController::Problem> problems;
        auto controller = AnimatorController::Parse(kUnitMachine, "bench.json", problems);
        for (int i = 0; i < units; ++i) {
            GameObject& unit = scene.CreateGameObject("Unit");
            unit.SetActive(false);
            bool dino = i % 2 == 0;
            unit.transform().SetPosition({static_cast<float>(dino ? i * 8 : 4000 - i * 8), static_cast<float>(i % 3) * 20.f, 0.f});
            GameObject& body = scene.CreateGameObject("Body", &unit.transform());
            parts.push_back(&body.transform());
            parts.push_back(&scene.CreateGameObject("LegL", &body.transform()).transform());
            parts.push_back(&scene.CreateGameObject("LegR", &body.transform()).transform());
            auto& rb = unit.AddComponent<Rigidbody2D>();
            rb.bodyType = Rigidbody2D::BodyType::Kinematic;
            rb.velocity = {dino ? 60.f : -60.f, 0.f};
            auto& box = unit.AddComponent<BoxCollider2D>();
            box.isTrigger = true;
            box.size = {60.f, 80.f};
            unit.AddComponent<Animator>().SetController(controller);
            unit.AddComponent<BenchUnit>();
            unit.SetActive(true);
        }
    }
    ~Battle() {
        engine.RemoveSystem(animation);
        engine.RemoveSystem(physics);
    }

    /// Reads every part as the draw does; returns something so that it is not optimized away.
    float ReadParts() const {
        float sum = 0.f;
        for (const Transform* part : parts) sum += part->LocalToWorld().Apply({0.f, 0.f}).y;
        return sum;
    }

    std::vector<Transform*> parts;
};

void RunBattleFrames(benchmark::State& state, bool drawn) {
    Battle battle(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) battle.engine.Step(1.f / 60.f);  // warm up
    long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        battle.engine.Step(1.f / 60.f);
        if (drawn) benchmark::DoNotOptimize(battle.ReadParts());
        ++frames;
    }
    if (kCountsAllocations)
        state.counters["allocs/frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}

void BM_BattleFrame(benchmark::State& state) { RunBattleFrames(state, false); }
void BM_BattleFrameDrawn(benchmark::State& state) { RunBattleFrames(state, true); }
BENCHMARK(BM_BattleFrame)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameDrawn)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
