#pragma once
// A 16-byte globally unique id with the Windows field layout, as data files store it.

#include <cstdint>

struct GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  uint8_t Data4[8] = {};

  friend bool operator==(const GUID&, const GUID&) = default;
};
