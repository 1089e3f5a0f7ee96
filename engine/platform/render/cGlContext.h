#pragma once
// A GL context the device draws with: headless (EGL surfaceless) for tests and tools, or the
// game window's (SDL2). The device renders into its own framebuffer either way; a window only
// receives the finished picture.

class cGlContext {
 public:
  virtual ~cGlContext() = default;

  virtual bool HasWindow() const = 0;
  // Size of the window's drawable in pixels; 0 x 0 without a window.
  virtual void GetDrawableSize(int& width, int& height) const = 0;
  virtual void SwapBuffers() = 0;
};
