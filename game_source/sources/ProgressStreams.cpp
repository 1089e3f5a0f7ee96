/*
 * Writes and reads the progress record's one-byte bools and a fixed little-endian 32-bit form.
 */
#include "sources/ProgressStreams.h"

bool WriteBool(cStream& stream, bool value) {
  const uint8_t byte = value ? 1 : 0;
  return stream.Write(&byte, 1) == 1;
}

bool ReadBool(cStream& stream, bool& value) {
  uint8_t byte = 0;
  if (stream.Read(&byte, 1) != 1) return false;
  value = byte != 0;
  return true;
}

bool WriteUnswappedUInt32(cStream& stream, uint32_t value) {
  // Bytes are built lowest first by shifting, so the layout ignores the host and ByteSwapOnWrite:
  // 0x01020304 is written as 04 03 02 01.
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return stream.Write(bytes, 4) == 4;
}
