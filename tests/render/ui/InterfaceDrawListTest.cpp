/*
 * Draw lists are built from small scenes, then checked by the triangles that each scene object
 * contributed. The fixture supplies the engine, a screen canvas and a picture atlas; a test adds
 * elements, calls Build, picks one object's vertices out of the list and measures their area,
 * middle, colour, ink or texture coordinates. A list is a snapshot, so a test builds again after
 * it changes the scene or moves a pointer. The last test works on the picture atlas alone, without
 * an engine.
 */
#include <cmath>
#include <numeric>

#include "engine/input/VirtualJoystick.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/TextLabel.h"
#include "render/ui/FontFixture.h"
#include "render/ui/InterfaceDrawList.h"
#include "render/ui/PictureAtlas.h"

namespace render::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// The screen size in pixels, and the viewport Build takes by default, at which canvas places and
// viewport places are the same numbers. Tests that pass a fraction of it expect places scaled by
// that fraction.
constexpr Vector2 kScreen{1080, 1920};

// The canvas is made in the constructor, so a test can hang elements on it at once. The atlas
// lives as long as the test and is shared by its Build calls, so a picture placed during a build
// can be looked up afterwards.
class InterfaceDrawListTest : public engine::testing::InterfaceTest {
 protected:
  InterfaceDrawListTest() : canvas(MakeCanvas("Canvas").Object()) {}

  // Reads the scene as it stands at the call. Pictures met on the way go into the fixture's atlas,
  // while the font atlas is the one shared by the whole test program.
  InterfaceDrawList Build(const Vector2& viewport = kScreen) {
    return BuildInterfaceDrawList(engine, viewport, TestFont(), pictures);
  }

  // The triangles the object's graphics drew.
  static std::vector<InterfaceVertex> VerticesOf(const InterfaceDrawList& list, const engine::SceneObject& object) {
    // An object may have several graphics, each a range of the shared vertex array from first up
    // to first + count. The ranges are joined in the order Of gives them; an object that drew
    // nothing yields an empty vector, so callers must check before they use front().
    std::vector<InterfaceVertex> found;
    for (const DrawnGraphic* graphic : list.Of(object)) {
      found.insert(found.end(), list.vertices.begin() + static_cast<std::ptrdiff_t>(graphic->first),
                   list.vertices.begin() + static_cast<std::ptrdiff_t>(graphic->first + graphic->count));
    }
    return found;
  }

  // Takes three vertices at a time and adds half the cross product of two edges. The absolute
  // value makes the winding irrelevant, but triangles that overlap count twice, so a shape drawn
  // over itself shows up as too large. Two triangles covering 200 x 100 give 10000 + 10000 =
  // 20000.
  static float Area(const std::vector<InterfaceVertex>& triangles) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      const Vector2 a = triangles[i + 1].position - triangles[i].position;
      const Vector2 b = triangles[i + 2].position - triangles[i].position;
      area += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
  }

  // The centre of the bounding box, not the centre of mass: three quarters of a radial fill still
  // touch all four sides and so keep the middle of the full rect. With no vertices the sum is
  // infinity minus infinity, a NaN, which fails any EXPECT_NEAR.
  static Vector2 Middle(const std::vector<InterfaceVertex>& vertices) {
    Vector2 min{INFINITY, INFINITY};
    Vector2 max{-INFINITY, -INFINITY};
    for (const InterfaceVertex& v : vertices) {
      min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
      max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
    }
    return (min + max) * 0.5f;
  }

  engine::SceneObject& canvas;
  PictureAtlas pictures;
};

