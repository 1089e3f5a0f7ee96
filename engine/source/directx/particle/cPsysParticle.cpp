/*
 * Simulates one particle. The constructor draws its random lifetime, angle, spin, size, speed and
 * emission direction from the description. Each Update ages the particle, adds acceleration, moves
 * its offset through the emitter's rotation, and rebuilds its four camera-facing vertices and
 * their colour. Its position is the spawn translation plus the accumulated offset. The colour-key
 * indices only move forward, so the age must never go back.
 */
#include "source/directx/particle/cPsysParticle.h"

#include <cmath>
#include <numbers>

#include "platform/render/ColorPacking.h"
#include "source/core/MathUtils.h"
#include "source/core/Random.h"
#include "source/directx/particle/cParticleDescription.h"

namespace {

// Below this the spin is taken as none.
constexpr float kMinSpin = 0.00001f;
// The description's speed and acceleration are in tenths of the world's units.
constexpr float kSpeedScale = 10;

// Corners as multiples of (right, up), with their texture coordinates.
struct cCorner {
  float right, up, u, v;
};
// Order is bottom-left, top-left, top-right, bottom-right along (right, up); u runs from 1 to 0
// across the quad.
constexpr cCorner kCorners[cPsysParticle::kVertexCount] = {
    {-1, -1, 1, 1}, {-1, 1, 1, 0}, {1, 1, 0, 0}, {1, -1, 0, 1}};

// Example: base 2, variation 0.5 and a draw of -1 give 2 x 0.5 = 1.
float Relative(float base, float variation) { return base * (1 + cPsysParticle::SignedRandom() * variation); }

bool IsZero(const D3DXVECTOR3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

float cPsysParticle::SignedRandom() { return RandomFloat() * 2 - 1; }

cPsysParticle::cPsysParticle(const cParticleDescription& description, const D3DXMATRIX& spawn,
                             const D3DXVECTOR3& movement)
    : mDescription(description), mSpawn(spawn), mOrigin{spawn._41, spawn._42, spawn._43} {
  // Only rotation and scale stay, to turn each step; the translation is kept in mOrigin.
  mSpawn._41 = mSpawn._42 = mSpawn._43 = 0;
  for (uint32_t k = 0; k < kVertexCount; ++k) {
    mVertices[k].u = kCorners[k].u;
    mVertices[k].v = kCorners[k].v;
  }
  const cParticleDescription& d = description;
  mLifetime = Relative(d.life, d.lifeVar);
  mAngle = Relative(d.angle, d.angleVar);
  const float spin = Relative(float(d.spinTurns), d.spinVar) * d.spinTime;
  // Example: spinTurns 2, spinVar 0 and spinTime 0.5 give a spin of 1, so pi radians per second. A
  // spin below kMinSpin gives 0 instead of a huge rate.
  mAngularSpeed = std::fabs(spin) < kMinSpin ? 0 : std::numbers::pi_v<float> / spin;

  const float theta = d.theta + SignedRandom() * d.thetaVar;
  const float phi = d.phi + SignedRandom() * d.phiVar;
  // theta is measured from +y, so theta 0 points straight up.
  D3DXVECTOR3 direction{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
  if (IsZero(movement)) {
    // A still emitter never sends a particle downwards.
    direction.y = std::fabs(direction.y);
  } else {
    D3DXVECTOR3 moving = movement;
    Vec3Normalize(moving);
    Vec3Normalize(direction);
    // The sum of two unit vectors has a length from 0 to 2, so the speed of moving bursts varies
    // with the angle between them.
    direction = Vec3Add(moving, direction);
  }

  mSize = Relative(d.size, d.sizeVar);
  mSpeed = Relative(d.speed * kSpeedScale, d.speedVar);
  mVelocity = Vec3Scale(direction, mSpeed);
  // Spreads one burst along the path it would cover in one interval.
  const float spread = SignedRandom();
  const D3DXVECTOR3 flat{mVelocity.x * d.interval, 0, mVelocity.z * d.interval};
  // Example: a horizontal velocity of (4, 0, 0), interval 0.5 and no movement give (2, 0, 0),
  // scaled by a draw in -1..1.
  mOffset = Vec3Scale(Vec3Add(flat, movement), spread);
}

bool cPsysParticle::Update(float dt, const D3DXMATRIX& view) {
  // The size uses the age before dt is added.
  const float half = Envelope() * mSize * 0.5f;
  mAge += dt;
  // Acceleration grows with the particle's own speed, scaled by the same factor of 10.
  mVelocity = Vec3Add(mVelocity, Vec3Scale(mDescription.accel, mSpeed * dt * kSpeedScale));
  D3DXVECTOR3 step;
  // Each step is turned by the emitter's rotation at spawn time; later turns of the emitter have
  // no effect on it.
  Vec3Transform(step, Vec3Scale(mVelocity, dt), mSpawn);
  mOffset = Vec3Add(mOffset, step);
  mAngle += mAngularSpeed * dt;
  BuildQuad(half, view);
  UpdateColour();
  // The quad is still rebuilt on the update that ends the particle, and the system then removes
  // it.
  return mAge < mLifetime;
}

float cPsysParticle::Envelope() const {
  float envelope = 1;
  // Example: growTime 0.5 at age 0.25 gives 0.5; lifetime 2 and shrinkTime 0.5 at age 1.75 give
  // 0.5. A growTime of 0 never takes this branch.
  if (mAge < mDescription.growTime) {
    envelope = mAge / mDescription.growTime;
  } else if (mAge > mLifetime - mDescription.shrinkTime) {
    envelope = (mLifetime - mAge) / mDescription.shrinkTime;
  }
  // Written so that NaN gives 0.
  return envelope > 0 ? (envelope < 1 ? envelope : 1) : 0;
}

// The view's columns are the camera's right, up and viewing axes in world space.
void cPsysParticle::BuildQuad(float half, const D3DXMATRIX& view) {
  const D3DXVECTOR3 right{view._11, view._21, view._31};
  const D3DXVECTOR3 up{view._12, view._22, view._32};
  const D3DXVECTOR3 axis{view._13, view._23, view._33};
  D3DXMATRIX rotation;
  if (mAngle != 0) D3DXMatrixRotationAxis(&rotation, &axis, mAngle);
  const D3DXVECTOR3 centre = Vec3Add(mOffset, mOrigin);
  for (uint32_t k = 0; k < kVertexCount; ++k) {
    // Corner offset is plus or minus half along both camera axes, so the quad's edge is 2 x half.
    const D3DXVECTOR3 corner = Vec3Add(Vec3Scale(right, kCorners[k].right * half), Vec3Scale(up, kCorners[k].up * half));
    D3DXVECTOR3 turned;
    Vec3Transform(turned, corner, rotation);
    const D3DXVECTOR3 position = Vec3Add(turned, centre);
    mVertices[k].x = position.x;
    mVertices[k].y = position.y;
    mVertices[k].z = position.z;
  }
}

// Walks the keys forward with the particle's life. Whenever the two keys differ, the previous
// one's time lies below t and the next one's at or above it, so their span is never 0.
void cPsysParticle::UpdateColour() {
  const std::vector<cParticleColourKey>& keys = mDescription.colourKeys;
  // A particle shorter-lived than the base life is timed against the longest possible life
  // instead. Example: life 2, var 0.5 and lifetime 1.5 divide by 2.5, so t ends at 0.6.
  const float life = mLifetime >= mDescription.life ? mLifetime : mDescription.life + mDescription.lifeVar;
  const float t = mAge / life;
  while (mNextKey < keys.size() && t > keys[mNextKey].time) mPreviousKey = mNextKey++;
  cParticleColourKey colour;
  // Past the last key the colour holds at that key; with no keys the colour and vertices stay as
  // they were.
  if (mNextKey >= keys.size()) {
    if (mPreviousKey >= keys.size()) return;
    colour = keys[mPreviousKey];
  } else if (mNextKey == mPreviousKey) {
    colour = keys[mNextKey];
  } else {
    const cParticleColourKey& previous = keys[mPreviousKey];
    const cParticleColourKey& next = keys[mNextKey];
    // Example: keys at 0.2 and 0.6 with t 0.5 give 1 - 0.1 / 0.4 = 0.75.
    const float f = 1 - (next.time - t) / (next.time - previous.time);
    auto mix = [f](float a, float b) { return a + f * (b - a); };
    colour = {t, mix(previous.red, next.red), mix(previous.green, next.green), mix(previous.blue, next.blue),
              mix(previous.alpha, next.alpha)};
  }
  mColour = PackColor(colour.alpha, colour.red, colour.green, colour.blue);
  for (cParticleVertex& vertex : mVertices) vertex.colour = mColour;
}
