#pragma once
// One playing instance of a psys description: plays one of its named settings, emits bursts of
// particles at the description's interval from the emitter's world transform, moves them, keeps
// them sorted back to front along z and draws them all from one dynamic vertex buffer over the
// device's shared quad index buffer. Created on any thread; updated and drawn on the main thread.
//
// The description belongs to a particle resource: whoever makes a system holds a reference to
// that resource for the system's lifetime.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/D3dxMath.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/cSceneNodeRef.h"
#include "source/directx/particle/cPsysParticle.h"
#include "source/directx/texture/cResourceITexture.h"

class cMeshInstance;
struct cParticleDescription;

class cParticleSystem {
 public:
  // At most this many particles are reserved up front, whatever the description asks for.
  static constexpr uint32_t kMaxReservedParticles = 16384;

  // A null description makes a system that never plays.
  explicit cParticleSystem(const cParticleDescription* description);
  virtual ~cParticleSystem();

  cParticleSystem(const cParticleSystem&) = delete;
  cParticleSystem& operator=(const cParticleSystem&) = delete;

  // The emitter's world matrix, given before every Update.
  void SetTransform(const D3DXMATRIX& world) { mWorld = world; }
  const D3DXMATRIX& GetTransform() const { return mWorld; }
  D3DXVECTOR3 GetPosition() const { return {mWorld._41, mWorld._42, mWorld._43}; }

  // The parent's mesh whose shape new particles start inside, or null: they start at the
  // emitter's position. The mesh must outlive its use here.
  void SetEmissionShape(cMeshInstance* shape);
  cMeshInstance* GetEmissionShape() const { return mShape; }

  // Starts the named setting: its duration and loop flag, the cycle clock from 0. Particles alive
  // stay. False, changing nothing, when the description has no such setting.
  bool Play(const std::string& setting);
  // A looping system plays one last cycle: it stops emitting one particle lifetime before the
  // cycle's end and then clears. Always false.
  bool Stop();
  // Emits, moves, culls and sorts while playing; a system that is not playing stays as it is.
  void Update(float dt);
  // Depth test and writes off for the draw, then back as they were.
  void Draw();
  // Deletes every particle.
  void Clear() { mParticles.clear(); }

  float GetDuration() const { return mDuration; }
  float GetRemaining() const { return mRemaining; }
  bool IsPlaying() const { return mPlaying; }
  bool IsLooping() const { return mLooping; }
  void SetLooping(bool looping) { mLooping = looping; }
  // The remaining time starts over at the new duration.
  void SetDuration(float duration) { mDuration = mRemaining = duration; }

  const cParticleDescription* GetDescription() const { return mDescription; }
  const std::vector<std::unique_ptr<cPsysParticle>>& GetParticles() const { return mParticles; }
  const cDirectXVertexBuffer& GetVertexBuffer() const { return mVertexBuffer; }
  float GetElapsed() const { return mElapsed; }

 private:
  struct cSetting {
    float duration = 0;
    bool loop = false;
  };

  // Whether the window of the cycle clock in which bursts may start meets the time since the
  // last burst.
  bool InEmissionWindow() const;
  void Emit();
  // Each particle starts at a random point of the shape's outline cut by a random direction from
  // the shape's centre, and at a random distance along that direction short of it.
  void EmitFromShape();
  void UpdateParticles(float dt);
  void BindTexture() const;
  // Copies every particle's quad into the vertex buffer; false when there is no buffer to fill.
  bool FillVertexBuffer();

  std::vector<std::unique_ptr<cPsysParticle>> mParticles;
  cMeshInstance* mShape = nullptr;
  cSceneNodeRef mShapeRef;  // picks against the shape
  float mRemaining = 0;      // counts down while not looping
  float mElapsed = 0;        // the cycle clock, wrapped at the duration
  float mEmissionTimer = 0;  // since the last burst
  float mDuration = 0;
  bool mPlaying = false;
  bool mLooping = false;
  cTextureResourceRef mTexture;
  bool mPreviousValid = false;
  const cParticleDescription* mDescription = nullptr;
  D3DXMATRIX mWorld;
  D3DXMATRIX mPreviousWorld;  // the world matrix at the last burst
  cDirectXVertexBuffer mVertexBuffer;
  std::map<std::string, cSetting> mSettings;
};