// The gauge spans x 400 to 600 and y 450 to 550. A horizontal fill of 0.25 keeps x 400 to 450,
// hence area 50 * 100 = 5000 and middle 425; a vertical half keeps the lower 50 pixels, with
// middle 475. Radial fills start at the top and go clockwise.
TEST_F(InterfaceDrawListTest, FillMethodsCutTheImage) {
  engine::SceneObject& element = MakeElement(canvas, "Gauge", {500, 500}, {200, 100});
  auto& image = *element.GetComponent<engine::Image>();
  struct Case {
    engine::FillMethod method;
    float amount;
    float shownArea;
    Vector2 middle;
  };
  // None ignores the amount, so 0.3 still shows the whole image. An amount of zero and one that is
  // not a number both draw nothing, and their middle is left unset because it is not compared.
  const Case cases[] = {
      {engine::FillMethod::None, 0.3f, 20000, {500, 500}},
      {engine::FillMethod::Horizontal, 0.25f, 5000, {425, 500}},
      {engine::FillMethod::Vertical, 0.5f, 10000, {500, 475}},
      {engine::FillMethod::Radial, 0.25f, 5000, {550, 525}},  // the top right quarter
      {engine::FillMethod::Radial, 0.5f, 10000, {550, 500}},  // the right half
      {engine::FillMethod::Radial, 0.75f, 15000, {500, 500}},
      {engine::FillMethod::Radial, 1, 20000, {500, 500}},
      {engine::FillMethod::Horizontal, 0, 0, {}},
      {engine::FillMethod::Radial, std::nanf(""), 0, {}},
  };
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    const std::vector<InterfaceVertex> shown = VerticesOf(Build(), element);
    EXPECT_NEAR(Area(shown), c.shownArea, 1) << static_cast<int>(c.method) << " " << c.amount;
    // An empty result has no front vertex to read, so the cases that show nothing stop after the
    // area check.
    if (c.shownArea == 0) continue;
    // With no picture it is a panel; its rounding reads the whole rect.
    EXPECT_EQ(shown.front().ink, static_cast<float>(InterfaceInk::Panel));
    // The half size stays that of the uncut 200 x 100 rect whatever part of it is shown.
    EXPECT_EQ(shown.front().halfSize, Vector2(100, 50));
    EXPECT_NEAR(Middle(shown).x, c.middle.x, 0.5f) << static_cast<int>(c.method) << " " << c.amount;
    EXPECT_NEAR(Middle(shown).y, c.middle.y, 0.5f) << static_cast<int>(c.method) << " " << c.amount;
  }
}

// A quarter viewport turns 64 x 64 into 16 x 16 and moves the middle from (100, 200) to (25, 50).
TEST_F(InterfaceDrawListTest, AStretchedViewportScalesThePlacesAndAPictureReadsItsOwnTexels) {
  engine::SceneObject& element = MakeElement(canvas, "Icon", {100, 200}, {64, 64});
  const auto picture = std::make_shared<engine::Picture>();
  picture->width = picture->height = 2;
  // Two by two texels of four bytes make 16. A byte count that does not match width and height
  // would send the picture to the white spot instead, as the atlas test shows.
  picture->pixels = std::make_shared<std::vector<std::uint8_t>>(16, 200);
  element.GetComponent<engine::Image>()->picture = picture;
  const std::vector<InterfaceVertex> shown = VerticesOf(Build(kScreen * 0.25f), element);
  EXPECT_NEAR(Area(shown), 16 * 16, 0.01f);
  EXPECT_NEAR(Middle(shown).x, 25, 0.01f);
  EXPECT_NEAR(Middle(shown).y, 50, 0.01f);
  // The picture's corners: its bottom left is its last row's first texel.
  const AtlasSpot spot = pictures.Place(picture);
  // Build has placed this picture already, so Place returns the spot the vertices were given. It
  // must differ from the white spot, or the comparison below would also pass for an image drawn
  // without its picture.
  EXPECT_NE(spot.uv.min, PictureAtlas::White().uv.min);
  EXPECT_EQ(shown[0].uv, Vector2(spot.uv.min.x, spot.uv.max.y));
  EXPECT_EQ(shown[0].ink, static_cast<float>(InterfaceInk::Picture));
}

