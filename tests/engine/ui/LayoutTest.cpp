/*
 * Checks where elements end up on the screen or in the world, given their anchors, pivot, offset
 * and size, and which points they catch. Each test places elements under a canvas, then changes
 * the screen, a parent, the canvas or a transform, and reads back positions, sizes and hits.
 * Setters on elements and canvases are checked at once, while a new screen size is followed by a
 * frame before the checks. The expected numbers start from a screen of 1080 by 1920.
 */
#include <cmath>

#include "engine/ui/InterfaceFixture.h"

namespace engine::testing {
namespace {

// The transform sits at the element's pivot, so this gives the pivot's place on a screen canvas
// and not the element's corner or centre.
Vector2 PixelOf(const SceneObject& object) {
  const Vector3 position = object.GetTransform().Position();
  return {position.x, position.y};
}

class LayoutTest : public InterfaceTest {
 protected:
  // Created with the fixture, after its base classes, so each test body starts with this canvas in
  // the scene.
  SceneObject& canvas = MakeCanvas("Canvas").Object();

  // With anchors that coincide, sizeDelta is the size itself; with anchors apart, it is added to
  // the distance between them. anchoredPosition is measured to the pivot from the matching point
  // between the anchors.
  ElementRect& Place(SceneObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 anchoredPosition, Vector2 sizeDelta) {
    ElementRect& rect = GetScene().CreateObject(name, &parent).AddComponent<ElementRect>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(anchoredPosition);
    rect.SetSizeDelta(sizeDelta);
    return rect;
  }
};

TEST_F(LayoutTest, AnchorsFollowTheScreenSize) {
  // A corner badge, a bar stretched along the bottom, a centred panel.
  ElementRect& badge = Place(canvas, "Badge", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
  // The anchors span the full width, so -40 leaves 1080 - 40 = 1040, and the middle pivot lands at
  // 540.
  ElementRect& bar = Place(canvas, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 80});
  ElementRect& panel = Place(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {300, 300});
  struct Expected {
    ElementRect* rect;
    Vector2 pixel;
    Vector2 size;
  };
  // The width only labels a failure; it takes no part in the comparison.
  const auto expectAll = [](const std::vector<Expected>& all, int width) {
    for (const Expected& e : all) {
      EXPECT_EQ(PixelOf(e.rect->Object()), e.pixel) << e.rect->Object().Name() << " at width " << width;
      EXPECT_EQ(e.rect->Size(), e.size) << e.rect->Object().Name() << " at width " << width;
    }
  };
  expectAll({{&badge, {1060, 1900}, {100, 50}}, {&bar, {540, 10}, {1040, 80}}, {&panel, {540, 1060}, {300, 300}}},
            1080);

  engine.GetDisplay().SetScreenSize(720, 1280);
  RunFrames(1);
  // On 720 by 1280 the badge's pivot is at 720 - 20 and 1280 - 20, the bar is 720 - 40 = 680 wide,
  // and the panel stands at 640 + 100 = 740.
  expectAll({{&badge, {700, 1260}, {100, 50}}, {&bar, {360, 10}, {680, 80}}, {&panel, {360, 740}, {300, 300}}}, 720);
}

TEST_F(LayoutTest, AReferenceResolutionScalesTheCanvasToTheScreen) {
  Canvas& scaled = *canvas.GetComponent<Canvas>();
  scaled.SetReferenceResolution({1080, 1920});
  // Halfway, the two ratios balance by multiplication: on 1920 by 1080 they are 1.778 and 0.5625,
  // whose product is 1, so the factor is 1. A plain average would give about 1.17.
  scaled.SetMatchWidthOrHeight(0.5f);
  ElementRect& badge = Place(canvas, "Badge", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
  struct Case {
    int width, height;
    float factor;
    Vector2 area;
  };
  // The same shape shrinks evenly; a landscape screen keeps the scale the
  // two axes agree on and widens the area.
  const Case cases[] = {{1080, 1920, 1, {1080, 1920}}, {540, 960, 0.5f, {1080, 1920}}, {1920, 1080, 1, {1920, 1080}}};
  for (const Case& c : cases) {
    engine.GetDisplay().SetScreenSize(c.width, c.height);
    RunFrames(1);
    EXPECT_NEAR(scaled.ScaleFactor(), c.factor, 1e-5f) << c.width;
    EXPECT_NEAR(scaled.LocalRect().max.x, c.area.x, 0.05f) << c.width;
    EXPECT_NEAR(scaled.LocalRect().max.y, c.area.y, 0.05f) << c.width;
    // The badge keeps its corner, 20 canvas pixels in, at the scaled size.
    const std::array<Vector3, 4> corners = badge.WorldCorners();
    // Corner 2 is the top right and corner 0 the bottom left. At width 540 the factor is 0.5, so
    // the right edge is at 540 - 10 = 530 and the badge is 50 wide.
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width) - 20 * c.factor, 0.05f) << c.width;
    EXPECT_NEAR(corners[2].x - corners[0].x, 100 * c.factor, 0.05f) << c.width;
    EXPECT_TRUE(badge.ContainsScreenPoint({corners[2].x - 1, corners[2].y - 1})) << c.width;
  }
  // Matching the width alone follows the width.
  scaled.SetMatchWidthOrHeight(0);
  // The screen is still 1920 by 1080 from the last case, and the new match value counts without a
  // frame in between.
  EXPECT_NEAR(scaled.ScaleFactor(), 1920.0f / 1080, 1e-5f);
  // A default reference resolution switches the scaling off, and the scale already written to the
  // canvas transform has to be undone too.
  scaled.SetReferenceResolution({});
  EXPECT_EQ(scaled.ScaleFactor(), 1);
  EXPECT_EQ(canvas.GetTransform().LocalScale(), Vector3::One());
}

TEST_F(LayoutTest, ChildrenSitInTheirParentsRect) {
  ElementRect& parent = Place(canvas, "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
  // Top right corner of the parent, and stretched over its whole width.
  ElementRect& corner = Place(parent.Object(), "Close", {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {40, 40});
  // The parent covers 100..500 across and 200..500 up. The strip's pivot is at the middle of its
  // top edge, hence 300, 500, and its width of 400 comes from the anchors alone.
  ElementRect& strip = Place(parent.Object(), "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60});
  EXPECT_EQ(PixelOf(corner.Object()), Vector2(500, 500));
  EXPECT_EQ(PixelOf(strip.Object()), Vector2(300, 500));
  EXPECT_EQ(strip.Size(), Vector2(400, 60));

  // A new size moves the children along; a new position carries them.
  parent.SetSizeDelta({200, 100});
  // The parent's bottom left stays at 100, 200 because its pivot is there, so its top right moves
  // to 300, 300.
  EXPECT_EQ(PixelOf(corner.Object()), Vector2(300, 300));
  parent.SetAnchoredPosition({0, 0});
  EXPECT_EQ(PixelOf(corner.Object()), Vector2(200, 100));
  // The parent's pivot is its bottom left corner, so the local position is counted from there and
  // matches the pixel position once the parent is at the origin.
  EXPECT_EQ(corner.GetTransform().LocalPosition(), Vector3(200, 100, 0));
}

TEST_F(LayoutTest, DirectPlacementSticksUntilTheNextLayout) {
  ElementRect& arrow = Place(canvas, "Arrow", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
  arrow.GetTransform().SetPosition({333, 444, 0});
  arrow.GetTransform().SetEulerAngles({0, 0, 90});
  // Frames without a layout change must not write the anchored position back over a transform that
  // was set by hand.
  RunFrames(3);
  EXPECT_EQ(PixelOf(arrow.Object()), Vector2(333, 444));

  engine.GetDisplay().SetScreenSize(720, 1280);
  RunFrames(1);
  EXPECT_EQ(PixelOf(arrow.Object()), Vector2(100, 100));
  // Layout leaves the turn alone.
  EXPECT_NEAR(arrow.GetTransform().EulerAngles().z, 90, 1e-3);
}

TEST_F(LayoutTest, ElementsLayOutAsTheyActivateAndAsCopies) {
  SceneObject& menu = GetScene().CreateObject("Menu", &canvas);
  menu.SetActive(false);
  // Menu has no rect of its own, so the item is laid out against the canvas.
  ElementRect& item = Place(menu, "Item", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {10, 10});
  engine.GetDisplay().SetScreenSize(500, 500);
  RunFrames(1);
  // The hidden item was left for its activation.
  menu.SetActive(true);
  // No frame runs after the activation: it must lay the item out itself, against the new width of
  // 500.
  EXPECT_EQ(PixelOf(item.Object()), Vector2(500, 0));

  SceneObject& templateRoot = GetScene().CreateTemplate("Marker");
  ElementRect& marker = templateRoot.AddComponent<ElementRect>();
  marker.SetAnchors({0.5f, 1}, {0.5f, 1});
  SceneObject& copy = GetScene().Instantiate(templateRoot, &canvas);
  // The template was set up outside any canvas. Its anchors get a rect to work on when the copy is
  // parented, giving 0.5 * 500 = 250 and the top edge at 500.
  EXPECT_EQ(PixelOf(copy), Vector2(250, 500));
}

TEST_F(LayoutTest, WorldCanvasScalesItsPixelsIntoTheWorld) {
  SceneObject& rock = GetScene().CreateObject("Rock");
  rock.GetTransform().SetPosition({10, 0, 5});
  Canvas& sign = GetScene().CreateObject("Sign", &rock).AddComponent<Canvas>();
  sign.SetSpace(CanvasSpace::World);
  sign.SetWorldSize({200, 100});
  sign.GetTransform().SetLocalScale(Vector3::One() * 0.01f);
  sign.GetTransform().SetLocalPosition({0, 2, 0});
  // The canvas is centred on its transform, so its top right is 100, 50 canvas pixels away. Scaled
  // by 0.01 that is 1, 0.5, which added to the sign's place at 10, 2, 5 gives 11, 2.5, 5.
  ElementRect& bar = Place(sign.Object(), "Bar", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 10});
  const Vector3 corner = bar.GetTransform().Position();
  EXPECT_NEAR(corner.x, 11, 1e-5);
  EXPECT_NEAR(corner.y, 2.5f, 1e-5);
  EXPECT_NEAR(corner.z, 5, 1e-5);
  // The screen does not move it.
  engine.GetDisplay().SetScreenSize(300, 300);
  RunFrames(1);
  EXPECT_EQ(bar.GetTransform().Position(), corner);
}

TEST_F(LayoutTest, HitAreaTurnsAndScalesWithTheElement) {
  ElementRect& square = Place(canvas, "Square", {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {100, 100});
  struct Case {
    Vector2 at;
    bool inside;
  };
  // Unturned it covers 450..550 both ways.
  const Case upright[] = {{{500, 500}, true}, {{450, 450}, true}, {{549, 451}, true}, {{551, 500}, false}};
  for (const Case& c : upright) EXPECT_EQ(square.ContainsScreenPoint(c.at), c.inside) << c.at.x << "," << c.at.y;

  // Turned 45 degrees its corners point up, down and sideways, 70.7 away.
  square.GetTransform().SetEulerAngles({0, 0, 45});
  // 569 and 431 are 69 pixels from the centre, within 70.7, while 429 is 71 away. The point 545,
  // 545 is inside the upright square but 63.6 away along a direction where the turned one reaches
  // only 50.
  const Case turned[] = {{{500, 569}, true}, {{545, 545}, false}, {{431, 500}, true}, {{429, 500}, false}};
  for (const Case& c : turned) EXPECT_EQ(square.ContainsScreenPoint(c.at), c.inside) << c.at.x << "," << c.at.y;

  // Mirrored and doubled along x.
  square.GetTransform().SetEulerAngles({0, 0, 0});
  square.GetTransform().SetLocalScale({-2, 1, 1});
  // The doubled width covers 400..600 and the height stays at 450..550. The negative scale swaps
  // left and right, so the test must not rely on the corners' order.
  const Case mirrored[] = {{{401, 500}, true}, {{599, 500}, true}, {{500, 551}, false}, {{601, 500}, false}};
  for (const Case& c : mirrored) EXPECT_EQ(square.ContainsScreenPoint(c.at), c.inside) << c.at.x << "," << c.at.y;

  // A flattened element catches nothing.
  square.GetTransform().SetLocalScale({1, 1, 1});
  square.SetSizeDelta({100, 0});
  EXPECT_FALSE(square.ContainsScreenPoint({500, 500}));
}

TEST_F(LayoutTest, CollapsedOrUnreadableHitAreasCatchNothing) {
  // A popup scaled to nothing before it opens must not catch the whole screen.
  ElementRect& popup = Place(canvas, "Popup", {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {100, 100});
  // Comparisons with NaN are false, so a hit test that only rejects points beyond an edge would
  // let it through.
  const float nan = std::nanf("");
  struct Case {
    Vector3 scale;
    Vector2 at;
  };
  // With a zero scale there is no way back from the screen to the element's own pixels. The points
  // include the popup's centre, the line it collapses to and a far spot on the screen.
  const Case cases[] = {
      {{0, 0, 0}, {500, 500}}, {{0, 0, 0}, {10, 1900}}, {{0, 1, 1}, {500, 520}},
      {{1, 0, 1}, {480, 500}}, {{1, 1, 1}, {nan, 500}}, {{nan, 1, 1}, {500, 500}},
  };
  for (const Case& c : cases) {
    popup.GetTransform().SetLocalScale(c.scale);
    EXPECT_FALSE(popup.ContainsScreenPoint(c.at)) << c.scale.x << "," << c.scale.y << " at " << c.at.x;
  }
  // Tilted edge-on to the screen it is a line, and catches nothing either.
  popup.GetTransform().SetLocalScale(Vector3::One());
  // The point is on the line the popup collapses to. Rounding in the rotation can leave a tiny
  // width instead of an exact zero.
  popup.GetTransform().SetEulerAngles({0, 90, 0});
  EXPECT_FALSE(popup.ContainsScreenPoint({500, 500}));
}

}  // namespace
}  // namespace engine::testing
