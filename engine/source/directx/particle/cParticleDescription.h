#pragma once
// What a psys file describes: one kind of camera-facing textured quad particle (lifetime, speed,
// size, spin, emission angles, acceleration, a colour curve over its life) and the named settings
// (duration and loop flag) a particle system plays. Values called relative vary a base b with a
// uniform u in -1..1 as b x (1 + u x var); the angle variations are absolute (base + u x var).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/D3dxMath.h"

class cStream;

// A point of the colour curve: time as a fraction of the particle's life, channels 0..1.
struct cParticleColourKey {
  float time = 0;
  float red = 1, green = 1, blue = 1, alpha = 1;
};

struct cParticleSetting {
  std::string name;
  float duration = 0;
  bool loop = false;
};

struct cParticleDescription {
  int32_t count = 0;           // particles per emission
  float interval = 0;          // seconds between emissions
  float spinTime = 0;          // time factor of the spin
  float windowStart = 0;       // emission window on the cycle clock, seconds
  float windowLength = 0;
  float life = 0;              // seconds
  float lifeVar = 0;
  float speed = 0;             // stored as read; the motion multiplies it by 10
  float speedVar = 0;
  float size = 0;              // quad edge length
  float sizeVar = 0;
  int32_t spinTurns = 0;       // count factor of the spin
  float spinVar = 0;
  float angle = 0;             // initial rotation, radians
  float angleVar = 0;
  int32_t dirMode = 0;         // stored, not used by the motion
  float theta = 0;             // polar angle of the emission direction from +y, radians
  float thetaVar = 0;
  float phi = 0;               // azimuth of the emission direction, radians
  float phiVar = 0;
  D3DXVECTOR3 direction;       // stored, not used by the motion
  D3DXVECTOR3 accel;           // acceleration direction
  float spread = 0;            // stored, not used by the motion
  float growTime = 0;          // seconds over which a new particle grows from size 0
  float shrinkTime = 0;        // seconds before its death over which a particle shrinks to 0
  std::string texture;         // name of a texture resource
  std::vector<cParticleColourKey> colourKeys;  // in ascending time
  std::vector<cParticleSetting> settings;
};

// Reads a psys file from the stream's position. A file cut short anywhere, a count the rest of the
// file cannot hold, an interval that is not above 0, a burst count outside 0 .. kMaxParticleBurst
// or a number the motion uses that is not finite is logged at level 2 and gives false; the
// description is then left as it was.
bool ReadParticleDescription(cStream& stream, cParticleDescription& description);

// The largest burst a file may ask for: one draw's worth of quads. A larger count is damage, and
// would otherwise allocate without bound on every emission.
constexpr int32_t kMaxParticleBurst = 16384;
