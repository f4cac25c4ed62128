/*
 * Sends presses, moves and releases to the interface and checks which elements hear them. A press
 * picks the topmost graphic that catches it and goes to a handler on that element or above it;
 * later moves and the release follow the pressed element, and a click needs the release over it
 * too. Recorders and buttons write into one shared journal, which TakeJournal hands over and
 * empties between steps. Direct pointer calls act at once, while queued ones wait for the next
 * frame.
 */
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// Shrinks its object while pressed, as a game's button effect does.
class PressEffect : public ComponentOf<PressEffect>, public PointerPressHandler, public PointerReleaseHandler {
 public:
  // The new scale also shrinks the hit area during the press. Setting it outright, instead of
  // multiplying, keeps repeated presses from shrinking the object further.
  void OnPointerDown(const PointerEvent&) override { GetTransform().SetLocalScale(Vector3::One() * 0.9f); }
  void OnPointerUp(const PointerEvent&) override { GetTransform().SetLocalScale(Vector3::One()); }
};

class PointerRoutingTest : public InterfaceTest {
 protected:
  SceneObject& canvas = MakeCanvas("Canvas").Object();
};

TEST_F(PointerRoutingTest, TopMostElementTakesThePress) {
  Button& back = MakeButton(canvas, "Back", {200, 200}, {200, 200});
  MakeButton(canvas, "Front", {250, 250}, {100, 100});
  // Back covers 100..300 both ways, and the child is offset from its bottom left corner, so it is
  // centred on 120, 120. Front covers 200..300, which leaves 150, 280 to Back alone.
  MakeButton(back.Object(), "Child", {20, 20}, {40, 40});
  struct Case {
    Vector2 at;
    Journal heard;
  };
  const Case cases[] = {
      {{260, 260}, {"Front:Click"}},  // the later sibling covers the earlier
      {{120, 120}, {"Child:Click"}},  // a child covers its parent
      {{150, 280}, {"Back:Click"}},
      {{600, 600}, {}},
  };
  for (const Case& c : cases) {
    Tap(c.at);
    // Each case expects just its own click, so the journal has to come back empty for the next
    // one.
    EXPECT_EQ(TakeJournal(), c.heard) << c.at.x << "," << c.at.y;
  }
}

TEST_F(PointerRoutingTest, HigherSortOrderWinsAndTiesGoToTheLaterCanvas) {
  Canvas& top = MakeCanvas("Top", 5);
  Canvas& tied = MakeCanvas("Tied", 0);
  MakeButton(top.Object(), "OnTop", {100, 100});
  MakeButton(tied.Object(), "OnTied", {100, 100});
  // Added last, yet on the canvas made first: ties are settled by the order of the canvases and
  // not by that of the buttons.
  MakeButton(canvas, "OnFirst", {100, 100});
  Tap({100, 100});
  // All three canvases are now at 0, so the latest one, Tied, wins. The field is read at the
  // press, with no frame needed after a change.
  top.sortOrder = 0;
  Tap({100, 100});
  tied.sortOrder = -1;
  Tap({100, 100});
  // Only the first canvas at 0 and Tied at -1 are left, so the last tap goes to OnFirst.
  top.Object().SetActive(false);
  Tap({100, 100});
  EXPECT_EQ(TakeJournal(), (Journal{"OnTop:Click", "OnTied:Click", "OnTop:Click", "OnFirst:Click"}));
}

TEST_F(PointerRoutingTest, PassesOverWhatCannotCatchThePointer) {
  MakeButton(canvas, "Below", {100, 100});
  SceneObject& hidden = MakeButton(canvas, "Hidden", {100, 100}).Object();
  hidden.SetActive(false);
  SceneObject& glass = MakeElement(canvas, "Glass", {100, 100}, {100, 100});
  // This takes only the image itself out of the search, unlike the group below, which lets the
  // pointer through its children as well.
  glass.GetComponent<Image>()->raycastTarget = false;
  SceneObject& ghosts = MakeElement(canvas, "Ghosts", {100, 100}, {300, 300});
  ghosts.AddComponent<CanvasGroup>().blocksPointer = false;
  // Ghosts spans -50..250, so an offset of 150 puts this button at 100, 100, right over Below. It
  // would take the tap if the group did not cover children.
  MakeButton(ghosts, "Ghost", {150, 150});
  Tap({100, 100});
  EXPECT_EQ(TakeJournal(), (Journal{"Below:Click"}));
  // A graphic that lets the pointer through still lets its children catch it.
  MakeButton(glass, "OnGlass", {50, 50});
  Tap({100, 100});
  EXPECT_EQ(TakeJournal(), (Journal{"OnGlass:Click"}));
}

