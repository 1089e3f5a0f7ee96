#pragma once
// The stored state of one scene object and its subtree inside a location record: whether it is
// enabled and visible, and which motion and model animation were playing.
//
// Stream form: name (string); uint32 number of children; each child; enabled (byte); visible
// (byte); motion (string); model animation (string).

#include <cstdint>
#include <string>
#include <vector>

class cStream;

struct ObjectRecord {
  // Records nest no deeper than this when read: deeper data is damaged, not a scene.
  static constexpr int kMaxDepth = 256;
  // The bytes of the smallest record: three empty strings, no children, two flags.
  static constexpr uint32_t kMinBytes = 18;

  std::string name;
  std::vector<ObjectRecord> children;
  bool enabled = false;
  bool visible = false;
  // "" when none plays.
  std::string motion;
  std::string modelAnimation;

  bool Write(cStream& stream) const;
  // Bounded by the bytes left; false (logged) on damaged data.
  bool Read(cStream& stream) { return Read(stream, 0); }

  bool operator==(const ObjectRecord& other) const = default;

 private:
  bool Read(cStream& stream, int depth);
};
