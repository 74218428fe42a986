/*
 * Plays pointer input against small UI trees and checks which object receives which event, in what
 * order, and when a press counts as a click. The shared UiFixture supplies the canvas, the event
 * system and a simulated pointer, and the fixture here adds helpers that place widgets by their
 * centre. Click tests count through a Button's onClick, while the drag test attaches Journal
 * components that write into one shared log. Positions are mostly given in canvas units and
 * converted to screen points before the pointer uses them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestSupport.h"

namespace fern::engine {
namespace {

using test::UiFixture;

/// Writes every pointer event it gets into a journal as "<label>.<event>".
class Journal : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler,
                public IPointerEnterHandler,
                public IPointerExitHandler,
                public IInitializePotentialDragHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IDropHandler {
public:
    // The journal keeps a reference to the vector, so the vector must live as long as events can
    // arrive. Several journals may share one, which makes the order of events across objects
    // visible.
    Journal(std::vector<std::string>& out_, std::string label_) : out(out_), label(std::move(label_)) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("potentialDrag"); }
    void OnBeginDrag(PointerEventData& d) override {
        Note("beginDrag");
        beginAt = d.position;
    }
    void OnDrag(PointerEventData& d) override {
        Note("drag");
        lastDrag = d.position;
    }
    void OnEndDrag(PointerEventData& d) override {
        Note("endDrag");
        endAt = d.position;
    }
    void OnDrop(PointerEventData&) override { Note("drop"); }

    // Pointer positions copied out of the event data during the drag callbacks, for comparison
    // after the event is over.
    Vector2 beginAt, lastDrag, endAt;

private:
    void Note(const char* e) { out.push_back(label + "." + e); }
    std::vector<std::string>& out;
    std::string label;
};

class EventSystemTest : public ::testing::Test, public UiFixture {
protected:
    std::vector<std::string> log;

    /// A UI object centred `centre` from its parent's bottom-left corner.
    GameObject& At(const std::string& name, GameObject& parent, Vector2 centre, Vector2 size) {
        auto& o = Widget(name, parent, {0, 0}, centre, size);
        // With the pivot in the middle the position names the centre: 120x60 at (200, 100) covers
        // x 140..260 and y 70..130.
        RectTransform::Of(o).pivot = {0.5f, 0.5f};
        return o;
    }
    /// A button with an image centred at `centre`, counting its clicks.
    Button& MakeButton(const std::string& name, GameObject& parent, Vector2 centre, Vector2 size, int& clicks) {
        auto& o = At(name, parent, centre, size);
        // The image is what the pointer hits. The button on the same object then handles the
        // click.
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        // The counter is captured by reference, so it has to outlive the clicks sent to this
        // button.
        b.onClick.Add([&clicks] { ++clicks; });
        return b;
    }
    // Returns the events since the last call and leaves the log empty, so each check sees only its
    // own step.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(EventSystemTest, ClickFiresOnceAndNotOnDisabledButtons) {
    int clicks = 0;
    Button& button = MakeButton("Buy", canvasObject, {200, 100}, {120, 60}, clicks);
    pointer.Click(RectTransform::Of(button.gameObject()));
    EXPECT_EQ(clicks, 1);
    // Idle frames after the release must not repeat the click.
    pointer.Wait(3);
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    pointer.Click(RectTransform::Of(button.gameObject()));
    EXPECT_EQ(clicks, 1);

    // A CanvasGroup that is not interactable disables every button below it.
    button.SetInteractable(true);
    // The group sits on the canvas object, above the button, and the button's own flag is on
    // again. Only the inherited state can block this click.
    canvasObject.AddComponent<CanvasGroup>().interactable = false;
    pointer.Click(RectTransform::Of(button.gameObject()));
    EXPECT_EQ(clicks, 1);
    canvasObject.GetComponent<CanvasGroup>()->interactable = true;
    pointer.Click(RectTransform::Of(button.gameObject()));
    EXPECT_EQ(clicks, 2);

    // Pressing on the button and releasing elsewhere is no click.
    pointer.Down(UiPointer::ScreenPoint(RectTransform::Of(button.gameObject())));
    // A click needs press and release on the same object, and this point is far from the button.
    pointer.MoveTo({900, 600});
    pointer.Up();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, TopmostTargetGetsTheClick) {
    int under = 0, over = 0, onTop = 0;
    // Two overlapping buttons on one canvas: the later sibling is on top.
    MakeButton("Under", canvasObject, {300, 300}, {200, 200}, under);
    // Under covers x 200..400 and Over 250..450. The point at 320 lies in both, the one at 210
    // only in Under.
    MakeButton("Over", canvasObject, {350, 300}, {200, 200}, over);
    pointer.Click(canvas, {320, 300});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    pointer.Click(canvas, {210, 300});  // only the lower one is there
    EXPECT_EQ(under, 1);

    // A canvas made earlier but with a higher sort order is on top of both.
    GameObject& popup = MakeCanvas("Popup", 10);
    // Close covers x 310..350, so the point at 330 lies inside all three buttons and only the
    // drawing order decides.
    MakeButton("Close", popup, {330, 300}, {40, 40}, onTop);
    pointer.Click(canvas, {330, 300});
    EXPECT_EQ(onTop, 1);
    EXPECT_EQ(over, 1);
    // The changed order applies to the next click: the popup now lies below the first canvas and
    // Over wins again.
    popup.GetComponent<Canvas>()->sortOrder = -1;
    pointer.Click(canvas, {330, 300});
    EXPECT_EQ(over, 2);
    EXPECT_EQ(onTop, 1);
}

TEST_F(EventSystemTest, WhatLetsThePointerThrough) {
    int below = 0;
    MakeButton("Below", canvasObject, {400, 400}, {200, 200}, below);
    // The cover is a later sibling and larger, 250..550 against 300..500 both ways, so it hides
    // the whole button from the pointer.
    auto& cover = At("Cover", canvasObject, {400, 400}, {300, 300});
    auto& coverImage = cover.AddComponent<Image>();

    pointer.Click(canvas, {400, 400});
    EXPECT_EQ(below, 0);  // the cover is hit and has no click handler
    EXPECT_EQ(events.hoveredObject(), &cover);

    // The image stays in place but no longer counts as a hit, so the search goes on to the button
    // behind it.
    coverImage.raycastTarget = false;
    pointer.Click(canvas, {400, 400});
    EXPECT_EQ(below, 1);

    coverImage.raycastTarget = true;
    auto& group = cover.AddComponent<CanvasGroup>();
    // The same effect from the group: the image is still a raycast target, but its group lets the
    // pointer pass.
    group.blocksRaycasts = false;
    pointer.Click(canvas, {400, 400});
    EXPECT_EQ(below, 2);

    // Invisible but blocking: alpha does not matter.
    group.blocksRaycasts = true;
    group.alpha = 0.0f;
    pointer.Click(canvas, {400, 400});
    EXPECT_EQ(below, 2);

    cover.SetActive(false);
    pointer.Click(canvas, {400, 400});
    EXPECT_EQ(below, 3);
}

TEST_F(EventSystemTest, MaskedPartsAreNotHit) {
    int clicks = 0;
    // The item's position counts from the view's bottom-left corner at (200, 250). Its centre is
    // therefore (300, 250), and its height of 300 reaches 150 either way.
    auto& view = At("View", canvasObject, {300, 300}, {200, 100});
    view.AddComponent<RectMask2D>();
    // The view spans y 250..350, the item y 100..400.
    MakeButton("Item", view, {100, 0}, {100, 300}, clicks);
    pointer.Click(canvas, {300, 300});  // inside the view
    EXPECT_EQ(clicks, 1);
    pointer.Click(canvas, {300, 380});  // on the item but outside the view
    EXPECT_EQ(clicks, 1);
    // The pointer still rests on the clipped part, and nothing else lies there, so hovering
    // ignores masked areas as clicks do.
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, PointerOverUiOnlyAboveRaycastTargets) {
    int clicks = 0;
    MakeButton("Pause", canvasObject, {1200, 660}, {80, 80}, clicks);
    pointer.MoveTo(UiPointer::ScreenPoint(canvas, {1200, 660}));
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // Pressing in an empty area answers both questions at once: where the pointer is now and where
    // the press began.
    pointer.Down(UiPointer::ScreenPoint(canvas, {600, 300}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    EXPECT_FALSE(EventSystem::IsPressOverUI());
    pointer.Up();
}

TEST_F(EventSystemTest, DragSequenceAndNoClickAfterADrag) {
    auto& card = At("Card", canvasObject, {200, 200}, {100, 100});
    card.AddComponent<Image>();
    auto& journal = card.AddComponent<Journal>(log, "card");
    auto& target = At("Target", canvasObject, {800, 400}, {200, 200});
    target.AddComponent<Image>();
    target.AddComponent<Journal>(log, "target");

    Vector2 from = UiPointer::ScreenPoint(canvas, {200, 200});
    pointer.MoveTo(from);
    EXPECT_EQ(Take(), (std::vector<std::string>{"card.enter"}));
    pointer.Down(from);
    // The potential drag is announced with the press, before it is known whether the pointer will
    // move.
    EXPECT_EQ(Take(), (std::vector<std::string>{"card.down", "card.potentialDrag"}));
    pointer.MoveTo(from + Vector2{4, 0});  // under the drag threshold
    EXPECT_TRUE(Take().empty());
    // Crossing the threshold sends the begin and the first drag event in the same step.
    pointer.MoveTo(from + Vector2{30, 0});
    EXPECT_EQ(Take(), (std::vector<std::string>{"card.beginDrag", "card.drag"}));
    Vector2 to = UiPointer::ScreenPoint(canvas, {800, 400});
    // Hover is updated before the drag event is sent. The drag still goes to the card, although
    // the pointer is now over the target.
    pointer.MoveTo(to);
    EXPECT_EQ(Take(), (std::vector<std::string>{"card.exit", "target.enter", "card.drag"}));
    // The pressed object hears the release first, then the object under the pointer gets the drop,
    // and the drag ends last. There is no click in the list.
    pointer.Up();
    EXPECT_EQ(Take(), (std::vector<std::string>{"card.up", "target.drop", "card.endDrag"}));
    EXPECT_FLOAT_EQ(journal.endAt.x, to.x);

    // Dragged back onto itself and released there: still no click.
    pointer.DragScreen(from, from + Vector2{40, 0}, 2);
    pointer.DragScreen(from + Vector2{40, 0}, from, 2);
    for (const std::string& e : Take()) EXPECT_NE(e, "card.click");
}

TEST_F(EventSystemTest, ScrollViewTakesTheDragFromAButtonOnIt) {
    int clicks = 0;
    auto& view = At("View", canvasObject, {400, 300}, {300, 300});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    // The content hangs from the top edge of the view and is 1000 tall in a 300 tall window, so
    // there is room to scroll.
    auto& content = Widget("Content", view, {0.5f, 1}, {0, 0}, {300, 1000});
    RectTransform::Of(content).pivot = {0.5f, 1};
    scroll.content = RectTransform::Of(content);
    scroll.horizontal = false;
    // At 900 from the bottom of the content, the item's centre is 100 below the top and so inside
    // the visible part.
    Button& item = MakeButton("Item", content, {150, 900}, {200, 80}, clicks);
    item.colors.fadeDuration = 0.0f;

    Vector2 at = UiPointer::ScreenPoint(RectTransform::Of(item.gameObject()));
    pointer.Down(at);
    EXPECT_TRUE(item.isPointerDown());
    pointer.MoveTo(at + Vector2{0, -40});  // up the screen: the content scrolls up
    EXPECT_FALSE(item.isPointerDown());  // the press went to the scroll view
    // The whole 40 counts from the press point. The distance used up by the drag threshold is not
    // lost.
    EXPECT_FLOAT_EQ(RectTransform::Of(content).anchoredPosition.y, 40.0f);  // under the finger
    pointer.Up();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, HandlerExceptionsAreLoggedAndRoutingGoesOn) {
    int clicks = 0;
    Button& b = MakeButton("Broken", canvasObject, {200, 200}, {100, 100}, clicks);
    // Added after the counting listener, so the count rises before this one throws.
    b.onClick.Add([] { throw std::runtime_error("boom"); });
    LogCapture capture;
    pointer.Click(RectTransform::Of(b.gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "boom"));
    // A second click shows that the exception left no press or routing state behind.
    pointer.Click(RectTransform::Of(b.gameObject()));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, DestroyingTheButtonInItsClickIsSafe) {
    int clicks = 0;
    Button& b = MakeButton("Once", canvasObject, {200, 200}, {100, 100}, clicks);
    GameObject* object = &b.gameObject();
    // Destroys the object while its own click is still being delivered. The lambda holds the
    // object pointer and not the button.
    b.onClick.Add([object] { Object::Destroy(*object); });
    // Worked out beforehand, because the button cannot be asked for its position once it is
    // destroyed.
    Vector2 at = UiPointer::ScreenPoint(RectTransform::Of(b.gameObject()));
    pointer.ClickScreen(at);
    EXPECT_EQ(clicks, 1);
    pointer.ClickScreen(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

} // namespace
} // namespace fern::engine