TEST_F(PointerRoutingTest, GraphicsWithoutHandlersAndDisabledButtonsSwallowThePress) {
  Button& below = MakeButton(canvas, "Below", {100, 100});
  MakeElement(canvas, "Panel", {100, 100}, {50, 50});
  Tap({100, 100});
  // The two queries differ here: GraphicAt names the panel that stops the pointer, while ElementAt
  // finds no handler on it or above it. The press is used up all the same and does not fall
  // through to Below.
  EXPECT_EQ(Interface().ElementAt({100, 100}), nullptr);
  EXPECT_EQ(Interface().GraphicAt({100, 100}), canvas.Children().back());

  MakeButton(canvas, "Under", {300, 300});
  Button& disabled = MakeButton(canvas, "Disabled", {300, 300});
  disabled.interactable = false;
  // Its press effect still hears the press: the effect decides what a
  // disabled button shows.
  disabled.Object().AddComponent<PressEffect>();
  Interface().PointerDown(0, {300, 300});
  // A disabled button still holds the press, so Under beneath it gets nothing.
  EXPECT_EQ(Interface().PressedElement(0), &disabled.Object());
  EXPECT_EQ(disabled.GetTransform().LocalScale(), Vector3::One() * 0.9f);
  Interface().PointerUp(0, {300, 300});

  SceneObject& group = GetScene().CreateObject("Locked", &canvas);
  group.AddComponent<CanvasGroup>().interactable = false;
  // The button's own interactable flag is untouched; the group above it is enough to lock it.
  Button& locked = MakeButton(group, "Locked", {500, 500});
  EXPECT_FALSE(locked.IsInteractable());
  Tap({500, 500});
  locked.Click();
  // One check covers the whole test: neither the taps on Below, Under, Disabled and Locked nor the
  // scripted click may have written anything.
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_TRUE(below.IsInteractable());
}

TEST_F(PointerRoutingTest, ClicksOnlyWhenReleasedOverThePressedElement) {
  MakeButton(canvas, "A", {100, 100});
  MakeButton(canvas, "B", {300, 100});
  struct Case {
    std::vector<Vector2> path;  // press, moves, release
    Journal heard;
  };
  // Leaving A and coming back to 110, 90 still clicks, as only the release point counts. A press
  // on empty canvas is not handed to A on arrival, and 340, 140 is still inside B, which reaches
  // to 350, 150.
  const Case cases[] = {
      {{{100, 100}, {300, 100}}, {}},
      {{{100, 100}, {300, 100}, {110, 90}}, {"A:Click"}},
      {{{700, 700}, {100, 100}}, {}},
      {{{300, 100}, {340, 140}}, {"B:Click"}},
  };
  for (const Case& c : cases) {
    Stroke(c.path);
    EXPECT_EQ(TakeJournal(), c.heard) << c.path.front().x << " to " << c.path.back().x;
  }
}

TEST_F(PointerRoutingTest, PressReleaseAndDragReachTheElementThatTookThePress) {
  SceneObject& stick = MakeRecorder(canvas, "Stick", {200, 200}, {400, 400}).Object();
  // A label on the stick has no handler: its press bubbles up to the stick.
  MakeElement(stick, "Label", {200, 200}, {50, 50}).AddComponent<TextLabel>();
  // The stick covers 0..400, so the move and the release at 900 are far outside it and must still
  // reach it. The drag entry holds the current x and then the x of the press, 900 and 200.
  Stroke({{200, 200}, {900, 900}, {900, 900}});
  // The press is over by now, so this move must add no drag entry.
  Interface().PointerMove(0, {950, 950});
  EXPECT_EQ(TakeJournal(), (Journal{"Stick:Down", "Stick:Drag 900,200", "Stick:Up"}));
}

TEST_F(PointerRoutingTest, PressEffectShrinksTheButtonWhilePressed) {
  Button& button = MakeButton(canvas, "Buy", {100, 100});
  button.Object().AddComponent<PressEffect>();
  Interface().PointerDown(0, {100, 100});
  EXPECT_EQ(button.GetTransform().LocalScale(), Vector3::One() * 0.9f);
  // Released away from the press point but still inside the shrunken button, which covers 55..145,
  // so it counts as a click.
  Interface().PointerUp(0, {110, 110});
  EXPECT_EQ(button.GetTransform().LocalScale(), Vector3::One());
  EXPECT_EQ(TakeJournal(), (Journal{"Buy:Click"}));
}

