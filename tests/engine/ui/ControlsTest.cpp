/*
 * Drives sliders, buttons, image fills and call relays through direct writes, simulated pointers
 * and calls by operation name. A slider's writes go through rounding and capping, and a real
 * change then reaches its subscribers and its bound operations. SliderTest records what
 * subscribers hear in heard, Till records what bound calls deliver, and the journal lists button
 * clicks. The later tests cover calls that loop back to their sender and controls destroyed while
 * they are calling out.
 */
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Operations.h"
#include "engine/ui/CallRelay.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/Slider.h"

namespace engine::testing {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(ImageFill, IsKeptAsWrittenAndShownWithinZeroToOne) {
  struct Case {
    float written;
    float shown;
  };
  const Case cases[] = {{-0.5f, 0}, {0, 0},         {0.25f, 0.25f},  {1, 1},
                        {1.5f, 1},  {kInfinity, 1}, {-kInfinity, 0}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    Image image;
    image.fillAmount = c.written;
    EXPECT_EQ(image.ShownFill(), c.shown) << c.written;
    // NaN equals nothing, itself included, so that row needs the second half of the condition.
    EXPECT_TRUE(image.fillAmount == c.written || std::isnan(c.written));
  }
}

// Records every value-changed notification of a slider.
class SliderTest : public InterfaceTest {
 protected:
  // Centred at x = 500 and 200 wide, the slider spans 400 to 600, and its range is 0 to 10, so 20
  // pixels stand for one unit. The maximum is set before the subscription, so heard starts out
  // empty.
  SliderTest() {
    slider = &MakeElement(MakeCanvas("Canvas").Object(), "Slider", {500, 500}, {200, 20}).AddComponent<Slider>();
    slider->SetMaxValue(10);
    subscription = slider->ValueChanged().Connect([this](float value) { heard.push_back(value); });
  }

