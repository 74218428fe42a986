#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/UiTweens.h"

namespace fern::engine {
namespace {

class UiTweensTest : public ::testing::Test, public test::UiFixture {
protected:
    Tweener tweener;
    UiTweensTest() { engine.AddSystem(tweener); }
    ~UiTweensTest() override { engine.RemoveSystem(tweener); }
};

TEST_F(UiTweensTest, CaptionSlidesInAndOutOnItsAnchoredPosition) {
    auto& caption = RectTransform::Of(Widget("Caption", canvasObject, {0, 1}, {40, -40}, {400, 80}));
    // In from 500 units to the left with a bounce, then after a pause 1000 units out.
    UiTweens::AnchorPosX(caption, 40.0f, 1.0f).From(-460.0f).SetEase(Ease::OutBounce);
    EXPECT_FLOAT_EQ(caption.anchoredPosition.x, -460.0f);
    pointer.Wait(30);
    EXPECT_GT(caption.anchoredPosition.x, -460.0f);
    pointer.Wait(30);
    EXPECT_FLOAT_EQ(caption.anchoredPosition.x, 40.0f);
    EXPECT_FLOAT_EQ(caption.anchoredPosition.y, -40.0f);  // y untouched
    UiTweens::AnchorPosX(caption, -960.0f, 1.0f).SetDelay(6.0f);
    pointer.Wait(360);
    EXPECT_FLOAT_EQ(caption.anchoredPosition.x, 40.0f);
    pointer.Wait(60);
    EXPECT_FLOAT_EQ(caption.anchoredPosition.x, -960.0f);
}

TEST_F(UiTweensTest, TrailingHealthBarAndPauseMenuFade) {
    Image& trail = Widget("Trail", canvasObject, {0, 0}, {}, {100, 10}).AddComponent<Image>();
    bool hidden = false;
    TweenHandle drop = UiTweens::Fill(trail, 0.25f, 0.25f).SetDelay(0.5f).OnComplete([&] { hidden = true; });
    pointer.Wait(30);
    EXPECT_FLOAT_EQ(trail.fillAmount, 1.0f);
    pointer.Wait(15);
    EXPECT_FLOAT_EQ(trail.fillAmount, 0.25f);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(drop.IsActive());

    // A pause menu fades in on real time while the game stands still.
    auto& menu = Widget("Pause Menu", canvasObject, {0, 0}, {}, {10, 10}).AddComponent<CanvasGroup>();
    menu.alpha = 0.0f;
    Time::SetTimeScale(0.0f);
    UiTweens::Fade(menu, 1.0f, 0.3f).SetUnscaled();
    TweenHandle frozen = UiTweens::Fill(trail, 1.0f, 0.3f);
    pointer.Wait(18);
    EXPECT_FLOAT_EQ(menu.alpha, 1.0f);
    EXPECT_FLOAT_EQ(trail.fillAmount, 0.25f);

    // The bar goes with its unit: the tween stops touching it.
    Object::Destroy(trail.gameObject());
    Time::SetTimeScale(1.0f);
    pointer.Wait(30);
    EXPECT_FALSE(frozen.IsActive());
}

} // namespace
} // namespace fern::engine
