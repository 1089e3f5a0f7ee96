/*
 * Parses a psys file from a stream into a particle description and refuses damaged data.
 * ReadParticleDescription first checks that the fixed block fits and reads it field by field
 * through cFixedFields. It then validates the interval, the burst count and the motion numbers,
 * and reads the texture name, the colour keys and the settings. Everything is read into a local
 * description that replaces the caller's only when every step succeeds, so any refusal leaves the
 * output untouched and is logged at error level with its reason.
 */
#include "source/directx/particle/cParticleDescription.h"

#include <cmath>
#include <utility>

#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"
#include "source/core/cStream.h"

namespace {

constexpr const char* kSourceFile = "source\\directx\\particle\\cParticleDescription";

// The fixed fields before the texture name.
constexpr uint32_t kFixedFieldsSize = 144;
// The fixed block is 36 four-byte words: 17 up to dirMode (one of them skipped), these 6, 4
// angles, 3 + 3 vector components and 3 more floats, so 36 x 4 = 144 = kFixedFieldsSize.
constexpr uint32_t kUnusedFloats = 6;
// Five floats per colour key; a setting takes at least its name's length, its duration and its flag.
constexpr uint32_t kColourKeySize = 20;
// These minimum sizes go to ReadCount, so a count that the remaining bytes cannot hold is refused
// before any vector is resized.
constexpr uint32_t kMinSettingSize = 9;

// Logs the reason and gives false, so a caller can refuse in one statement with return
// Refuse(...).
bool Refuse(const char* what) {
  LogAt(cLog::kError, kSourceFile, 0, "Damaged psys file: %s", what);
  return false;
}

// Reads the fixed fields; the caller has checked that the stream holds them.
class cFixedFields {
 public:
  explicit cFixedFields(cStream& stream) : mStream(stream) {}

  void Read(float& value) { ReadFloat(mStream, value); }
  // The raw 32 bits are reinterpreted, so a negative count stored in the file arrives negative and
  // CheckFixedFields catches it.
  void Read(int32_t& value) {
    uint32_t bits = 0;
    ReadUInt32(mStream, bits);
    value = static_cast<int32_t>(bits);
  }
  void Read(D3DXVECTOR3& value) {
    Read(value.x);
    Read(value.y);
    Read(value.z);
  }
  // Each skipped word is still consumed so the stream stays in step with the layout.
  void Skip(uint32_t words) {
    for (uint32_t i = 0; i < words; ++i) {
      uint32_t ignored = 0;
      ReadUInt32(mStream, ignored);
    }
  }

