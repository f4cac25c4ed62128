/*
 * Opens an OpenGL ES 3.0 context without a window through EGL, which is loaded at run time, and
 * fills the GL function table from it. The steps run strictly in order: library, display, context,
 * making it current, then the GL functions. Handles collects each object as it is made, so leaving
 * early at any step releases what exists so far. In the browser build, opening simply fails with a
 * reason.
 */
#include "render/gl/OffscreenContext.h"

#include "render/gl/GlFunctions.h"

#ifndef __EMSCRIPTEN__
// Set before the EGL headers so that they declare types without functions, and nothing here needs
// libEGL at link time.
#define EGL_EGL_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#endif

namespace render {

#ifdef __EMSCRIPTEN__

// Empty, but still needed as a complete type for the owning pointer to destroy.
struct OffscreenContext::Handles {};

std::unique_ptr<OffscreenContext> OffscreenContext::Open(std::string& problem) {
  problem = "offscreen drawing needs the desktop build; the browser draws into its page";
  return nullptr;
}

#else

namespace {

// The EGL entry points used: X(member, eglName, PFN type).
#define GLEANER_EGL_FUNCTIONS(X)                                                   \
  X(getProcAddress, eglGetProcAddress, PFNEGLGETPROCADDRESSPROC)                   \
  X(getDisplay, eglGetDisplay, PFNEGLGETDISPLAYPROC)                               \
  X(initialize, eglInitialize, PFNEGLINITIALIZEPROC)                               \
  X(terminate, eglTerminate, PFNEGLTERMINATEPROC)                                  \
  X(bindApi, eglBindAPI, PFNEGLBINDAPIPROC)                                        \
  X(chooseConfig, eglChooseConfig, PFNEGLCHOOSECONFIGPROC)                         \
  X(createContext, eglCreateContext, PFNEGLCREATECONTEXTPROC)                      \
  X(destroyContext, eglDestroyContext, PFNEGLDESTROYCONTEXTPROC)                   \
  X(createPbufferSurface, eglCreatePbufferSurface, PFNEGLCREATEPBUFFERSURFACEPROC) \
  X(destroySurface, eglDestroySurface, PFNEGLDESTROYSURFACEPROC)                   \
  X(makeCurrent, eglMakeCurrent, PFNEGLMAKECURRENTPROC)                            \
  X(queryString, eglQueryString, PFNEGLQUERYSTRINGPROC)

struct EglFunctions {
#define GLEANER_EGL_MEMBER(member, name, type) type member = nullptr;
  GLEANER_EGL_FUNCTIONS(GLEANER_EGL_MEMBER)
#undef GLEANER_EGL_MEMBER
  PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay = nullptr;
};

// Loaded once and kept for the life of the process: drivers do not all
// survive being unloaded and loaded again.
const EglFunctions* LoadEgl(std::string& problem) {
  // Runs once; a failed load is remembered too, so later calls report the same problem without
  // trying again.
  static void* const library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    problem = "libEGL.so.1 could not be loaded (install libegl1 and libegl-mesa0)";
    return nullptr;
  }
  // Initialised on the first call that gets past the library check, so dlsym is given a real
  // handle.
  static const EglFunctions functions = [] {
    EglFunctions found;
#define GLEANER_EGL_FIND(member, name, type) found.member = reinterpret_cast<type>(dlsym(library, #name));
    GLEANER_EGL_FUNCTIONS(GLEANER_EGL_FIND)
#undef GLEANER_EGL_FIND
    if (found.getProcAddress != nullptr) {
      // An extension function need not be exported by the library, so it is asked for through EGL
      // itself and may stay null.
      found.getPlatformDisplay =
          reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(found.getProcAddress("eglGetPlatformDisplayEXT"));
    }
    return found;
  }();
  if (functions.getProcAddress == nullptr || functions.initialize == nullptr || functions.makeCurrent == nullptr) {
    problem = "libEGL.so.1 lacks the EGL 1.4 functions";
    return nullptr;
  }
  return &functions;
}

// The GL loader is a plain function pointer that carries no state, so LookUpGl finds EGL through
// this variable, which must be set before loading starts.
const EglFunctions* loadedEgl = nullptr;

void* LookUpGl(const char* name) { return reinterpret_cast<void*>(loadedEgl->getProcAddress(name)); }

}  // namespace

struct OffscreenContext::Handles {
  const EglFunctions* egl = nullptr;
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;  // a pbuffer, where surfaceless is not offered

