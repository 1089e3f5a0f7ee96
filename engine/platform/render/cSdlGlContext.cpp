/*
 * Creates and owns an SDL2 OpenGL 3.3 core context for a window, makes it current and turns vsync
 * off. After the display connection is lost, teardown and swapping make no SDL calls on the
 * context. A null result with a log line reports a failed creation.
 */
#include "platform/render/cSdlGlContext.h"

#include <SDL.h>

#include "platform/system/PlatformLog.h"
#include "platform/window/DisplayConnection.h"
#include "platform/window/cDisplayFaultGuard.h"

std::unique_ptr<cSdlGlContext> cSdlGlContext::Create(SDL_Window* window) {
  // The guard spans every SDL call of the creation.
  const cDisplayFaultGuard guard;
  // SDL applies these attributes to the next context it creates, so they must be set before
  // SDL_GL_CreateContext.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    PlatformLog(kPlatformError, "platform\\render\\cSdlGlContext", 0, "OpenGL 3.3 core context failed: %s",
                SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  // A swap interval of 0 turns vsync off, so SwapBuffers does not wait for the display refresh.
  SDL_GL_SetSwapInterval(0);
  return std::unique_ptr<cSdlGlContext>(new cSdlGlContext(window, context));
}

// The context of a lost display is left to it: letting go of it would call into the dead
// connection.
cSdlGlContext::~cSdlGlContext() {
  if (IsDisplayLost()) return;
  SDL_GL_MakeCurrent(mWindow, nullptr);
  SDL_GL_DeleteContext(mContext);
}

void cSdlGlContext::GetDrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(mWindow, &width, &height); }

void cSdlGlContext::SwapBuffers() {
  if (!IsDisplayLost()) SDL_GL_SwapWindow(mWindow);
}
