// Pointer routing: which element the pointer reaches, what blocks it, and the events it gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Mask.h"
#include "engine/gui/PointerEventData.h"
#include "engine/gui/PointerHandlers.h"
#include "engine/gui/RectMask2D.h"

namespace engine::testing_gui {
namespace {

// Writes every event it receives into a shared journal as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    // Only the object's name is written, so several recorders on one object leave identical
    // entries that can be told apart only by counting.
    void Note(const char* what) { journal_->push_back(name() + ":" + what); }
    std::vector<std::string>* journal_;
};

int Count(const std::vector<std::string>& journal, const std::string& entry) {
    int n = 0;
    for (const auto& e : journal) {
        n += e == entry ? 1 : 0;
    }
    return n;
}

// The screen centre of a 750 x 1334 screen, where centred elements sit.
constexpr Vector2 kCentre{375, 667};

class PointerRoutingTest : public GuiTest {
protected:
    // All recorders write to the same journal, so its order is the order of delivery across
    // objects.
    Recorder& Record(Component& on) { return on.gameObject().AddComponent<Recorder>(&journal); }
    // Declared in the derived fixture, so it is destroyed before the world that holds the
    // recorders. A recorder must not write to it during teardown.
    std::vector<std::string> journal;
};

TEST_F(PointerRoutingTest, TopMostElementWinsByCanvasOrderThenDrawOrder) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 5);
    Image& back = MakeImage("Back", low.transform(), {0, 0}, {400, 400});
    Image& front = MakeImage("Front", low.transform(), {0, 0}, {200, 200});
    Image& popup = MakeImage("Popup", high.transform(), {100, 0}, {100, 100});
    // The higher canvas was made later; making the lower one later must not change the order.
    low.SetSortingOrder(1);
    // No frame runs in this test, so the layout pass that puts the canvases in screen space is run
    // by hand before the first raycast.
    Layout();

    EXPECT_EQ(events.Raycast(kCentre).gameObject, &front.gameObject());
    // Popup spans 50..150 from the centre, so this point is exactly on its right edge, which
    // counts as a hit. Front ends at 100, which leaves Popup and Back to compete here.
    EXPECT_EQ(events.Raycast(kCentre + Vector2{150, 0}).gameObject, &popup.gameObject());
    EXPECT_EQ(events.Raycast(kCentre + Vector2{-150, 0}).gameObject, &back.gameObject());
    EXPECT_EQ(events.Raycast({5, 5}).gameObject, nullptr);

    // Sibling order is draw order: moving the back image last puts it on top.
    back.transform().SetAsLastSibling();
    // No layout pass runs after the reorder: changes of sibling or sorting order must show in the
    // very next raycast.
    EXPECT_EQ(events.Raycast(kCentre).gameObject, &back.gameObject());
    // Raising the low canvas above the high one.
    low.SetSortingOrder(9);
    EXPECT_EQ(events.Raycast(kCentre + Vector2{150, 0}).gameObject, &back.gameObject());
    std::vector<RaycastResult> all;
    events.RaycastAll(kCentre + Vector2{150, 0}, all);
    // Front does not reach this point, so Back and the Popup beneath it are the full list.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject, &popup.gameObject());
}

