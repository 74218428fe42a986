// The egg of a real battle (the authored config, template and animator in "IngameScene"): it is
// drawn, shows its health bar once hit and its cracks as it weakens, and a hit out of the
// camera's view raises the HUD's warning. With FERN_EGG_SCREENSHOT=<file.png> the hurt egg is
// drawn at 1280x720 and written there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "autoplay/AutoplaySupport.h"
#include "app/GameRuntime.h"
#include "battle/CameraController.h"
#include "battle/EggController.h"
#include "battle/GameController.h"
#include "battle_ui/EggInDangerNotifier.h"
#include "battle_ui/HealthBarController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {
namespace {

TEST(EggInBattleTest, TheEggIsDrawnFromItsTemplateCracksAndWarnsWhenHitOutOfView) {
    AutoplayRunner runner(testing_autoplay::AuthoredAssets());
    AutoplayOptions options;
    options.level = LevelId(0, 0);
    options.seed = 1;
    options.frameLimit = 30;
    bool checked = false;
    const char* picture = std::getenv("FERN_EGG_SCREENSHOT");
    options.onStarted = [&](GameRuntime& runtime) {
        if (picture) runtime.OpenScreen({}).RequestScreenshot(picture);
    };
    options.onFinished = [&](GameRuntime& runtime) {
        auto* driver = runtime.Scenes().FindObjectOfType<GameController>();
        ASSERT_NE(driver, nullptr);
        EggController* egg = driver->FindEgg();
        ASSERT_NE(egg, nullptr);
        std::vector<engine::SpriteRenderer*> parts;
        egg->gameObject().GetComponentsInChildren(parts);
        engine::SpriteRenderer* body = nullptr;
        for (auto* part : parts)
            if (part->sprite.path == "units/buildings/egg/body.svg") body = part;
        ASSERT_NE(body, nullptr) << "the egg's picture";
        auto* bar = egg->gameObject().GetComponentInChildren<HealthBarController>(true);
        ASSERT_NE(bar, nullptr) << "the egg's health bar";
        EXPECT_FALSE(bar->IsVisible()) << "an unhurt egg shows no bar";

        // In view (the battle starts by it): a hit shows the bar and no warning.
        CameraController& camera = *driver->ingameCamera;
        ASSERT_TRUE(egg->IsInView(camera));
        int maxHealth = egg->unitConfig->health.maxHealth;
        egg->ReceiveDamage(maxHealth * 3 / 10, 0);
        runtime.Step(30);
        EXPECT_TRUE(bar->IsVisible());
        EXPECT_EQ(body->sprite.path, "units/buildings/egg/body-cracked-1.svg") << "below 75 %: the first cracks";
        if (picture) {
            EXPECT_TRUE(runtime.Screen()->FinishScreenshot()) << picture;
        }
        auto* warning = runtime.Scenes().FindObjectOfType<EggInDangerNotifier>(true);
        ASSERT_NE(warning, nullptr);
        EXPECT_FALSE(warning->isShown);

        // Out of view: the next hit raises the warning.
        engine::Vector3 away = camera.transform().position();
        away.x = egg->Center().x + 4000.f;
        camera.transform().SetPosition(away);
        ASSERT_FALSE(egg->IsInView(camera));
        egg->ReceiveDamage(1, 0);
        EXPECT_TRUE(warning->isShown);
        checked = true;
    };
    runner.Run(options);
    EXPECT_TRUE(checked);
}

} // namespace
} // namespace fern