// The icon's alpha is the product of both groups and its own colour: 0.5 * 0.5 * 0.8 = 0.2. The
// panel has just its own group, so 0.5.
TEST_F(InterfaceDrawListTest, GroupsMultiplyAlphaDownTheTree) {
  engine::SceneObject& panel = MakeElement(canvas, "Panel", {500, 500}, {400, 400});
  engine::SceneObject& icon = MakeElement(panel, "Icon", {100, 100}, {50, 50});
  panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  auto& inner = icon.AddComponent<engine::CanvasGroup>();
  inner.alpha = 0.5f;
  icon.GetComponent<engine::Image>()->color = {1, 0, 0, 0.8f};
  InterfaceDrawList list = Build();
  EXPECT_FLOAT_EQ(VerticesOf(list, panel).front().color.a, 0.5f);
  EXPECT_FLOAT_EQ(VerticesOf(list, icon).front().color.a, 0.2f);
  // Children draw over their parent.
  EXPECT_LT(list.Of(panel).front()->first, list.Of(icon).front()->first);

  // A group at zero drops its whole subtree from the list, rather than leaving transparent
  // triangles in it. The icon's own group is still at 0.5, so its absence comes from the parent.
  panel.GetComponent<engine::CanvasGroup>()->alpha = 0;
  list = Build();
  EXPECT_TRUE(list.Of(panel).empty());
  EXPECT_TRUE(list.Of(icon).empty());
}

// The knob's place is given within the stick: (200, 200) is the middle of its 400 x 400 rect. The
// stick rests around (540, 380), and a press at (600, 300) falls inside it.
TEST_F(InterfaceDrawListTest, TheJoystickShowsOnlyWhileHeldAroundThePressPoint) {
  engine::SceneObject& stick = MakeElement(canvas, "Joystick", {540, 380}, {400, 400});
  engine::SceneObject& knob = MakeElement(stick, "Knob", {200, 200}, {160, 160});
  auto& joystick = stick.AddComponent<engine::VirtualJoystick>();
  joystick.handleRange = 130;
  joystick.knob = engine::Ref<engine::SceneObject>(&knob);
  EXPECT_TRUE(VerticesOf(Build(), stick).empty());
  EXPECT_TRUE(VerticesOf(Build(), knob).empty());
  // Axes set by code move the player's input without a finger on the screen, so they must not
  // bring the stick into view.
  joystick.SetAxes(1, 0);  // scripted, not held
  EXPECT_TRUE(VerticesOf(Build(), stick).empty());

  Interface().PointerDown(0, {600, 300});
  // The drag is 100 pixels, less than the handle range of 130, so the knob sits right under the
  // pointer at x 700. A longer drag would test the limit instead.
  Interface().PointerMove(0, {700, 300});
  InterfaceDrawList list = Build();
  EXPECT_NEAR(Middle(VerticesOf(list, stick)).x, 600, 0.01f);
  EXPECT_NEAR(Middle(VerticesOf(list, stick)).y, 300, 0.01f);
  EXPECT_NEAR(Middle(VerticesOf(list, knob)).x, 700, 0.01f);

  Interface().PointerUp(0, {700, 300});
  EXPECT_TRUE(VerticesOf(Build(), stick).empty());
}

// The red channel serves as the measure of brightness, and the three states must come out in
// order: 1 at rest, less when pressed, least when unusable.
TEST_F(InterfaceDrawListTest, APressedButtonDarkensAndAnUnusableOneIsGreyed) {
  engine::Button& button = MakeButton(canvas, "Buy", {300, 300});
  const engine::SceneObject& object = button.Object();
  // Builds a new list on each call, so it reads the button's state at that moment.
  const auto red = [&] { return VerticesOf(Build(), object).front().color.r; };
  EXPECT_FLOAT_EQ(red(), 1);
  Interface().PointerDown(0, {300, 300});
  const float pressed = red();
  // The pointer is lifted before the button is made unusable, so that the last reading is not of a
  // button still held down.
  Interface().PointerUp(0, {300, 300});
  button.interactable = false;
  const float unusable = red();
  EXPECT_LT(pressed, 1);
  EXPECT_LT(unusable, pressed);
}