  Slider* slider = nullptr;
  std::vector<float> heard;
  Connection subscription;
};

TEST_F(SliderTest, CapsEveryWriteToItsRange) {
  struct Case {
    float written;
    float kept;
  };
  // The row before NaN leaves the value at 10, so the 0 expected next shows that NaN goes to the
  // minimum and does not keep the old value.
  const Case cases[] = {{4.5f, 4.5f}, {15, 10}, {-3, 0}, {kInfinity, 10}, {std::nanf(""), 0}, {10, 10}};
  for (const Case& c : cases) {
    slider->SetValue(c.written);
    EXPECT_EQ(slider->Value(), c.kept) << c.written;
  }
}

TEST_F(SliderTest, WholeNumbersRoundEveryWrite) {
  slider->SetValue(4.4f);
  // Turning the option on rounds the value already held, 4.4, without waiting for a new write.
  slider->SetWholeNumbers(true);
  EXPECT_EQ(slider->Value(), 4);
  struct Case {
    float written;
    float kept;
  };
  // Rounding alone would take -0.6 to -1. The range then brings it back to 0.
  const Case cases[] = {{4.5f, 5}, {7.49f, 7}, {-0.6f, 0}, {9.7f, 10}};
  for (const Case& c : cases) {
    slider->SetValue(c.written);
    EXPECT_EQ(slider->Value(), c.kept) << c.written;
  }
  // A range with fractional ends still gives whole numbers inside it.
  slider->SetMaxValue(3.5f);
  // The value was 10. Capping it to 3.5 and rounding to the nearest would give 4, outside the
  // range, so the largest whole number inside it is kept.
  EXPECT_EQ(slider->Value(), 3);
  // One with no whole number in it keeps values inside, unrounded.
  slider->SetMinValue(0.2f);
  slider->SetMaxValue(0.8f);
  for (const float written : {0.2f, 0.5f, 0.8f}) {
    slider->SetValue(written);
    EXPECT_EQ(slider->Value(), written);
  }
}

TEST_F(SliderTest, NotifiesOncePerActualChange) {
  slider->SetValue(3);
  slider->SetValue(3);
  slider->SetValue(12);  // capped to 10
  slider->SetValue(20);  // still 10
  // Changes the value from 10 to 6 without an entry in heard. The lower maximum below then makes a
  // real change from 6 to 5, which is heard.
  slider->SetValueWithoutNotify(6);
  slider->SetMaxValue(5);  // pulls the value down to 5
  slider->SetMinValue(1);  // 5 is already in range
  EXPECT_EQ(heard, (std::vector<float>{3, 10, 5}));
  EXPECT_EQ(slider->Value(), 5);
}

TEST_F(SliderTest, HandlersThatWriteTheValueDoNotChaseEachOther) {
  // Each handler undoes the other: notified writes would never end.
  Connection up = slider->ValueChanged().Connect([this](float value) { slider->SetValue(value + 1); });
  Connection down = slider->ValueChanged().Connect([this](float value) { slider->SetValue(value - 1); });
  // Each subscriber is handed the original 4. The first handler writes 5 and the second 4 - 1 = 3,
  // which stays because it comes last. Neither write notifies, so heard gets a single entry.
  slider->SetValue(4);
  EXPECT_EQ(heard, (std::vector<float>{4}));
  EXPECT_EQ(slider->Value(), 3);
  // The next write is heard again.
  slider->SetValue(8);
  EXPECT_EQ(heard, (std::vector<float>{4, 8}));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  auto makePart = [this](const std::string& name) {
    return &GetScene().CreateObject(name, &slider->Object()).AddComponent<ElementRect>();
  };
  ElementRect* fill = makePart("Fill");
  ElementRect* handle = makePart("Handle");
  slider->fillRect = fill;
  slider->handleRect = handle;
  // 2.5 of 10 is a share of 0.25. The fill stretches from 0 to that share, while both anchors of
  // the handle sit on it. The slider sets only the axis it runs along, so y keeps the 0.5 it had.
  slider->SetValue(2.5f);
  EXPECT_EQ(fill->AnchorMin(), Vector2(0, 0.5f));
  EXPECT_EQ(fill->AnchorMax(), Vector2(0.25f, 0.5f));
  EXPECT_EQ(handle->AnchorMin(), Vector2(0.25f, 0.5f));
  EXPECT_EQ(handle->AnchorMax(), Vector2(0.25f, 0.5f));

  slider->direction = SliderDirection::TopToBottom;
  slider->SetValue(7.5f);
  // Measured from the top, a share of 0.75 reaches down to y = 0.25, so the fill covers 0.25 to 1.
  // On x the anchors still hold what the horizontal pass left.
  EXPECT_EQ(fill->AnchorMin(), Vector2(0, 0.25f));
  EXPECT_EQ(fill->AnchorMax(), Vector2(0.25f, 1));
  EXPECT_EQ(handle->AnchorMin(), Vector2(0.25f, 0.25f));
}

TEST_F(SliderTest, PressAndDragSetTheValueAcrossItsRect) {
  // The slider spans x 400..600.
  Interface().PointerDown(0, {450, 500});
  // (450 - 400) / 200 * 10 = 2.5.
  EXPECT_EQ(slider->Value(), 2.5f);
  // The pointer is now outside the rect on both axes, but the press began on the slider, so the
  // drag goes on and the value stops at the maximum.
  Interface().PointerMove(0, {700, 900});
  EXPECT_EQ(slider->Value(), 10);
  Interface().PointerUp(0, {700, 900});

  slider->interactable = false;
  // The middle of the slider would give 5 if the press were taken.
  Interface().PointerDown(0, {500, 500});
  EXPECT_EQ(slider->Value(), 10);
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 10}));
}

TEST_F(SliderTest, TiltedSliderReadsThePointerWhereItIsSeen) {
  // Turned 60 degrees about y, the 200 pixels show as 100 across the screen,
  // from 450 to 550: the hit area and the value must agree.
  slider->GetTransform().SetEulerAngles({0, 60, 0});
  struct Case {
    float x;
    float value;
  };
  // 10 pixels now stand for one unit: (525 - 450) / 10 = 7.5. The pointer at 549 stays just inside
  // the right edge.
  const Case cases[] = {{525, 7.5f}, {450, 0}, {549, 9.9f}, {500, 5}};
  for (const Case& c : cases) {
    // Checks the hit area apart from the value, because a press that missed the slider would leave
    // the previous row's value in place.
    ASSERT_EQ(Interface().ElementAt({c.x, 500}), &slider->Object()) << c.x;
    Interface().PointerDown(0, {c.x, 500});
    Interface().PointerUp(0, {c.x, 500});
    EXPECT_NEAR(slider->Value(), c.value, 1e-3) << c.x;
  }
}

