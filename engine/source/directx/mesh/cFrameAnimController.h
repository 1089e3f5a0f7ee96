#pragma once
// The controller of a texture-frame mesh, a flip-book: the mesh's texture holds the frames of an
// animation in a grid of equal cells, and playing a motion moves the instance's texture offset
// from cell to cell. A motion's first and last are frame numbers. The vertices stay as they are.

#include "source/directx/mesh/cMeshController.h"

class cFrameAnimController : public cMeshController {
 public:
  explicit cFrameAnimController(cMeshInstance& owner);

  bool IsTextureAnimation() const override { return true; }
  bool IsLooping() const override { return (mCurrentMotion.flags & kGSceneMotionLoop) != 0; }
  void SetTime(float seconds) override;
  // Forward or backward by the direction the owner set.
  void Update(float dt) override;
  // Starts the motion from its beginning, forward, even when it plays already.
  void Play(int32_t id, const cMotionPlayRequest& request) override;
  void SetLoop(bool loop) override;
  void Resume(int32_t) override { mPlaying = true; }
  void Stop(int32_t) override { mPlaying = false; }
  // The offset reaches the picture when the subsets bind their layers.
  void BeforeDraw(cDirectXShaderEffect*) override {}
  // A clone starts idle.
  std::unique_ptr<cMeshController> Clone(cMeshInstance& owner) const override;

  int32_t GetFrame() const { return mFrame; }

 private:
  void ShowFrameAt(float fraction);

  GSceneFrameGrid mGrid;
  int32_t mFrame = 0;
};
