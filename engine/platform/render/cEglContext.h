#pragma once
// A headless OpenGL core context made through EGL on the surfaceless platform: no window, no
// display server; everything is drawn into framebuffer objects.

#include <memory>

#include "platform/render/cGlContext.h"

class cEglContext : public cGlContext {
 public:
  // Makes the context current on the calling thread; null (with a log line) when EGL offers none.
  static std::unique_ptr<cEglContext> Create();
  ~cEglContext() override;

  bool HasWindow() const override { return false; }
  void GetDrawableSize(int& width, int& height) const override { width = height = 0; }
  void SwapBuffers() override {}

 private:
  cEglContext(void* display, void* context) : mDisplay(display), mContext(context) {}

  void* mDisplay;
  void* mContext;
};