TEST_F(SliderTest, DragOverACollapsedSliderKeepsTheValue) {
  // Closing panels shrink to nothing while a finger may still be on them.
  Interface().PointerDown(0, {450, 500});
  // Flattened on both axes, on x alone and on y alone. In each case the rect has no area on which
  // to place the pointer, and at full size x = 550 would give 7.5.
  for (const Vector3& scale : {Vector3(0, 0, 0), Vector3(0, 1, 1), Vector3(1, 0, 1)}) {
    slider->GetTransform().SetLocalScale(scale);
    Interface().PointerMove(0, {550, 500});
    EXPECT_EQ(slider->Value(), 2.5f) << scale.x << "," << scale.y;
  }
  EXPECT_EQ(heard, (std::vector<float>{2.5f}));
}

TEST_F(SliderTest, ScriptSetsTheValueByOperation) {
  // The call by name takes the notifying path, so subscribers hear it like a direct SetValue.
  EXPECT_EQ(CallOperation(slider->Object(), "SetValue", 4.0f), 1);
  EXPECT_EQ(slider->Value(), 4);
  EXPECT_EQ(heard, (std::vector<float>{4}));
}

TEST_F(SliderTest, CopyStartsWithoutSubscribersAndPointsAtItsOwnParts) {
  slider->fillRect = &GetScene().CreateObject("Fill", &slider->Object()).AddComponent<ElementRect>();
  SceneObject& copy = GetScene().Instantiate(slider->Object(), slider->Object().Parent());
  auto* copied = copy.GetComponent<Slider>();
  ASSERT_NE(copied, nullptr);
  // The reference to the Fill child has to lead to the copy's own child. Otherwise moving the copy
  // would redraw the original's fill.
  EXPECT_EQ(copied->fillRect.Get(), copy.Children().front()->GetComponent<ElementRect>());
  EXPECT_EQ(copied->ValueChanged().SubscriberCount(), 0u);
  copied->SetValue(9);
  EXPECT_EQ(copied->fillRect->AnchorMax().x, 0.9f);
  EXPECT_TRUE(heard.empty());
}

// Writes what bound calls give it.
class Till : public ComponentOf<Till> {
 public:
  static void Describe(ComponentTypeBuilder<Till>& type) {
    // Bound calls name their operation as text, so a method must be registered here under that
    // name to be found.
    type.Name("Till").Operation("Add", &Till::Add).Operation("Show", &Till::Show);
  }
  void Add(int amount) { total += amount; }
  void Show(float value) { shown.push_back(value); }

  int total = 0;
  std::vector<float> shown;
};

TEST_F(InterfaceTest, ControlsCallTheirBoundOperations) {
  Canvas& canvas = MakeCanvas("Canvas");
  Till& till = GetScene().CreateObject("Till").AddComponent<Till>();
  Button& button = MakeButton(canvas.Object(), "Sell", {100, 100});
  // A bound call holds the target object, the operation's name and an argument.
  button.onClick.push_back({&till.Object(), "Add", 5});
  Slider& slider = MakeElement(canvas.Object(), "Volume", {500, 500}, {100, 10}).AddComponent<Slider>();
  // With no argument of its own, the call passes on the slider's value, which is why Show receives
  // 0.5.
  slider.onValueChanged.push_back({&till.Object(), "Show", {}});

  button.Click();
  // The tap clicks the button a second time, this time through the pointer, so the total is 5 + 5
  // = 10.
  Tap({100, 100});
  slider.SetValue(0.5f);
  EXPECT_EQ(till.total, 10);
  EXPECT_EQ(till.shown, (std::vector<float>{0.5f}));
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Sell:Click", "Sell:Click"}));

  // A target that is gone is passed over.
  GetScene().Destroy(till.Object());
  // Runs a frame so that the destruction is carried out before the next click.
  RunFrames(1);
  button.Click();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Sell:Click"}));
}

