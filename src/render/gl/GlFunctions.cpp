/*
 * Owns the process-wide table of GL function pointers and fills it from a loader or, in the
 * browser build, from linked functions.
 */
#include "render/gl/GlFunctions.h"

namespace render {

GlFunctions& gl() {
  static GlFunctions functions;
  return functions;
}

std::optional<std::string> LoadGlFunctions(GlProcLoader loader) {
  // Filling a local copy first leaves the shared table untouched when a function is missing.
  GlFunctions loaded;
#define GLEANER_GL_LOAD(name, proc)                                      \
  loaded.name = reinterpret_cast<PFNGL##proc##PROC>(loader("gl" #name)); \
  if (loaded.name == nullptr) return std::string("gl" #name);
  GLEANER_GL_FUNCTIONS(GLEANER_GL_LOAD)
#undef GLEANER_GL_LOAD
  gl() = loaded;
  return std::nullopt;
}

void UseLinkedGlFunctions() {
#ifdef __EMSCRIPTEN__
#define GLEANER_GL_LINK(name, proc) gl().name = &gl##name;
  GLEANER_GL_FUNCTIONS(GLEANER_GL_LINK)
#undef GLEANER_GL_LINK
#endif
}

}  // namespace render
