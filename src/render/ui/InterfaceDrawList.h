#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace render {

class FontAtlas;
class PictureAtlas;

// How a vertex's colour is made: from a picture, from a letter's distance
// in the font atlas (drawn with an outline), or as a plain panel with
// rounded corners (an image with no picture).
enum class InterfaceInk : int { Picture = 0, Letter = 1, Panel = 2 };

// Viewport pixels from the bottom left, and the depth the scene's depth test
// reads (-1 at the near plane, 1 at the far; a screen canvas's is -1, in
// front of everything); colour as shown, not premultiplied.
// For pictures and letters uv is in the atlas the ink reads, from its top
// left; for a panel it is the point's offset from the panel's centre and
// `halfSize` the panel's, in its element's own pixels.
struct InterfaceVertex {
  engine::Vector2 position;
  engine::Vector2 uv;
  engine::Color color;
  float ink = 0;
  engine::Vector2 halfSize;
  float depth = -1;
};

// A run of triangles drawn from one picture page (letters read the font
// atlas whatever the page).
struct InterfaceBatch {
  int page = 0;
  std::size_t first = 0;
  std::size_t count = 0;
};

// The triangles one graphic added, for looking a drawing up by its object.
struct DrawnGraphic {
  const engine::SceneObject* object = nullptr;
  InterfaceInk ink = InterfaceInk::Picture;
  std::size_t first = 0;
  std::size_t count = 0;
};

struct InterfaceDrawList {
  std::vector<InterfaceVertex> vertices;  // triangles, three a time, in drawing order
  std::vector<InterfaceBatch> batches;
  std::vector<DrawnGraphic> drawn;

  // The drawings of one object, in order.
  std::vector<const DrawnGraphic*> Of(const engine::SceneObject& object) const;
};

// Everything the interface shows this frame, bottom first: the world
// canvases (as part of the world, under every screen canvas) by sort order
// and then far to near, then the screen canvases by sort order and then
// creation. Screen pixels are stretched to the viewport; world canvases are
// seen through the main camera (none without one), at the depth it sees
// them (no farther than its far plane), and an element reaching behind it
// is left out.
// A held virtual joystick draws around its press point, and one not held
// draws nothing; a pressed button darkens and one that cannot be used is
// greyed. Pictures are packed into the atlas as they are first drawn; an
// image without one is a panel.
InterfaceDrawList BuildInterfaceDrawList(engine::Engine& engine, const engine::Vector2& viewport,
                                         const FontAtlas& font, PictureAtlas& pictures);

}  // namespace render