TEST_F(InterfaceTest, ARelayPassesOnTheCallAtTheIndexItIsGiven) {
  std::vector<std::string> warnings;
  engine.GetLog().AddSink([&warnings](LogLevel, std::string_view text) { warnings.emplace_back(text); });
  Till& till = GetScene().CreateObject("Till").AddComponent<Till>();
  SceneObject& effect = GetScene().CreateObject("Effect");
  CallRelay& relay = effect.AddComponent<CallRelay>();
  relay.calls = {{&till.Object(), "Add", 5}, {&till.Object(), "Add", 100}};

  // Index 1 adds 100 and index 0 adds 5. The differing amounts would show up a relay that ran both
  // calls each time or ignored its index.
  CallOperation(effect, "Relay", 1);
  CallOperation(effect, "Relay", 0);
  EXPECT_EQ(till.total, 105);
  // The first index below and the first above the two valid ones. Each must warn and call nothing.
  for (const int index : {-1, 2}) CallOperation(effect, "Relay", index);
  EXPECT_EQ(till.total, 105);
  EXPECT_EQ(warnings, (std::vector<std::string>{"CallRelay on Effect: no call at index -1 of 2",
                                                "CallRelay on Effect: no call at index 2 of 2"}));
}

TEST_F(InterfaceTest, ButtonsClickedFromTheirOwnClickDoNotFireAgain) {
  // Content that wires buttons into a loop must not recurse without end.
  Canvas& canvas = MakeCanvas("Canvas");
  Button& a = MakeButton(canvas.Object(), "A", {100, 100});
  Button& b = MakeButton(canvas.Object(), "B", {300, 100});
  // A calls itself and B, and B calls A, so both the short loop and the loop through another
  // button are present.
  a.onClick.push_back({&a.Object(), "Click", {}});
  a.onClick.push_back({&b.Object(), "Click", {}});
  b.onClick.push_back({&a.Object(), "Click", {}});
  Tap({100, 100});
  // A's call to itself is dropped because A is still in its click. B then fires, and its call back
  // to A is dropped for the same reason.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Click", "B:Click"}));
  // Once done, each fires again.
  b.Click();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"B:Click", "A:Click"}));
}

TEST_F(InterfaceTest, ControlsDestroyedByTheirSubscribersGoNoFurther) {
  engine.GetStages().Register("Next", [](Engine&) {});
  SceneObject& tillObject = GetScene().CreateObject("Till");
  // The till has to survive the stage load below. Its zero total then shows that the calls were
  // never made, not that their target was gone.
  GetScene().KeepAcrossStageLoads(tillObject);
  Till& till = tillObject.AddComponent<Till>();
  const std::function<void(SceneObject&)> ends[] = {
      [this](SceneObject& control) { GetScene().Destroy(control); },
      // Outside a frame a load tears the old stage down at once, the control
      // whose signal is calling out included.
      [this](SceneObject&) { engine.GetStages().Load("Next"); },
  };
  for (const auto& end : ends) {
    // Built anew for each control, since the previous pass or the slider's own end may have
    // removed the old canvas.
    Slider& slider = MakeElement(MakeCanvas("Canvas").Object(), "Volume", {500, 500}, {100, 10}).AddComponent<Slider>();
    slider.onValueChanged.push_back({&till.Object(), "Show", {}});
    connections.push_back(slider.ValueChanged().Connect([&](float) { end(slider.Object()); }));
    // The subscriber ends the slider before the bound Show call has its turn, so the till must be
    // shown nothing.
    slider.SetValue(0.5f);

    Button& button = MakeButton(MakeCanvas("Canvas").Object(), "Sell", {100, 100});
    button.onClick.push_back({&till.Object(), "Add", 5});
    connections.push_back(button.Clicked().Connect([&] { end(button.Object()); }));
    button.Click();
    // The click itself still counts and is in the journal. Only the bound Add that would follow it
    // is dropped.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Sell:Click"}));
    // Lets a pending destruction go through before the next way of ending a control is tried.
    RunFrames(1);
  }
  EXPECT_EQ(till.total, 0);
  EXPECT_TRUE(till.shown.empty());
}

}  // namespace
}  // namespace engine::testing
