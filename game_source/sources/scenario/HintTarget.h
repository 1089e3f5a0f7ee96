#pragma once
// What a hint pass offers: one target per branch of the current state that the player can take
// now, and the context the walk hands down while it collects them.

#include <cstdint>
#include <string>

#include "platform/render/D3dxMath.h"

struct HintTarget {
  // 1 click to get an item, 2 use an item or do an action, 3 open a close-up location, 5 start a
  // minigame, 6 move the location to another state. 4 is not used.
  int32_t kind = 0;
  // The object the target refers to, as each command states it; may be empty.
  std::string object;
  // The inventory item the player needs; empty when none.
  std::string item;
  // The world position of the clicked object the branch belongs to; zero outside any click.
  D3DXVECTOR3 position{0, 0, 0};
};

// Shared by every location; only a hint pass on the main thread reads and writes it, and the
// location empties it at the start of each pass.
struct HintContext {
  // The object asked about in a single-object pass; empty in a full pass.
  std::string queryObject;
  std::string hintObject;
  std::string requiredItem;
  D3DXVECTOR3 hintPosition{0, 0, 0};

  void Clear() { *this = HintContext(); }
};

extern HintContext hintContext;
