#pragma once
// The engine's graphics device for GL tests: a device over a scripted application without a
// window (so the GL context is headless) and a configuration of its own, with the layer's record
// and bound target at hand.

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

// Without a started video system the screen reads 0 x 0, so no window fits and every mode is full
// screen; the adapter lists no modes, so the wanted size is kept.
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

  cDirectXGraphics& CreateDevice(int32_t width, int32_t height, bool windowed = false) {
    MakeGraphics();
    cVideoMode mode;
    mode.width = width;
    mode.height = height;
    mode.windowed = windowed;
    EXPECT_TRUE(graphics->CreateDevice(mode));
    return *graphics;
  }

  // Starts a frame drawn in pixels of the back buffer (y down, z from -10 to 10), unlit.
  void BeginPixelSpaceFrame(float width, float height) {
    graphics->BeginFrame();
    D3DXMatrixOrthoOffCenterLH(&Projection, 0, width, height, 0, -10, 10);
    View = D3DXMATRIX();
    ViewProjection = Projection;
    Device().SetTransform(D3DTS_VIEW, View);
    Device().SetTransform(D3DTS_PROJECTION, Projection);
    graphics->EnableLighting(false);
  }

  cRenderDevice& Device() { return *GetDevice(); }
  // The record, switched on and emptied.
  cRenderRecord& Record() {
    Device().Record().SetEnabled(true);
    Device().Record().Clear();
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
