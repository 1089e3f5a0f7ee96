#pragma once
// The double-buffered state of one input device: this frame's bytes and the last frame's, so
// a key or button can be tested for down, pressed this frame and released this frame.

#include <array>
#include <cstdint>
#include <utility>

struct cStateBlock {
  using Bytes = std::array<uint8_t, 256>;

  // The current bytes become the previous ones; the new current ones start as the old previous.
  void Swap() { std::swap(current, previous); }

  bool IsDown(uint8_t index) const { return current[index] != 0; }
  bool IsPressed(uint8_t index) const { return current[index] != previous[index] && current[index] != 0; }
  bool IsReleased(uint8_t index) const { return current[index] != previous[index] && current[index] == 0; }

  Bytes current{};
  Bytes previous{};
  bool changed = false;
  // The highest index the device fills.
  int32_t lastIndex = 0;
};
