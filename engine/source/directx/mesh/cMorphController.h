#pragma once
// The controller of a morph mesh: plays the mesh's motions over its key times and blends the
// per-vertex key values of each morph channel (positions, normals, texture coordinates) into the
// instance's private copy of the vertices before it draws.

#include <optional>
#include <span>
#include <vector>

#include "source/directx/mesh/MotionKeys.h"
#include "source/directx/mesh/cMeshController.h"

class cMorphController : public cMeshController {
 public:
  explicit cMorphController(cMeshInstance& owner);

  bool NeedsPrivateVertices() const override { return true; }
  bool IsLooping() const override { return (mCurrentMotion.flags & kGSceneMotionLoop) != 0; }
  void SetTime(float seconds) override;
  void Update(float dt) override;
  // Playing the looping motion that plays already leaves it where it is; anything else starts
  // the motion from its beginning.
  void Play(int32_t id, const cMotionPlayRequest& request) override;
  void SetLoopByName(const std::string& name, bool loop) override;
  void SetLoop(bool loop) override;
  void Resume(int32_t id) override;
  void Stop(int32_t id) override;
  void BeforeDraw(cDirectXShaderEffect* effect) override;
  // A clone starts idle.
  std::unique_ptr<cMeshController> Clone(cMeshInstance& owner) const override;

  // The keys blended and how far between them, for tests and tools.
  uint32_t GetKeyA() const { return mKeyA; }
  uint32_t GetKeyB() const { return mKeyB; }
  float GetBlend() const { return mBlend; }

 private:
  // How a channel's values are written: three floats, two floats, or not at all (colours).
  enum class eKind { kVector3, kColour, kVector2 };
  struct cChannel {
    eKind kind;
    uint32_t offset;  // of the component in a vertex
  };

  std::span<const float> KeyTimes() const;
  void WriteChannel(const GSceneMorphChannel& record, const cChannel& channel, std::span<uint8_t> vertices,
                    uint32_t stride) const;

  std::vector<cChannel> mChannels;
  // The current motion's keys among the mesh's key times; none when it has no keys.
  std::optional<cMotionKeys> mKeys;
  uint32_t mKeyA = 0, mKeyB = 0;
  float mBlend = 0;
  bool mDirty = false;
};