TEST_F(PointerRoutingTest, RaycastAllListsEveryHitTopMostFirst) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& tieFirst = MakeCanvas("TieFirst", 5);
    Canvas& tieLast = MakeCanvas("TieLast", 5);  // same order, made later: on top
    Image& back = MakeImage("Back", low.transform(), {0, 0}, {400, 400});
    Image& child = MakeImage("Child", back.transform(), {0, 0}, {300, 300});
    Image& sibling = MakeImage("Sibling", low.transform(), {0, 0}, {200, 200});
    Image& under = MakeImage("Under", tieFirst.transform(), {0, 0}, {100, 100});
    Image& over = MakeImage("Over", tieLast.transform(), {0, 0}, {100, 100});
    Image& overTop = MakeImage("OverTop", tieLast.transform(), {0, 0}, {100, 100});
    Layout();

    std::vector<RaycastResult> all;
    events.RaycastAll(kCentre, all);
    // Canvases come first: the two at order 5 beat Low, and TieLast beats TieFirst. Within a
    // canvas the later drawn comes first, so Sibling precedes Child, and Child precedes its parent
    // Back.
    const std::vector<GameObject*> expected = {&overTop.gameObject(), &over.gameObject(),
                                               &under.gameObject(),   &sibling.gameObject(),
                                               &child.gameObject(),   &back.gameObject()};
    std::vector<GameObject*> hit;
    for (const RaycastResult& r : all) {
        hit.push_back(r.gameObject);
    }
    EXPECT_EQ(hit, expected);
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(all.size(), expected.size());
    // Entries 0 and 2 are on canvases with the same sorting order, yet their layers must differ:
    // the tie is settled in the layer itself. Entries 3 and 4 share a canvas, so depth separates
    // them.
    EXPECT_GT(all[0].sortLayer, all[2].sortLayer);
    EXPECT_GT(all[2].sortLayer, all[3].sortLayer);
    EXPECT_GT(all[3].depth, all[4].depth);
    EXPECT_EQ(events.Raycast(kCentre).gameObject, all.front().gameObject);
    // A second list is refilled, not appended to.
    events.RaycastAll(kCentre + Vector2{175, 0}, all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].gameObject, &back.gameObject());
}

TEST_F(PointerRoutingTest, EveryHandlerOnAnObjectHearsTheEvent) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& button = MakeImage("Button", canvas.transform(), {0, 0}, {200, 100});
    // Eleven recorders on one object catch dispatch that stops at the first handler or at some
    // smaller fixed number.
    for (int i = 0; i < 11; ++i) {
        Record(button);
    }
    Frame();
    Tap(kCentre);
    EXPECT_EQ(Count(journal, "Button:down"), 11);
    EXPECT_EQ(Count(journal, "Button:click"), 11);
}

TEST_F(PointerRoutingTest, NestedCanvasWithItsOwnSortingRisesAboveOtherCanvases) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& mid = MakeCanvas("Mid", 5);
    MakeImage("Cover", mid.transform(), {0, 0}, {300, 300});
    RectTransform& popupRoot = MakeRect("Popup", low.transform(), {0, 0}, {100, 100});
    Canvas& nested = popupRoot.gameObject().AddComponent<Canvas>();
    Image& popup = MakeImage("PopupImage", popupRoot, {0, 0}, {100, 100});
    Layout();
    // Without its own sorting the nested canvas is part of the low one, under the cover.
    EXPECT_NE(events.Raycast(kCentre).gameObject, &popup.gameObject());
    // With its own sorting the nested canvas competes at 10 against Mid's 5; as part of Low it
    // stood at 0 and lost.
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(10);
    EXPECT_EQ(events.Raycast(kCentre).gameObject, &popup.gameObject());
    // A fade group above the nested canvas still has its say.
    low.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_NE(events.Raycast(kCentre).gameObject, &popup.gameObject());
}

TEST_F(PointerRoutingTest, ClickGoesToTheHandlerAboveTheHitAndOnlyWhenReleasedOverIt) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& button = MakeImage("Button", canvas.transform(), {0, 0}, {200, 100});
    Image& label = MakeImage("Label", button.transform(), {0, 0}, {100, 50});
    // Only the button records; the label has no handler of its own, so its events have to travel
    // up to the parent.
    Record(button);
    Frame();

    Tap(kCentre);  // lands on the label; the button above it handles the events
    EXPECT_EQ(Count(journal, "Button:down"), 1);
    EXPECT_EQ(Count(journal, "Button:up"), 1);
    EXPECT_EQ(Count(journal, "Button:click"), 1);
    // The hovered object is the element that was hit, not the ancestor that handled the event.
    EXPECT_EQ(&label.gameObject(), events.hoveredObject());

    journal.clear();
    Down(kCentre);
    // 300 is well past the button's half width of 100. The release still goes to the object that
    // was pressed, but the click needs the pointer to be over it.
    Up(kCentre + Vector2{300, 0});  // released away from the button
    EXPECT_EQ(Count(journal, "Button:up"), 1);
    EXPECT_EQ(Count(journal, "Button:click"), 0);
}

