#pragma once
// One fade of a location's object in progress: the object's alpha runs over kLength seconds
// towards shown (fade in) or hidden (fade out).

#include <cstdint>

class cGameObject;

struct cLocationFade {
  static constexpr float kLength = 0.5f;

  cGameObject* object = nullptr;
  // True: fade in.
  bool show = true;
  float remaining = kLength;
  // Unique within the location, so a tracker knows a fade again without keeping a pointer to it.
  uint64_t serial = 0;
};