TEST_F(InterfaceDrawListTest, LabelsDrawTheirLettersInTheirColour) {
  engine::SceneObject& element = GetScene().CreateObject("Gold", &canvas);
  auto& rect = element.AddComponent<engine::ElementRect>();
  // With both anchors at zero the position counts from the parent's lower left corner, which puts
  // the label's middle at (300, 300).
  rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
  rect.SetSizeDelta({300, 60});
  rect.SetAnchoredPosition({300, 300});
  auto& label = element.AddComponent<engine::TextLabel>();
  label.text = "1 234";
  label.color = {1, 0.8f, 0.1f, 1};
  const InterfaceDrawList list = Build();
  const std::vector<InterfaceVertex> letters = VerticesOf(list, element);
  // Four of the five characters have ink, and each takes two triangles of three vertices, so 24.
  // The space adds none. The test stops here on a mismatch, as front() needs a letter.
  ASSERT_EQ(letters.size(), 4u * 6);
  EXPECT_EQ(letters.front().ink, static_cast<float>(InterfaceInk::Letter));
  EXPECT_FLOAT_EQ(letters.front().color.g, 0.8f);
  // The tolerance is wide because letter shapes do not fill their advances evenly, so the box
  // around them is not quite centred.
  EXPECT_NEAR(Middle(letters).x, 300, 3);
  EXPECT_EQ(list.batches.size(), 1u);
}

TEST_F(InterfaceDrawListTest, WorldCanvasesFollowTheirObjectThroughTheMainCameraUnderTheScreen) {
  engine::SceneObject& eye = GetScene().CreateObject("Eye");
  eye.SetTag("MainCamera");
  auto& camera = eye.AddComponent<engine::Camera>();
  engine::SceneObject& rock = GetScene().CreateObject("Rock");
  engine::SceneObject& sign = GetScene().CreateObject("Sign", &rock);
  sign.AddComponent<engine::ElementRect>().SetSizeDelta({240, 120});
  auto& signCanvas = sign.AddComponent<engine::Canvas>();
  signCanvas.SetSpace(engine::CanvasSpace::World);
  signCanvas.SetWorldSize({240, 120});
  sign.AddComponent<engine::Image>();
  sign.GetTransform().SetLocalPosition({0, 3, 0});
  sign.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  MakeElement(canvas, "Hud", {100, 100}, {50, 50});

  for (const Vector3& at : {Vector3(0, 0, 10), Vector3(2, -1, 20)}) {
    // Moving just the rock shows that the canvas takes its place from its parent's transform as
    // well as its own.
    rock.GetTransform().SetPosition(at);
    const InterfaceDrawList list = Build(kScreen * 0.5f);
    const Vector3 seen = camera.WorldToScreenPoint(at + Vector3(0, 3, 0));
    const std::vector<InterfaceVertex> drawn = VerticesOf(list, sign);
    ASSERT_FALSE(drawn.empty());
    // The camera answers in full screen pixels while the list was built for half that size, so the
    // expected place is halved.
    EXPECT_NEAR(Middle(drawn).x, seen.x * 0.5f, 0.5f);
    EXPECT_NEAR(Middle(drawn).y, seen.y * 0.5f, 0.5f);
    EXPECT_EQ(list.drawn.front().object, &sign);  // under the screen canvas, made first
  }
  // The camera looks along positive z from the origin, so the sign is now behind it and must give
  // no triangles at all.
  rock.GetTransform().SetPosition({0, 0, -10});
  EXPECT_TRUE(VerticesOf(Build(), sign).empty());

  // A farther canvas made later still draws under the nearer one.
  rock.GetTransform().SetPosition({0, 0, 10});
  engine::SceneObject& far = GetScene().CreateObject("Far");
  far.AddComponent<engine::ElementRect>();
  far.AddComponent<engine::Canvas>().SetSpace(engine::CanvasSpace::World);
  far.AddComponent<engine::Image>();
  far.GetTransform().SetPosition({0, 0, 30});
  // The far sign is at depth 30 and the near one at depth 10. A smaller first index means drawn
  // earlier, so the nearer sign covers the farther one whatever their order of creation.
  const InterfaceDrawList list = Build();
  ASSERT_FALSE(list.Of(far).empty());
  ASSERT_FALSE(list.Of(sign).empty());
  EXPECT_LT(list.Of(far).front()->first, list.Of(sign).front()->first);
}