TEST_F(PointerRoutingTest, EnterAndExitFollowThePointerAcrossNestedElements) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& panel = MakeImage("Panel", canvas.transform(), {0, 0}, {400, 400});
    Image& inner = MakeImage("Inner", panel.transform(), {100, 0}, {100, 100});
    Record(panel);
    Record(inner);
    Move(kCentre);
    Move(kCentre + Vector2{100, 0});
    Move(kCentre);
    Move({1, 1});
    // Inner spans x 50..150 from the centre, so the moves go Panel, Inner, Panel, nothing. Inner
    // is Panel's child, so going into it is not an exit from Panel, and coming back is not a
    // second enter.
    const std::vector<std::string> expected = {"Panel:enter", "Inner:enter", "Inner:exit",
                                               "Panel:exit"};
    EXPECT_EQ(journal, expected);
}

TEST_F(PointerRoutingTest, CanvasGroupsBlockOrPassThePointer) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& below = MakeImage("Below", canvas.transform(), {0, 0}, {400, 400});
    Image& window = MakeImage("Window", canvas.transform(), {0, 0}, {200, 200});
    Button& button = window.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick().AddListener(UIAction([&] { ++clicks; }));
    auto& group = window.gameObject().AddComponent<CanvasGroup>();
    Frame();

    Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    // Not interactable: still hit (the image below gets nothing) but the button ignores it.
    group.SetInteractable(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.hoveredObject(), &window.gameObject());
    EXPECT_FALSE(button.IsInteractable());

    // Not blocking: the pointer passes to what lies below.
    group.SetInteractable(true);
    group.SetBlocksRaycasts(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // Below is a sibling of the window, not its child, so its events do not travel up to the
    // button.
    EXPECT_EQ(events.hoveredObject(), &below.gameObject());

    // A group further up counts too; one that ignores its parents does not.
    group.SetBlocksRaycasts(true);
    auto& outer = canvas.gameObject().AddComponent<CanvasGroup>();
    // The inner group is interactable again, so only this one on the canvas can switch the button
    // off: a single group along the parents is enough.
    outer.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    // The inner group now ends the walk up the parents, so the outer group no longer counts.
    group.SetIgnoreParentGroups(true);
    EXPECT_TRUE(button.IsInteractable());
}

TEST_F(PointerRoutingTest, MasksClipHitsOfTheirChildren) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& viewport = MakeRect("Viewport", canvas.transform(), {0, 0}, {200, 200});
    viewport.gameObject().AddComponent<RectMask2D>();
    // The item spans -300..300 across, but the viewport shows only -100..100 of it.
    Image& item = MakeImage("Item", viewport, {0, 0}, {600, 100});
    Layout();
    EXPECT_EQ(events.Raycast(kCentre + Vector2{50, 0}).gameObject, &item.gameObject());
    // 250 is inside the item yet outside the viewport. The viewport has no image of its own, so
    // nothing is hit.
    EXPECT_EQ(events.Raycast(kCentre + Vector2{250, 0}).gameObject, nullptr);

    // A Mask that hides its own graphic still catches the pointer inside it.
    Image& maskImage = MakeImage("MaskImage", canvas.transform(), {0, 300}, {100, 100});
    maskImage.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    // The mask covers x -50..50 and y 250..350 from the centre; Inside covers x -25..25 and y
    // 150..450, sticking out above and below. Hence 400 is clipped although Inside reaches it, and
    // x 40 misses Inside but still meets the mask.
    Image& inside = MakeImage("Inside", maskImage.transform(), {0, 0}, {50, 300});
    Layout();
    EXPECT_EQ(events.Raycast(kCentre + Vector2{0, 300}).gameObject, &inside.gameObject());
    EXPECT_EQ(events.Raycast(kCentre + Vector2{0, 400}).gameObject, nullptr);
    EXPECT_EQ(events.Raycast(kCentre + Vector2{40, 300}).gameObject, &maskImage.gameObject());
}

