#pragma once
// The stream forms the progress record adds to the engine's: bools as one byte, 32-bit values
// that are never byte-swapped, and maps of string keys in ascending byte order.

#include <cstdint>
#include <map>
#include <string>

#include "source/core/StreamFunctions.h"

bool WriteBool(cStream& stream, bool value);
// Any non-zero byte reads as true.
bool ReadBool(cStream& stream, bool& value);
// Little-endian whatever ByteSwapOnWrite says.
bool WriteUnswappedUInt32(cStream& stream, uint32_t value);

// A uint32 count, then per entry the key (string) and the value.
template <class Value, class WriteValue>
bool WriteMap(cStream& stream, const std::map<std::string, Value>& map, WriteValue writeValue) {
  bool written = WriteUInt32(static_cast<uint32_t>(map.size()), stream);
  for (const auto& [key, value] : map)
    written = written && WriteString(stream, key) && writeValue(stream, value);
  return written;
}

// Replaces the map's content. An entry takes at least entryBytes bytes; a later entry of the same
// key replaces an earlier one.
template <class Value, class ReadValue>
bool ReadMap(cStream& stream, uint32_t entryBytes, const char* what, std::map<std::string, Value>& map,
             ReadValue readValue) {
  map.clear();
  uint32_t count = 0;
  if (!ReadCount(stream, entryBytes, what, count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::string key;
    Value value{};
    if (!ReadString(stream, key) || !readValue(stream, value)) return false;
    map[std::move(key)] = std::move(value);
  }
  return true;
}