 private:
  cStream& mStream;
};

// The order of these calls is the file layout; each Read overload consumes one word, or three for
// a vector, so reordering shifts every later field.
void ReadFixedFields(cStream& stream, cParticleDescription& d) {
  cFixedFields fields(stream);
  fields.Read(d.count);
  fields.Skip(1);
  fields.Read(d.interval);
  fields.Read(d.spinTime);
  fields.Read(d.windowStart);
  fields.Read(d.windowLength);
  fields.Read(d.life);
  fields.Read(d.lifeVar);
  fields.Read(d.speed);
  fields.Read(d.speedVar);
  fields.Read(d.size);
  fields.Read(d.sizeVar);
  fields.Read(d.spinTurns);
  fields.Read(d.spinVar);
  fields.Read(d.angle);
  fields.Read(d.angleVar);
  fields.Read(d.dirMode);
  // Six words between dirMode and theta that the description does not keep.
  fields.Skip(kUnusedFloats);
  fields.Read(d.theta);
  fields.Read(d.thetaVar);
  fields.Read(d.phi);
  fields.Read(d.phiVar);
  fields.Read(d.direction);
  fields.Read(d.accel);
  fields.Read(d.spread);
  fields.Read(d.growTime);
  fields.Read(d.shrinkTime);
}

// Every number the motion computes with: one that is not finite would spread NaN through the
// particles and their vertices.
bool MotionNumbersAreFinite(const cParticleDescription& d) {
  // Each number is paired with a name so the log says which field failed; the integers cannot be
  // non-finite, and direction and spread are not used by the motion.
  const std::pair<const char*, float> numbers[] = {
      {"spin_time", d.spinTime}, {"window_start", d.windowStart}, {"window_length", d.windowLength},
      {"life", d.life},          {"life_var", d.lifeVar},         {"speed", d.speed},
      {"speed_var", d.speedVar}, {"size", d.size},                {"size_var", d.sizeVar},
      {"spin_var", d.spinVar},   {"angle", d.angle},              {"angle_var", d.angleVar},
      {"theta", d.theta},        {"theta_var", d.thetaVar},       {"phi", d.phi},
      {"phi_var", d.phiVar},     {"accel x", d.accel.x},          {"accel y", d.accel.y},
      {"accel z", d.accel.z},    {"grow_time", d.growTime},       {"shrink_time", d.shrinkTime},
  };
  for (const auto& [name, value] : numbers) {
    if (!std::isfinite(value)) {
      LogAt(cLog::kError, kSourceFile, 0, "Damaged psys file: %s is not a finite number", name);
      return false;
    }
  }
  return true;
}

bool CheckFixedFields(const cParticleDescription& d) {
  // Written as !(interval > 0) so that NaN fails too; infinity fails isfinite. A positive interval
  // keeps the division in MaximumCount defined.
  if (!(d.interval > 0) || !std::isfinite(d.interval)) {
    LogAt(cLog::kError, kSourceFile, 0, "Damaged psys file: the emission interval %g is not above 0", d.interval);
    return false;
  }
  // 0 is allowed and simply emits nothing; the upper bound caps the allocation of every burst.
  if (d.count < 0 || d.count > kMaxParticleBurst) {
    LogAt(cLog::kError, kSourceFile, 0, "Damaged psys file: %d particles per emission (at most %d)", d.count,
          kMaxParticleBurst);
    return false;
  }
  return MotionNumbersAreFinite(d);
}

bool ReadColourKeys(cStream& stream, std::vector<cParticleColourKey>& keys) {
  uint32_t count = 0;
  // The count is checked against the remaining bytes before resize, so a huge count cannot
  // allocate without bound.
  if (!ReadCount(stream, kColourKeySize, "psys colour key", count)) return false;
  keys.resize(count);
  for (cParticleColourKey& key : keys) {
    // Five floats per key, in the file's order time, red, green, blue, alpha.
    for (float* value : {&key.time, &key.red, &key.green, &key.blue, &key.alpha}) {
      ReadFloat(stream, *value);
      if (!std::isfinite(*value)) return Refuse("a colour key holds a number that is not finite");
    }
  }
  return true;
}

bool ReadSettings(cStream& stream, std::vector<cParticleSetting>& settings) {
  uint32_t count = 0;
  if (!ReadCount(stream, kMinSettingSize, "psys setting", count)) return false;
  settings.resize(count);
  for (cParticleSetting& setting : settings) {
    uint8_t loop = 0;
    // Short-circuits in file order, so the first part that runs out stops the read; stream.Read
    // gives the number of bytes it read.
    if (!ReadString(stream, setting.name) || !ReadFloat(stream, setting.duration) || stream.Read(&loop, 1) != 1) {
      return Refuse("a setting is cut short");
    }
    if (!std::isfinite(setting.duration)) return Refuse("a setting's duration is not a finite number");
    // Any non-zero byte means looping.
    setting.loop = loop != 0;
  }
  return true;
}

}  // namespace

bool ReadParticleDescription(cStream& stream, cParticleDescription& description) {
  // This single check is what lets cFixedFields read without testing each result.
  if (stream.Remaining() < kFixedFieldsSize) return Refuse("the fixed fields are cut short");
  cParticleDescription read;
  ReadFixedFields(stream, read);
  if (!CheckFixedFields(read)) return false;
  if (!ReadString(stream, read.texture)) return Refuse("the texture name is cut short");
  if (!ReadColourKeys(stream, read.colourKeys) || !ReadSettings(stream, read.settings)) return false;
  // Moved only after every part succeeded, which keeps the all-or-nothing rule.
  description = std::move(read);
  return true;
}
