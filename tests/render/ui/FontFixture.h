#pragma once

#include "render/ui/FontAtlas.h"

namespace render::testing {

// Built once for all tests: rasterising the atlas is the slow part.
inline const FontAtlas& TestFont() {
  static const FontAtlas atlas(ReadFontFile(kInterfaceFontPath));
  return atlas;
}

}  // namespace render::testing
