#pragma once
// The OpenGL core context of the game window, made through SDL2; the device blits its finished
// back buffer into the window's framebuffer and swaps.

#include <memory>

#include "platform/render/cGlContext.h"

struct SDL_Window;

class cSdlGlContext : public cGlContext {
 public:
  // The window must have been created with SDL_WINDOW_OPENGL. Null (with a log line) on failure.
  static std::unique_ptr<cSdlGlContext> Create(SDL_Window* window);
  ~cSdlGlContext() override;

  bool HasWindow() const override { return true; }
  void GetDrawableSize(int& width, int& height) const override;
  void SwapBuffers() override;

 private:
  cSdlGlContext(SDL_Window* window, void* context) : mWindow(window), mContext(context) {}

  SDL_Window* mWindow;
  void* mContext;
};
