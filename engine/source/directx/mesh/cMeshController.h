#pragma once
// Base of the animation controllers of a mesh instance: plays the mesh's named motions (its
// GSceneMotion records) and changes what the mesh draws. The instance that binds an animated
// mesh creates the controller of the mesh's kind (CreateMeshController), owns it, clones it
// with itself and calls BeforeDraw before each draw; the mesh model drives it (Play, Update,
// Stop, Resume) and reads its state.

#include <map>
#include <memory>
#include <string>

#include "platform/render/D3dxMath.h"
#include "source/directx/GSceneFormat.h"

class cDirectXShaderEffect;
class cMeshInstance;

// What Play receives. Only the skinned kind uses more than the name.
struct cMotionPlayRequest {
  float weight = 1.0f;
  std::string name;
  float fadeInTime = 0;   // seconds
  float fadeOutTime = 0;  // seconds
  bool loop = false;
};

class cMeshController {
 public:
  explicit cMeshController(cMeshInstance& owner) : mOwner(&owner) {}
  virtual ~cMeshController() = default;
  cMeshController(const cMeshController&) = delete;
  cMeshController& operator=(const cMeshController&) = delete;

  // The instance must draw from a private copy of its vertices, which the controller rewrites.
  virtual bool NeedsPrivateVertices() const { return false; }
  // The pose is the instance's texture offset alone: the vertices stay and BeforeDraw does nothing.
  virtual bool IsTextureAnimation() const { return false; }
  virtual bool IsLooping() const = 0;
  virtual bool IsChannelActive(int32_t /*id*/) const { return false; }
  virtual float GetChannelLength(int32_t /*id*/) const { return 0; }
  // The pose of a bone by name; the identity where the kind has no bones.
  virtual const D3DXMATRIX* GetBoneMatrix(const std::string& name) const;

  // Positions the current motion at a time in seconds.
  virtual void SetTime(float seconds) = 0;
  // Advances the current motion by the frame step.
  virtual void Update(float dt) = 0;
  virtual void Play(int32_t id, const cMotionPlayRequest& request) = 0;
  // Overrides the loop flag of every later Play of that motion.
  virtual void SetLoopByName(const std::string& name, bool loop) { mLoopsByName[name] = loop; }
  // The loop flag of the current motion.
  virtual void SetLoop(bool /*loop*/) {}
  virtual void Resume(int32_t id) = 0;
  virtual void Stop(int32_t id) = 0;
  // Overrides the playing length, in seconds, of every later Play of that motion.
  virtual void SetLengthByName(const std::string& name, float seconds) { mLengthsByName[name] = seconds; }
  // Brings the pose to the device before the instance draws: the effect drawn with, or null.
  virtual void BeforeDraw(cDirectXShaderEffect* effect) = 0;
  // A controller of the same kind for another instance of the same mesh.
  virtual std::unique_ptr<cMeshController> Clone(cMeshInstance& owner) const = 0;

  // Copies the mesh's first motion of exactly that name into the current motion; false when the
  // mesh has none.
  bool FindMotion(const std::string& name);

  cMeshInstance& GetOwner() const { return *mOwner; }
  const GSceneMotion& GetCurrentMotion() const { return mCurrentMotion; }
  const std::string& GetCurrentName() const { return mCurrentName; }
  bool IsPlaying() const { return mPlaying; }
  bool IsForward() const { return mForward; }
  void SetForward(bool forward) { mForward = forward; }
  float GetTime() const { return mTime; }
  float GetCurrentLength() const { return mCurrentLength; }

 protected:
  cMeshInstance* mOwner;
  std::map<std::string, float> mLengthsByName;
  std::map<std::string, bool> mLoopsByName;
  GSceneMotion mCurrentMotion;
  std::string mCurrentName;
  bool mPlaying = false;
  bool mForward = true;
  float mTime = 0;
  float mCurrentLength = 0;
};
