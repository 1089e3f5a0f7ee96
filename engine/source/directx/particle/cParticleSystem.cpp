/*
 * Runs one playing instance of a particle description. Play picks a named setting. Update advances
 * the cycle clock, emits a burst when the interval has passed inside the emission window, then
 * moves, culls and depth-sorts the particles. Draw copies each particle's four vertices into one
 * dynamic vertex buffer and draws them as quads with depth testing off. A burst starts either at
 * the emitter's position, carrying the emitter's movement since the last burst, or scattered
 * inside an emission shape. With a null description nothing is reserved and Update returns at
 * once.
 */
#include "source/directx/particle/cParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/cRenderDevice.h"
#include "source/directx/cCamera.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/core/MathUtils.h"
#include "source/core/Random.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/directx/particle/cParticleDescription.h"

namespace {

// The most particles a description's lifetime, burst size and interval can keep alive at once,
// truncated; held to 0 .. kMaxReservedParticles, so that a tiny interval reserves nothing huge.
uint32_t MaximumCount(const cParticleDescription& d) {
  // Example: life 2, lifeVar 0.5, count 10, interval 0.1 gives 2.5 x 10 / 0.1 = 250 particles.
  const float count = (d.life + d.lifeVar) * float(d.count) / d.interval;
  // The negated test also sends NaN and negative results to 0.
  if (!(count > 0)) return 0;
  return count < float(cParticleSystem::kMaxReservedParticles) ? uint32_t(count)
                                                              : cParticleSystem::kMaxReservedParticles;
}

// The view of the device's current camera; without one the particles face -z.
D3DXMATRIX CurrentView() {
  if (!cDirectXGraphics::IsAlive()) return {};
  const cCamera* camera = GetGraphics()->GetCurrentCamera();
  return camera != nullptr ? camera->GetView() : D3DXMATRIX{};
}

bool InRangeIncluded(float value, float low, float high) { return low <= value && value <= high; }

}  // namespace

cParticleSystem::cParticleSystem(const cParticleDescription* description) : mDescription(description) {
  mVertexBuffer.SetFormat(int32_t(cPsysParticle::kFormat));
  mVertexBuffer.SetDynamic(true);
  if (mDescription == nullptr) return;
  const uint32_t maximum = MaximumCount(*mDescription);
  mParticles.reserve(maximum);
  // Four vertices per reserved particle.
  mVertexBuffer.Reserve(maximum * cPsysParticle::kVertexCount);
  // Assignment through operator[] means a later setting with a duplicate name overwrites an
  // earlier one.
  for (const cParticleSetting& setting : mDescription->settings) mSettings[setting.name] = {setting.duration, setting.loop};
  mTexture.Assign(mDescription->texture);
}

cParticleSystem::~cParticleSystem() { Clear(); }

bool cParticleSystem::Play(const std::string& setting) {
  const auto found = mSettings.find(setting);
  if (found == mSettings.end()) return false;
  mPlaying = true;
  mEmissionTimer = 0;
  mLooping = found->second.loop;
  mDuration = mRemaining = found->second.duration;
  mElapsed = 0;
  return true;
}

bool cParticleSystem::Stop() {
  // Refilling mRemaining lets the now non-looping system count down one full duration before
  // Update clears it.
  if (mLooping) mRemaining = mDuration;
  mLooping = false;
  return false;
}

void cParticleSystem::Update(float dt) {
  if (mDescription == nullptr || !mPlaying) return;
  mElapsed += dt;
  if (!mLooping) {
    mRemaining -= dt;
    // Once time runs out, the particles still alive are deleted at once rather than left to die.
    if (mRemaining < 0) {
      Clear();
      mPlaying = false;
      return;
    }
  }
  // A duration of 0 has no cycle to wrap into.
  if (mDuration > 0 && mDuration < mElapsed) mElapsed = std::fmod(mElapsed, mDuration);
  mEmissionTimer += dt;
  const bool due = mEmissionTimer >= mDescription->interval;
  // A non-looping system emits only while more than one lifetime remains, so its last particles
  // can die before it stops. A blocked burst leaves the timer running, which widens the span the
  // window check looks at.
  if (due && (mLooping || mRemaining - mDescription->life > 0) && InEmissionWindow()) Emit();
  UpdateParticles(dt);
}

bool cParticleSystem::InEmissionWindow() const {
  // since is the cycle time of the last burst; it can be negative just after a wrap. Example:
  // window 1..1.5, last burst at 0.8 and now 1.2 meet because 1 lies in 0.8..1.2.
  const float since = mElapsed - mEmissionTimer;
  const float start = mDescription->windowStart;
  const float end = start + mDescription->windowLength;
  return InRangeIncluded(start, since, mElapsed) || InRangeIncluded(end, since, mElapsed) ||
         InRangeIncluded(mElapsed, start, end);
}

void cParticleSystem::SetEmissionShape(cMeshInstance* shape) {
  mShape = shape;
  mShapeRef.SetMesh(shape);
}

