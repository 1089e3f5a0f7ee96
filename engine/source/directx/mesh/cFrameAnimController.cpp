/*
 * Drives a flip-book mesh. The constructor copies the mesh's frame grid, and Play picks a motion
 * and applies any loop and length overrides. SetTime and Update then turn the time into a fraction
 * of the motion, and ShowFrameAt turns that fraction into a frame and a texture offset on the
 * owner. Frames come from the current motion's first and last, so timing means nothing until Play
 * has succeeded.
 */
#include "source/directx/mesh/cFrameAnimController.h"

#include <algorithm>

#include "source/directx/mesh/FrameGrid.h"
#include "source/directx/mesh/MotionKeys.h"
#include "source/directx/mesh/cMeshInstance.h"

cFrameAnimController::cFrameAnimController(cMeshInstance& owner) : cMeshController(owner) {
  const cSceneRecord<GSceneMesh>& mesh = owner.GetMesh();
  if (!mesh) return;
  const std::vector<GSceneFrameGrid>& grids = mesh.owner->Content().frameGrids;
  // An animation index outside the scene's grids keeps the default-constructed grid.
  if (mesh->animationIndex < grids.size()) mGrid = grids[mesh->animationIndex];
}

void cFrameAnimController::Play(int32_t, const cMotionPlayRequest& request) {
  if (!FindMotion(request.name)) return;
  mCurrentName = request.name;
  mPlaying = true;
  mForward = true;
  SetLoop(OverrideOr(mLoopsByName, request.name, IsLooping()));
  mCurrentLength = OverrideOr(mLengthsByName, request.name, mCurrentMotion.length);
  // The overridden length is written back into the current motion as well, so later reads of the
  // motion agree with it.
  mCurrentMotion.length = mCurrentLength;
  SetTime(0);
}

void cFrameAnimController::SetTime(float seconds) {
  mTime = seconds;
  // Clamping to the length keeps a time set past the end on the last frame. Example: with length
  // 2, frames 0 to 9 on a ten-frame grid and seconds 3, the fraction is 1 and the frame is floor(9
  // + 0.5) = 9.
  ShowFrameAt(MotionFraction(std::min(seconds, mCurrentLength), mCurrentLength));
}

void cFrameAnimController::Update(float dt) {
  if (!mPlaying) return;
  if (mForward) {
    mTime += dt;
    if (mTime > mCurrentLength) {
      mTime = WrapPastEnd(mTime, mCurrentLength, IsLooping());
      // A motion that does not loop stops here, held at its end or at 0.
      mPlaying = IsLooping();
    }
  } else {
    mTime -= dt;
    if (mTime < 0) {
      mTime = WrapBeforeStart(mTime, mCurrentLength, IsLooping());
      mPlaying = IsLooping();
    }
  }
  // This also runs on the update that stops playback, so the final frame is still shown.
  ShowFrameAt(MotionFraction(mTime, mCurrentLength));
}

void cFrameAnimController::SetLoop(bool loop) {
  mCurrentMotion.flags = WithLoopFlag(mCurrentMotion.flags, loop);
}

void cFrameAnimController::ShowFrameAt(float fraction) {
  mFrame = FrameAtFraction(mCurrentMotion.first, mCurrentMotion.last, fraction, mGrid.frameCount);
  const D3DXVECTOR2 offset = FrameCellOffset(mGrid, mFrame);
  mOwner->SetTextureOffset(offset.x, offset.y);
  mOwner->MarkChanged(cMeshInstance::kChangedTexCoords);
}

std::unique_ptr<cMeshController> cFrameAnimController::Clone(cMeshInstance& owner) const {
  return std::make_unique<cFrameAnimController>(owner);
}
