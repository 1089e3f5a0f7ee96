/*
 * Creates a headless OpenGL 3.3 core context through EGL and keeps its display and context for
 * teardown. Create steps through display, initialisation, API binding, context creation and
 * make-current in that order, undoing what it has done when a step fails. The destructor releases
 * the context from the thread before destroying it.
 */
#include "platform/render/cEglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\render\\cEglContext";

EGLDisplay OpenSurfacelessDisplay() {
  EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  // When no surfaceless platform display is available, the default display is tried instead.
  if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  return display;
}

}  // namespace

std::unique_ptr<cEglContext> cEglContext::Create() {
  EGLDisplay display = OpenSurfacelessDisplay();
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    PlatformLog(kPlatformError, kSource, 0, "EGL display unavailable: %x", eglGetError());
    return nullptr;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    PlatformLog(kPlatformError, kSource, 0, "EGL has no OpenGL API: %x", eglGetError());
    eglTerminate(display);
    return nullptr;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // No frame-buffer config is chosen, since the context is only ever made current with
  // EGL_NO_SURFACE.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    PlatformLog(kPlatformError, kSource, 0, "EGL surfaceless OpenGL 3.3 core context failed: %x",
                eglGetError());
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
    return nullptr;
  }
  return std::unique_ptr<cEglContext>(new cEglContext(display, context));
}

cEglContext::~cEglContext() {
  // Releasing it from this thread first lets eglDestroyContext free it at once instead of when it
  // stops being current.
  eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(mDisplay, mContext);
  eglReleaseThread();
  // The display stays initialised: terminating it unloads the driver, and leak reports about
  // the driver's deliberate process-lifetime allocations then lose the driver's name.

}