TEST(PictureAtlas, PacksEachPictureOnceAndHalvesOneTooBig) {
  PictureAtlas atlas;
  // Makes a picture of four bytes per texel, all of one value, so that a read anywhere in it gives
  // that value. Each call returns a new object, which the atlas has not met before.
  const auto make = [](int width, int height, std::uint8_t value) {
    auto picture = std::make_shared<engine::Picture>();
    picture->width = width;
    picture->height = height;
    picture->pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(width) * height * 4, value);
    return picture;
  };
  const auto icon = make(64, 32, 90);
  const AtlasSpot first = atlas.Place(icon);
  EXPECT_EQ(atlas.Place(icon).uv, first.uv);
  EXPECT_NEAR((first.uv.max.x - first.uv.min.x) * PictureAtlas::kPageSize, 64, 0.01f);
  // The texels and the repeated border around them.
  const auto texel = [&](const AtlasSpot& spot, float u, float v) {
    // Turns texture coordinates into a texel index by cutting off the fraction, then reads the
    // texel's first channel.
    const int x = static_cast<int>(u * PictureAtlas::kPageSize);
    const int y = static_cast<int>(v * PictureAtlas::kPageSize);
    return atlas.Pages()[spot.page].rgba[(static_cast<std::size_t>(y) * PictureAtlas::kPageSize + x) * 4];
  };
  EXPECT_EQ(texel(first, first.uv.min.x, first.uv.min.y), 90);
  // One and a half texels left of the spot lies in the border. It repeats the edge value, so
  // filtering at the picture's edge does not blend in a neighbour.
  EXPECT_EQ(texel(first, first.uv.min.x - 1.5f / PictureAtlas::kPageSize, first.uv.min.y), 90);

  const AtlasSpot huge = atlas.Place(make(3000, 100, 40));
  // A width of 3000 is halved twice, to 1500 and then 750. Averaging equal texels leaves their
  // value at 40.
  EXPECT_NEAR((huge.uv.max.x - huge.uv.min.x) * PictureAtlas::kPageSize, 750, 0.01f);
  EXPECT_EQ(texel(huge, huge.uv.Center().x, huge.uv.Center().y), 40);

  // Once a page is full the next one opens.
  for (int i = 0; i < 20; ++i) atlas.Place(make(500, 500, 1));
  // Twenty separate pictures of 500 x 500 come to 5,000,000 texels, besides what was placed
  // before.
  EXPECT_GT(atlas.Pages().size(), 1u);

  // A picture of one colour, or pixels of the wrong length, take no room.
  auto plain = make(8, 8, 0);
  plain->pixels = nullptr;
  EXPECT_EQ(atlas.Place(plain).uv, PictureAtlas::White().uv);
  auto broken = make(8, 8, 0);
  // The width now asks for 9 * 8 * 4 = 288 bytes where there are 256, so copying by the stated
  // size would read past the end.
  broken->width = 9;
  EXPECT_EQ(atlas.Place(broken).uv, PictureAtlas::White().uv);
}

}  // namespace
}  // namespace render::testing