TEST_F(PointerRoutingTest, PointersAreFollowedOnTheirOwn) {
  MakeButton(canvas, "A", {100, 100});
  MakeButton(canvas, "B", {300, 100});
  Interface().PointerDown(1, {100, 100});
  Interface().PointerDown(2, {300, 100});
  Interface().PointerUp(2, {300, 100});
  // Pointer 1 lets go over B but had pressed A, so it clicks neither; B's only click comes from
  // pointer 2.
  Interface().PointerUp(1, {300, 100});
  EXPECT_EQ(TakeJournal(), (Journal{"B:Click"}));

  // A second press of an id that never saw its release ends the first.
  MakeRecorder(canvas, "Stick", {600, 600}, {200, 200});
  Interface().PointerDown(3, {600, 600});
  // The stick has to hear its release before the new press is handled, or it would stay held with
  // no pointer left to free it.
  Interface().PointerDown(3, {100, 100});
  Interface().PointerUp(3, {100, 100});
  EXPECT_EQ(TakeJournal(), (Journal{"Stick:Down", "Stick:Up", "A:Click"}));
}

TEST_F(PointerRoutingTest, HandlersMayDestroyTheButton) {
  Button& button = MakeButton(canvas, "Once", {100, 100});
  SceneObject& object = button.Object();
  // A second listener on the same signal destroys the button while its click is still being
  // delivered.
  connections.push_back(button.Clicked().Connect([&] { GetScene().Destroy(object); }));
  Tap({100, 100});
  // One tap before the next frame and one after it: the destroyed button must not click in either
  // state.
  Tap({100, 100});
  RunFrames(1);
  Tap({100, 100});
  EXPECT_EQ(TakeJournal(), (Journal{"Once:Click"}));

  // Destroyed by its own press: the handlers after it and the click are
  // skipped, and the release finds nothing.
  PointerRecorder& first = MakeRecorder(canvas, "First", {300, 300}, {100, 100});
  first.onDown = [this](PointerRecorder& self) { GetScene().Destroy(self.Object()); };
  // Both recorders sit on one object, so the second is next in line when the first destroys it,
  // and it must not be called.
  first.Object().AddComponent<PointerRecorder>(journal, "Second");
  Interface().PointerDown(0, {300, 300});
  RunFrames(1);
  // Neither a drag nor a release is written, so the interface must not keep using the element it
  // had recorded as pressed.
  Interface().PointerMove(0, {300, 300});
  Interface().PointerUp(0, {300, 300});
  EXPECT_EQ(TakeJournal(), (Journal{"First:Down"}));
}

TEST_F(PointerRoutingTest, HidingThePressedElementEndsItsPress) {
  Button& button = MakeButton(canvas, "Buy", {100, 100});
  Slider& slider = MakeElement(canvas, "Volume", {500, 500}, {200, 20}).AddComponent<Slider>();
  // Hidden and shown again while the finger stays down: what comes after
  // belongs to a press the element has lost.
  for (SceneObject* hidden : {&button.Object(), &canvas}) {
    Interface().PointerDown(0, {100, 100});
    hidden->SetActive(false);
    // The press is dropped at the moment of hiding, without a frame; otherwise showing the button
    // again would let the release at the same spot click it.
    EXPECT_EQ(Interface().PressedElement(0), nullptr) << hidden->Name();
    hidden->SetActive(true);
    Interface().PointerUp(0, {100, 100});
    EXPECT_TRUE(TakeJournal().empty()) << hidden->Name();
  }
  for (SceneObject* hidden : {&slider.Object(), &canvas}) {
    // Starting again from 0 makes the second pass prove its own press and not the value left by
    // the first.
    slider.SetValue(0);
    Interface().PointerDown(0, {450, 500});
    hidden->SetActive(false);
    hidden->SetActive(true);
    Interface().PointerMove(0, {550, 500});
    Interface().PointerUp(0, {550, 500});
    // The slider covers 400..600, so the press at 450 gives 50 / 200 = 0.25. A move still heard at
    // 550 would have made it 0.75.
    EXPECT_EQ(slider.Value(), 0.25f) << hidden->Name();
  }
  // A fresh press is heard as ever.
  Tap({100, 100});
  EXPECT_EQ(TakeJournal(), (Journal{"Buy:Click"}));
}