void cParticleSystem::Emit() {
  // Reset before either path, so shape bursts also restart the interval.
  mEmissionTimer = 0;
  if (mShape != nullptr) {
    EmitFromShape();
    return;
  }
  // On the first burst the previous matrix is taken as the current one, so the movement is zero.
  if (!mPreviousValid) {
    mPreviousWorld = mWorld;
    mPreviousValid = true;
  }
  // Only the translation rows are compared, so a rotation of the emitter adds no movement.
  const D3DXVECTOR3 movement{mWorld._41 - mPreviousWorld._41, mWorld._42 - mPreviousWorld._42,
                             mWorld._43 - mPreviousWorld._43};
  for (int32_t i = 0; i < mDescription->count; ++i) {
    mParticles.push_back(std::make_unique<cPsysParticle>(*mDescription, mWorld, movement));
  }
  mPreviousWorld = mWorld;
}

// The ray runs from the circle around the shape's box in x and y towards the centre; the point
// where it first meets the shape bounds the start's distance from the centre.
void cParticleSystem::EmitFromShape() {
  const cAABB box = mShape->GetBox();
  const float width = box.max.x - box.min.x, height = box.max.y - box.min.y;
  // Half the diagonal of the box's x-y extent, so the ray starts outside the box in any direction.
  const float radius = SqrtF(width * width + height * height) * 0.5f;
  const D3DXVECTOR3 position = GetPosition();
  for (int32_t i = 0; i < mDescription->count; ++i) {
    const float u1 = cPsysParticle::SignedRandom();
    D3DXVECTOR3 direction{cPsysParticle::SignedRandom(), u1, 0};
    Vec3Normalize(direction);
    // The ray runs from one side of that circle, through the centre, to the opposite side.
    const cRay ray{Vec3Scale(direction, radius), Vec3Scale(direction, -radius)};
    D3DXVECTOR3 edge;
    D3DXVECTOR3 offset;
    if (mShapeRef.RayHitPoint(ray, edge)) offset = Vec3Scale(direction, RandomRange(0, Vec3Length(edge)));
    D3DXMATRIX spawn;
    // The spawn matrix is a pure translation, and the zero movement makes these particles head
    // upwards.
    D3DXMatrixTranslation(&spawn, position.x + offset.x, position.y + offset.y, position.z + offset.z);
    mParticles.push_back(std::make_unique<cPsysParticle>(*mDescription, spawn, D3DXVECTOR3{}));
  }
}

void cParticleSystem::UpdateParticles(float dt) {
  const D3DXMATRIX view = CurrentView();
  // Dead particles are removed before sorting so they are neither sorted nor drawn.
  std::erase_if(mParticles, [&](const std::unique_ptr<cPsysParticle>& particle) { return !particle->Update(dt, view); });
  // Ascending corner-0 z; the sort is stable, so particles at equal depth keep their order from
  // frame to frame.
  std::stable_sort(mParticles.begin(), mParticles.end(), [](const auto& a, const auto& b) {
    return a->SortDepth() < b->SortDepth();
  });
}

void cParticleSystem::Draw() {
  // Nothing is drawn when there are no particles or the buffer cannot be locked.
  if (mParticles.empty() || !FillVertexBuffer()) return;
  cDirectXGraphics& graphics = *GetGraphics();
  BindTexture();
  // BuildQuad already places the vertices in world space.
  graphics.SetWorld(D3DXMATRIX{});
  mVertexBuffer.Bind();
  // The caller's depth state is saved here and restored after the draw.
  const bool depth = graphics.GetZState();
  graphics.EnableZBuffer(false);
  // One quad per particle, drawn through the device's shared quad indices.
  graphics.DrawQuads(uint32_t(mParticles.size()));
  graphics.EnableZBuffer(depth);
}

bool cParticleSystem::FillVertexBuffer() {
  const uint32_t vertexCount = uint32_t(mParticles.size()) * cPsysParticle::kVertexCount;
  mVertexBuffer.SetCount(vertexCount);
  auto* vertices = static_cast<cParticleVertex*>(mVertexBuffer.Lock(0, vertexCount));
  if (vertices == nullptr) return false;
  for (const std::unique_ptr<cPsysParticle>& particle : mParticles) {
    // 4 x 24 = 96 bytes per particle, in the same order as the sorted list.
    std::memcpy(vertices, particle->Vertices(), sizeof(cParticleVertex) * cPsysParticle::kVertexCount);
    vertices += cPsysParticle::kVertexCount;
  }
  mVertexBuffer.Unlock();
  return true;
}

// Without a texture stage 0 is emptied, so the quads show their vertex colour rather than
// whatever the last object drew with.
void cParticleSystem::BindTexture() const {
  // The reference can be empty, and a loaded resource can still lack a texture.
  const cDirectXTexture* texture = mTexture ? mTexture->GetTexture() : nullptr;
  if (texture != nullptr) {
    texture->BindStage(0, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  } else {
    GetDevice()->SetTexture(0, nullptr);
  }
  // Stages 1 and up are cleared so earlier multi-texture state does not blend into the quads.
  for (uint32_t stage = 1; stage < kStageCount; ++stage) UnbindTextureStage(stage);
}
