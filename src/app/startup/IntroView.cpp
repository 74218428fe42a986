#include "app/startup/IntroView.h"

#include <algorithm>
#include <string>

#include "app/startup/IntroController.h"
#include "app/startup/UiKit.h"
#include "battle_ui/ButtonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace fern {

void IntroSlideshow::Update() {
    playedFor += engine::Time::unscaledDeltaTime();
    Show();
}

void IntroSlideshow::Show() {
    for (std::size_t i = 0; i < slides.size(); ++i) {
        if (!slides[i]) continue;
        const float begin = kSecondsPerSlide * static_cast<float>(i);
        // Each slide fades in over the one before it; the last one stays.
        float alpha = std::clamp((playedFor - begin) / kFadeSeconds, 0.f, 1.f);
        if (i == 0) alpha = 1.f;
        const bool isCovered = i + 1 < slides.size() && playedFor >= begin + kSecondsPerSlide + kFadeSeconds;
        slides[i]->alpha = alpha;
        slides[i]->gameObject().SetActive(alpha > 0.f && !isCovered);
    }
}

namespace {

struct Figure {
    const char* sprite;
    engine::Vector2 offset;
    engine::Vector2 size;
};

engine::CanvasGroup& Slide(engine::GameObject& stage, const std::string& name, const UiKit::SkyPicture& sky, const char* hills,
                           const char* ground, std::initializer_list<Figure> figures, const std::string& caption) {
    engine::GameObject& slide = UiKit::Covering(stage, name);
    auto& group = slide.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    UiKit::Sky(slide, sky);
    UiKit::Picture(UiKit::Strip(slide, "Hills", 140.f, 420.f), hills);
    UiKit::Picture(UiKit::Strip(slide, "Ground", 0.f, 260.f), ground);
    engine::GameObject& cast = UiKit::Pinned(slide, "Cast", {0.5f, 0.f}, {0.f, 160.f}, {1600.f, 400.f});
    int n = 0;
    for (const Figure& figure : figures)
        UiKit::Picture(UiKit::Centred(cast, "Figure " + std::to_string(++n), figure.offset, figure.size), figure.sprite)
            .preserveAspect = true;
    engine::GameObject& ribbon = UiKit::Pinned(slide, "Caption", {0.5f, 1.f}, {0.f, -70.f}, {1400.f, 180.f});
    UiKit::Picture(ribbon, "ui/start/caption.svg");
    UiKit::Words(UiKit::Centred(ribbon, "Caption Text", {0.f, 8.f}, {1260.f, 110.f}), caption, 60.f, UiKit::kInk);
    return group;
}

} // namespace

void IntroView::Build(engine::Scene& scene, IntroController& intro) {
    engine::GameObject& root = UiKit::Canvas(scene, "Intro Canvas", kSortOrder);
    engine::GameObject& stage = UiKit::Covering(root, "Stage");
    auto& back = stage.AddComponent<engine::Image>();
    back.color = {0.07f, 0.12f, 0.06f, 1.f};

    auto& slideshow = stage.AddComponent<IntroSlideshow>();
    slideshow.slides = {
        &Slide(stage, "Slide Egg", UiKit::kFernwoodSky, "background/fernwood/near-hills.svg",
               "background/fernwood/ground.svg",
               {{"ui/start/glow.svg", {0.f, 60.f}, {560.f, 560.f}},
                {"units/buildings/egg/body.svg", {0.f, 60.f}, {180.f, 220.f}},
                {"units/buildings/egg/nest.svg", {0.f, -50.f}, {440.f, 190.f}}},
               "intro.egg"),
        &Slide(stage, "Slide Neanders", UiKit::kAshfallSky, "background/ashfall/near-hills.svg",
               "background/ashfall/ground.svg",
               {{"units/buildings/palisade-gate-icon.svg", {-520.f, 40.f}, {360.f, 360.f}},
                {"units/neanders/chief-neander-icon.svg", {-90.f, -10.f}, {260.f, 260.f}},
                {"units/neanders/big-mama-neander-icon.svg", {220.f, -20.f}, {260.f, 260.f}},
                {"units/neanders/cave-bear-neander-icon.svg", {520.f, -30.f}, {280.f, 280.f}}},
               "intro.neanders"),
        &Slide(stage, "Slide Guard", UiKit::kFernwoodSky, "background/fernwood/far-hills.svg",
               "background/fernwood/ground.svg",
               {{"units/buildings/egg/body.svg", {-560.f, 0.f}, {150.f, 185.f}},
                {"ui/start/hero.svg", {-220.f, 20.f}, {260.f, 320.f}},
                {"ui/start/snappy.svg", {120.f, -20.f}, {250.f, 250.f}},
                {"ui/start/spitty.svg", {440.f, -20.f}, {250.f, 250.f}}},
               "intro.guard"),
    };
    UiKit::Picture(UiKit::Covering(stage, "Frame"), "ui/start/frame.svg");

    // The whole screen is the first-touch button; the skip button sits on top of it.
    engine::GameObject& touch = UiKit::Covering(stage, "First Touch Button");
    auto& touchArea = touch.AddComponent<engine::Image>();
    touchArea.color = {0.f, 0.f, 0.f, 0.f};
    auto& touchButton = touch.AddComponent<engine::Button>();
    touchButton.targetGraphic = &touchArea;
    auto& firstTouch = touch.AddComponent<ButtonController>();
    firstTouch.view.button = &touchButton;
    ButtonController& skip = UiKit::Button(stage, "Skip Intro Button", "ui/start/button_small.svg", "intro.skip",
                                           {1.f, 0.f}, {-60.f, 60.f}, {280.f, 104.f}, 44.f);

    intro.firstTouchButton = &firstTouch;
    intro.skipIntroButton = &skip;
    intro.introLength = slideshow.Length();
}

} // namespace fern