TEST_F(PointerRoutingTest, JoystickFollowsThePointerThatHoldsIt) {
  SceneObject& pad = MakeElement(canvas, "Pad", {300, 300}, {400, 400});
  VirtualJoystick& stick = pad.AddComponent<VirtualJoystick>();
  // The distance from the stick's centre that counts as full tilt: 50 pixels give 0.5.
  stick.handleRange = 100;
  // Each step goes through the platform's queue and one frame.
  const auto step = [&](void (InterfaceSystem::*queue)(int, const Vector2&), int pointerId, Vector2 at) {
    (Interface().*queue)(pointerId, at);
    // Queued events wait for the frame, so the direction read next already includes this step.
    RunFrames(1);
    return stick.Direction();
  };
  // Floating: centred where it is pressed, full tilt kept to the unit circle.
  EXPECT_EQ(step(&InterfaceSystem::QueuePointerDown, 0, {250, 250}), Vector2::Zero());
  // The press at 250, 250 became the centre, so 300 is 50 of 100 to the right. The next move is
  // 300 above it, three times the range, and is cut to length 1.
  EXPECT_EQ(step(&InterfaceSystem::QueuePointerMove, 0, {300, 250}), Vector2(0.5f, 0));
  EXPECT_EQ(step(&InterfaceSystem::QueuePointerMove, 0, {250, 550}), Vector2(0, 1));
  // A second finger on the pad takes nothing from the first.
  EXPECT_EQ(step(&InterfaceSystem::QueuePointerDown, 1, {400, 400}), Vector2(0, 1));
  // The second finger moves and lifts while the first stays put, so the direction must hold at 0,
  // 1 and its release must not let go of the stick.
  EXPECT_EQ(step(&InterfaceSystem::QueuePointerMove, 1, {100, 400}), Vector2(0, 1));
  EXPECT_EQ(step(&InterfaceSystem::QueuePointerUp, 1, {100, 400}), Vector2(0, 1));
  // Let go off the pad, it still hears the release.
  EXPECT_EQ(step(&InterfaceSystem::QueuePointerUp, 0, {900, 900}), Vector2::Zero());
  EXPECT_FALSE(stick.IsHeld());

  // Fixed: a press off its centre tilts it at once.
  stick.floating = false;
  // The centre is now the pad's own, 300, 300, so a press 75 below it gives -75 / 100 = -0.75
  // before any move.
  EXPECT_EQ(step(&InterfaceSystem::QueuePointerDown, 2, {300, 225}), Vector2(0, -0.75f));
  EXPECT_TRUE(stick.IsHeld());
  EXPECT_EQ(step(&InterfaceSystem::QueuePointerUp, 2, {300, 225}), Vector2::Zero());
}

TEST_F(PointerRoutingTest, QueuedEventsAreRoutedAtTheStartOfTheFrameInOrder) {
  MakeButton(canvas, "A", {100, 100});
  Interface().QueuePointerDown(0, {100, 100});
  // Press and release share one frame. Their order has to survive the queue, since a release
  // handled first would leave no click.
  Interface().QueuePointerUp(0, {100, 100});
  EXPECT_TRUE(journal.empty());
  RunFrames(1);
  EXPECT_EQ(TakeJournal(), (Journal{"A:Click"}));
}

TEST_F(PointerRoutingTest, ScriptedClickActsAsAPressAndReleaseOverTheButton) {
  Button& button = MakeButton(canvas, "Buy", {100, 100});
  SceneObject& object = button.Object();
  object.AddComponent<PointerRecorder>(journal, "Effect");
  button.Click();
  // The handlers hear the press and the release before the click is sent, and no pointer position
  // is involved.
  EXPECT_EQ(TakeJournal(), (Journal{"Effect:Down", "Effect:Up", "Buy:Click"}));
  button.interactable = false;
  button.Click();
  // A disabled button still plays its press handlers and only the click is held back, as with a
  // real press.
  EXPECT_EQ(TakeJournal(), (Journal{"Effect:Down", "Effect:Up"}));
  button.interactable = true;
  // Interactable again but inactive: now even the press handlers stay silent.
  object.SetActive(false);
  button.Click();
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(PointerRoutingTest, WorldCanvasesLeaveThePointerToScreenCanvases) {
  Canvas& world = MakeCanvas("Sign", 10);
  // Its sort order of 10 would win over the screen canvas at 0 if the space were not taken into
  // account.
  world.SetSpace(CanvasSpace::World);
  MakeButton(world.Object(), "InWorld", {100, 100});
  MakeButton(canvas, "OnScreen", {100, 100});
  Tap({100, 100});
  EXPECT_EQ(TakeJournal(), (Journal{"OnScreen:Click"}));
}

TEST_F(PointerRoutingTest, GroupAlphaMultipliesDownTheTree) {
  SceneObject& outer = MakeElement(canvas, "Outer", {100, 100}, {100, 100});
  outer.AddComponent<CanvasGroup>().alpha = 0.5f;
  SceneObject& inner = MakeElement(outer, "Inner", {50, 50}, {50, 50});
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& image = *inner.GetComponent<Image>();
  image.color = Color(1, 0, 0, 0.8f);
  // 0.8 * 0.5 * 0.5 = 0.2: the image's own alpha times that of both groups, with the colour
  // channels left alone.
  EXPECT_EQ(image.ShownColor(), Color(1, 0, 0, 0.2f));
  EXPECT_EQ(outer.GetComponent<Image>()->ShownColor().a, 0.5f);
  // Alpha alone does not let the pointer through.
  outer.AddComponent<PointerRecorder>(journal, "Outer");
  // Inner lies under this point too but has no handler, so the press climbs to the recorder on
  // Outer.
  Interface().PointerDown(0, {100, 100});
  EXPECT_EQ(TakeJournal(), (Journal{"Outer:Down"}));
}

}  // namespace
}  // namespace engine::testing
