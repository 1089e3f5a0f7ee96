#pragma once
// One particle of a psys particle system: a camera-facing quad that moves from its spawn point,
// spins about the view axis, grows and shrinks, and takes its colour from the description's curve
// over its life. Its four vertices are rebuilt by every update, ready to be copied into the
// system's vertex buffer.

#include <cstddef>
#include <cstdint>

#include "platform/render/D3dxMath.h"

struct cParticleDescription;

// XYZ | DIFFUSE | TEX1: 24 bytes.
struct cParticleVertex {
  float x = 0, y = 0, z = 0;
  uint32_t colour = 0xFFFFFFFFu;
  float u = 0, v = 0;
};
static_assert(sizeof(cParticleVertex) == 24);

class cPsysParticle {
 public:
  static constexpr uint32_t kVertexCount = 4;
  static constexpr uint32_t kFormat = 0x142;  // D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1

  // A particle leaving the emitter's world matrix; movement is how far the emitter moved since
  // its last burst (zero: the particle heads upwards only). Draws its random variations now.
  cPsysParticle(const cParticleDescription& description, const D3DXMATRIX& spawn, const D3DXVECTOR3& movement);

  // A fresh uniform random in -1..1: every variation of a particle draws one.
  static float SignedRandom();

  // Ages and moves the particle by dt seconds and rebuilds its quad facing a camera of the given
  // view matrix. False once the particle has outlived its lifetime.
  bool Update(float dt, const D3DXMATRIX& view);

  const cParticleVertex* Vertices() const { return mVertices; }
  // The depth the system sorts by: corner 0's z.
  float SortDepth() const { return mVertices[0].z; }
  const D3DXVECTOR3& GetOrigin() const { return mOrigin; }
  const D3DXVECTOR3& GetOffset() const { return mOffset; }
  const D3DXVECTOR3& GetVelocity() const { return mVelocity; }
  uint32_t GetColour() const { return mColour; }
  float GetAngle() const { return mAngle; }
  float GetAngularSpeed() const { return mAngularSpeed; }
  float GetSpeed() const { return mSpeed; }
  float GetSize() const { return mSize; }
  float GetAge() const { return mAge; }
  float GetLifetime() const { return mLifetime; }

 private:
  // The size envelope at the particle's age: 0 .. 1.
  float Envelope() const;
  void BuildQuad(float half, const D3DXMATRIX& view);
  void UpdateColour();

  const cParticleDescription& mDescription;
  D3DXMATRIX mSpawn;  // the emitter's world matrix without its translation
  D3DXVECTOR3 mOrigin;
  D3DXVECTOR3 mOffset;
  D3DXVECTOR3 mVelocity;
  cParticleVertex mVertices[kVertexCount];
  uint32_t mColour = 0xFFFFFFFFu;
  // Indices into the description's colour keys; the key count means none.
  size_t mNextKey = 0;
  size_t mPreviousKey = 0;
  float mAngle = 0;
  float mAngularSpeed = 0;
  float mSpeed = 0;
  float mSize = 0;
  float mAge = 0;
  float mLifetime = 0;
};