  // The context is released first because EGL puts off destroying a context or surface that is
  // still current. Without a display nothing else was made, and egl itself may be null, so there
  // is nothing to undo.
  ~Handles() {
    if (display == EGL_NO_DISPLAY) return;
    egl->makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface != EGL_NO_SURFACE) egl->destroySurface(display, surface);
    if (context != EGL_NO_CONTEXT) egl->destroyContext(display, context);
    egl->terminate(display);
  }
};

namespace {

// Mesa's surfaceless platform first (no display server at all), else the
// default display.
bool InitializeDisplay(OffscreenContext::Handles& handles) {
  const EglFunctions& egl = *handles.egl;
  if (egl.getPlatformDisplay != nullptr) {
    handles.display = egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // A display that fails to initialise is not final: control falls through to the default
    // display.
    if (handles.display != EGL_NO_DISPLAY && egl.initialize(handles.display, nullptr, nullptr) == EGL_TRUE) {
      return true;
    }
  }
  handles.display = egl.getDisplay != nullptr ? egl.getDisplay(EGL_DEFAULT_DISPLAY) : EGL_NO_DISPLAY;
  if (handles.display != EGL_NO_DISPLAY && egl.initialize(handles.display, nullptr, nullptr) == EGL_TRUE) return true;
  // Clearing the handle makes the destructor skip a display that was never initialised.
  handles.display = EGL_NO_DISPLAY;
  return false;
}

// The padding spaces make the search match whole names: "EGL_foo" is found in "EGL_foo EGL_bar"
// but not in "EGL_foo2". A null list counts as empty.
bool HasExtension(const char* extensions, const std::string& name) {
  const std::string all = extensions != nullptr ? extensions : "";
  return (" " + all + " ").find(" " + name + " ") != std::string::npos;
}

// Returns the reason for a failure, or an empty string on success. Anything made before a failure
// stays in handles for its destructor to release.
std::string CreateContext(OffscreenContext::Handles& handles) {
  const EglFunctions& egl = *handles.egl;
  if (egl.bindApi(EGL_OPENGL_ES_API) != EGL_TRUE) return "EGL offers no OpenGL ES";
  // Pbuffer support is required up front because the same configuration may have to make one
  // below. No depth is requested, as FrameTarget brings its own depth buffer.
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES3_BIT,
                                     EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // EGL reports success even when nothing matches, so the count has to be checked as well.
  if (egl.chooseConfig(handles.display, configAttributes, &config, 1, &configs) != EGL_TRUE || configs == 0) {
    return "EGL has no OpenGL ES 3 configuration";
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  handles.context = egl.createContext(handles.display, config, EGL_NO_CONTEXT, contextAttributes);
  if (handles.context == EGL_NO_CONTEXT) return "EGL could not create an OpenGL ES 3.0 context";
  // Without this extension a context cannot be made current with no surface. One pixel is enough,
  // since frames go into a FrameTarget and not into this surface.
  if (!HasExtension(egl.queryString(handles.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    handles.surface = egl.createPbufferSurface(handles.display, config, pbufferAttributes);
    if (handles.surface == EGL_NO_SURFACE) return "EGL could not create a pbuffer";
  }
  // Where surfaceless contexts are offered, surface is still EGL_NO_SURFACE here, which is what
  // the extension permits.
  if (egl.makeCurrent(handles.display, handles.surface, handles.surface, handles.context) != EGL_TRUE) {
    return "EGL could not make the context current";
  }
  return "";
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Open(std::string& problem) {
  auto handles = std::make_unique<Handles>();
  handles->egl = LoadEgl(problem);
  if (handles->egl == nullptr) return nullptr;
  if (!InitializeDisplay(*handles)) {
    problem = "no EGL display could be opened";
    return nullptr;
  }
  // Success also clears any text the caller's string held before.
  problem = CreateContext(*handles);
  if (!problem.empty()) return nullptr;
  loadedEgl = handles->egl;
  // The context is already current at this point, and the table must be full before the
  // constructor below calls GetString.
  if (const std::optional<std::string> missing = LoadGlFunctions(&LookUpGl)) {
    problem = "the OpenGL ES driver lacks " + *missing;
    return nullptr;
  }
  return std::unique_ptr<OffscreenContext>(new OffscreenContext(std::move(handles)));
}

#endif

OffscreenContext::OffscreenContext(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {
  // GetString gives null on an error, which must not reach the std::string assignment.
  const auto* name = reinterpret_cast<const char*>(gl().GetString(GL_RENDERER));
  rendererName_ = name != nullptr ? name : "unknown";
}

// Defined here, where Handles is a complete type, because destroying the owning pointer needs its
// definition.
OffscreenContext::~OffscreenContext() = default;

}  // namespace render
