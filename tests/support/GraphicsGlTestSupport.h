#pragma once
// The graphics device for GL tests of the engine's renderer: a device over a scripted
// application without a window (so the GL context is headless) and a configuration of its own.
// Without a started video system the screen reads 0 x 0, so no window fits and every mode is
// full screen; the adapter lists no modes, so the wanted size is kept.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/cRenderDevice.h"
#include "platform/render/cRenderSurface.h"
#include "source/core/cConfig.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "sources/win32/ScriptedApplication.h"

class cGraphicsGlTest : public testing::Test {
 protected:
  void SetUp() override {
    ShadersAvailable = false;
    application = new cWin32Application(services, std::make_unique<cScriptedPump>(std::deque<std::optional<cWindowMessage>>{}, calls),
                                        std::make_unique<cScriptedCounter>(1000, std::vector<int64_t>{0}));
    config = new cConfig(services);
  }

  cDirectXGraphics& MakeGraphics() {
    graphics = new cDirectXGraphics(services, *application, *config);
    return *graphics;
  }

  cDirectXGraphics& CreateDevice(int32_t width, int32_t height) {
    MakeGraphics();
    cVideoMode mode;
    mode.width = width;
    mode.height = height;
    EXPECT_TRUE(graphics->CreateDevice(mode));
    return *graphics;
  }

  cRenderDevice& Device() { return *GetDevice(); }
  cRenderRecord& Record() {
    Device().Record().SetEnabled(true);
    return Device().Record();
  }
  std::shared_ptr<cRenderSurface> BoundTarget() {
    std::shared_ptr<cRenderSurface> surface;
    Device().GetRenderTarget(0, &surface);
    return surface;
  }

  std::vector<std::string> calls;
  cSingletonList services;  // deletes the graphics, then the configuration, then the application
  cWin32Application* application = nullptr;
  cConfig* config = nullptr;
  cDirectXGraphics* graphics = nullptr;
};
