#pragma once
// What the batch tests share: a scene's draw list drawn with its GL draws counted, beside the same
// objects drawn one by one.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/render/cDrawObserver.h"
#include "platform/render/cRenderDevice.h"
#include "platform/render/cRenderImage.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"

namespace batch_test {

struct cDrawCounter final : cDrawObserver {
  void BeforeCall(const cCall& call) override {
    draws += call.kind == cCall::eKind::DrawElements || call.kind == cCall::eKind::DrawArrays;
  }
  int draws = 0;
};

// Draws the children of the parent through the scene's draw list, then each alone one after
// another, each picture on a frame that beginFrame starts: expects the draw list to take the
// draws, the probe pixel (x, y from the top) to be drawn, and both pictures to be the same.
inline void ExpectDrawsAndTheOneByOnePicture(cGameScene& scene, cGameObject& parent,
                                             const std::function<void()>& beginFrame, int draws,
                                             uint32_t probeX, uint32_t probeY) {
  constexpr uint32_t kBlack = 0xFF000000u;
  cRenderDevice& device = *GetDevice();
  cDrawCounter counter;
  beginFrame();
  device.SetDrawObserver(&counter);
  cDrawList list;
  scene.DrawList(&parent, list, nullptr);
  device.SetDrawObserver(nullptr);
  const cRenderImage batched = device.ReadBackBuffer();
  EXPECT_EQ(counter.draws, draws);
  EXPECT_NE(batched.Pixel(probeX, probeY), kBlack);

  beginFrame();
  for (cGameObject* child : parent.GetChildren()) child->Draw();
  EXPECT_TRUE(batched.Pixels() == device.ReadBackBuffer().Pixels()) << "the batch moved a pixel";
}

}  // namespace batch_test
