/*
 * A JSON template is parsed by the library, instantiated in a scene, and the resulting components
 * are compared with the values in the text. The root carries the sorting group, while the sprite
 * and the particles sit on child objects that are reached by name. The particle part is also run
 * for one step, to show that its template values drive the simulation.
 */
#include <gtest/gtest.h>

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTestSupport.h"

namespace fern::engine {
namespace {

// Designers set up a unit's look in its template; the render components read their fields.
TEST(RenderTemplateTest, RenderComponentsComeFromTemplates) {
    test::CameraScene world;
    TemplateLibrary library;
    const Template* recipe = library.AddFromText("units/test.json", R"({
        "name": "Unit",
        "components": [{"type": "SortingGroup", "sortingLayerName": "Units", "orderInLayer": 7}],
        "children": [
            {"name": "Body", "components": [{"type": "SpriteRenderer", "sprite": "sprite:units/body.svg",
              "color": {"r": 1, "g": 0.5, "b": 0.5, "a": 0.75}, "flipX": true, "orderInLayer": 2,
              "maskInteraction": "VisibleInsideMask"}]},
            {"name": "Dust", "components": [{"type": "ParticleSystem", "looping": false, "duration": 0.5,
              "playOnAwake": false, "startLifetime": {"min": 0.2, "max": 0.4},
              "bursts": [{"time": 0, "count": 12, "cycles": 1, "interval": 0.01}],
              "shape": {"type": "Circle", "radius": 8, "direction": 90, "angle": 25},
              "simulationSpace": "World"}]}
        ]
    })");
    // Stops here on failure because the next step dereferences recipe. The empty() test is needed
    // since front() on an empty list is undefined.
    ASSERT_NE(recipe, nullptr) << (library.Problems().empty() ? "" : library.Problems().front().ToString());
    GameObject& unit = world.scene.Instantiate(*recipe);
    auto* group = unit.GetComponent<SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingLayerName, "Units");
    EXPECT_EQ(group->orderInLayer, 7);
    // The renderer belongs to the child, so the search goes through the root's transform by the
    // child's name.
    auto* body = unit.transform().Find("Body")->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sprite.path, "units/body.svg");
    EXPECT_EQ(body->color, (Color{1, 0.5f, 0.5f, 0.75f}));
    EXPECT_TRUE(body->flipX);
    EXPECT_EQ(body->orderInLayer, 2);
    EXPECT_EQ(body->maskInteraction, MaskInteraction::VisibleInsideMask);
    auto* dust = unit.transform().Find("Dust")->gameObject().GetComponent<ParticleSystem>();
    ASSERT_NE(dust, nullptr);
    // With playOnAwake false nothing may start by itself, which is why Play() is called below.
    EXPECT_FALSE(dust->isPlaying());
    EXPECT_EQ(dust->shape.type, ParticleShape::Type::Circle);
    EXPECT_EQ(dust->simulationSpace, ParticleSystem::SimulationSpace::World);
    dust->Play();
    // The burst of 12 is due at time 0. The 0.01 s step is far shorter than the minimum lifetime
    // of 0.2 s, so none has expired when they are counted.
    dust->Simulate(0.01f);
    EXPECT_EQ(dust->particleCount(), 12);
}

} // namespace
} // namespace fern::engine