// The three excluded images are later siblings of Below, so any one of them that still counted
// would win the raycast.
TEST_F(PointerRoutingTest, NonTargetsInactiveAndDisabledElementsAreNeverHit) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& below = MakeImage("Below", canvas.transform(), {0, 0}, {400, 400});
    Image& decoration = MakeImage("Decoration", canvas.transform(), {0, 0}, {200, 200});
    decoration.SetRaycastTarget(false);
    Image& hidden = MakeImage("Hidden", canvas.transform(), {0, 0}, {200, 200});
    hidden.gameObject().SetActive(false);
    Image& disabled = MakeImage("Disabled", canvas.transform(), {0, 0}, {200, 200});
    disabled.SetEnabled(false);
    Layout();
    EXPECT_EQ(events.Raycast(kCentre).gameObject, &below.gameObject());
    // Switching off the canvas takes its elements out of raycasts at once, without another layout
    // pass.
    canvas.SetEnabled(false);
    EXPECT_EQ(events.Raycast(kCentre).gameObject, nullptr);
}

TEST_F(PointerRoutingTest, PointerOverUiIsReportedForTheSceneBelow) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas.transform(), {0, 0}, {200, 200});
    Down(kCentre);
    EXPECT_TRUE(events.IsPointerOverUI());
    EXPECT_TRUE(events.pressStartedOverUI());
    Move({10, 10});  // dragged off the UI: the press still belongs to the UI
    EXPECT_FALSE(events.IsPointerOverUI());
    EXPECT_TRUE(events.pressStartedOverUI());
    Up({10, 10});
    // The flag is read one frame after the release, so the test leaves open whether it is still
    // set during the release frame.
    Frame();
    EXPECT_FALSE(events.pressStartedOverUI());
    // A press that starts off the UI belongs to the scene: neither flag may be left over from the
    // gesture before.
    Down({10, 10});
    EXPECT_FALSE(events.IsPointerOverUI());
    EXPECT_FALSE(events.pressStartedOverUI());
    EXPECT_EQ(EventSystem::current(), &events);
}

TEST_F(PointerRoutingTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& bar = MakeImage("Bar", canvas.transform(), {0, 0}, {300, 20});
    // The 300 x 20 bar now reaches 150 up and down but only 10 to each side. Testing against the
    // unturned rect would swap the two results below.
    bar.transform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
    Layout();
    EXPECT_EQ(events.Raycast(kCentre + Vector2{0, 120}).gameObject, &bar.gameObject());
    EXPECT_EQ(events.Raycast(kCentre + Vector2{120, 0}).gameObject, nullptr);
    // Scale acts along the bar's own x axis, which now points up: 150 * 0.5 = 75, so 120 misses
    // and 60 still hits.
    bar.transform().SetLocalScale({0.5f, 1, 1});
    EXPECT_EQ(events.Raycast(kCentre + Vector2{0, 120}).gameObject, nullptr);
    EXPECT_EQ(events.Raycast(kCentre + Vector2{0, 60}).gameObject, &bar.gameObject());
}

TEST_F(PointerRoutingTest, DestroyingThePressedObjectMidGestureIsHarmless) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& button = MakeImage("Button", canvas.transform(), {0, 0}, {200, 100});
    Record(button);
    Down(kCentre);
    world.Destroy(button.gameObject());
    // Runs a frame between the destruction and the release, so the event system has to handle the
    // release with its pressed object already gone.
    Frame();
    Up(kCentre);
    EXPECT_EQ(Count(journal, "Button:click"), 0);
    // Nothing else lies at the centre, so the destroyed button must not linger as the hovered
    // element.
    EXPECT_FALSE(events.IsPointerOverUI());
}

}  // namespace
}  // namespace engine::testing_gui
