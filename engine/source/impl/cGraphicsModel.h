#pragma once
// The component that draws a scene object. A kind that draws embeds its model and points the
// object's model field at it; the object forwards drawing, updating, model loading and the
// model-animation channel's control to it. Every model kind answers the animation operations,
// if only with "nothing plays".

#include <string>

#include "platform/render/D3dxMath.h"
#include "source/core/cAABB.h"

class cEmitterEffect;
class cGameObject;
class cMesh;
class cMeshInstance;
class cParticleSystem;
class cTextBlock;

class cGraphicsModel {
 public:
  // The animation the model carries: length and time in seconds of the current one.
  virtual float GetLength() = 0;
  virtual float GetTime() = 0;
  virtual void Play(const std::string& name) = 0;
  virtual void Resume() = 0;
  virtual void SetLoop(const std::string& name, bool loop) = 0;
  virtual void SetForward(bool) {}
  virtual void SetTime(float seconds) = 0;
  // 0 .. 1 of the current animation's length.
  virtual void SetFraction(float fraction) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  // Playing, and the current animation has the name.
  virtual bool IsPlayingName(const std::string& name) = 0;
  // The current animation has the name, playing or not.
  virtual bool IsCurrent(const std::string& name) = 0;
  virtual void Attach(cGameObject* owner) { mOwner = owner; }
  virtual const std::string& GetCurrentName() = 0;
  virtual bool IsLooping() = 0;
  virtual bool IsForward() { return true; }

  // What the model draws, for kinds that look inside other objects' models.
  virtual cMeshInstance* GetMeshInstance() { return nullptr; }
  virtual cMesh* GetMesh() { return nullptr; }
  virtual cParticleSystem* GetParticleSystem() { return nullptr; }
  virtual cTextBlock* GetTextBlock() { return nullptr; }
  virtual D3DXMATRIX GetBoxMatrix() { return D3DXMATRIX(); }
  virtual cAABB GetBox() { return cAABB(); }
  virtual cEmitterEffect* GetEmitterEffect() { return nullptr; }

  virtual ~cGraphicsModel() = default;

  virtual void Draw() = 0;
  virtual void Update(float dt) = 0;
  // Sets the owner's local box from what the model draws.
  virtual void UpdateOwnerBounds() = 0;
  virtual void SetModel(const std::string& name) = 0;
  // The playing length of the named animation, in seconds.
  virtual void SetAnimSpeed(const std::string& name, float value) = 0;
  virtual void SetTextureOffset(float u, float v) = 0;
  // Loads what SetModel put off while the scene defers model loading.
  virtual void LoadDeferred() {}

  cGameObject* GetOwner() const { return mOwner; }

 protected:
  cGraphicsModel() = default;
  cGraphicsModel(const cGraphicsModel&) = default;
  cGraphicsModel& operator=(const cGraphicsModel&) = default;

  cGameObject* mOwner = nullptr;
};
