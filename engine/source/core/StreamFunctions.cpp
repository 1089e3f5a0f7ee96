/*
 * Reads and writes the engine's binary primitives over a cStream: 32-bit values, floats by their
 * bits, length-prefixed strings, UTF-16 strings, and lists and maps of these. Every writer goes
 * through WriteSwappable, which applies ByteSwapOnWrite, and a short write makes it return false.
 * Readers assemble little-endian bytes and never swap. Each reader of a string or collection first
 * calls ReadCount, which rejects a count the rest of the stream cannot hold before anything is
 * sized from it.
 */
#include "source/core/StreamFunctions.h"

#include <bit>

#include "source/core/cLog.h"

bool ByteSwapOnWrite = false;

namespace {

const char* const kSourceFile = "source\\core\\StreamFunctions";

// The bytes are built by shifts, so the output is little-endian whatever the host's byte order.
bool WriteLittleEndian(cStream& stream, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return stream.Write(bytes, 4) == 4;
}

// Counts, lengths and 32-bit values: swapped when packing for a big-endian target.
bool WriteSwappable(cStream& stream, uint32_t value) {
  // Example: with ByteSwapOnWrite set, 0x01020304 is swapped to 0x04030201 and so lands as bytes
  // 01 02 03 04.
  return WriteLittleEndian(stream, ByteSwapOnWrite ? __builtin_bswap32(value) : value);
}

// Each UTF-16 unit is written low byte first, then high byte; these bytes are never swapped.
bool WriteUnits(cStream& stream, const std::u16string& text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size();
}

}  // namespace

bool WriteUInt32(uint32_t value, cStream& stream) { return WriteSwappable(stream, value); }

bool WriteFloat(cStream& stream, float value) { return WriteSwappable(stream, std::bit_cast<uint32_t>(value)); }

bool WriteString(cStream& stream, const std::string& text) {
  const auto length = static_cast<uint32_t>(text.size());
  // An empty string writes only its length; the short-circuit skips the zero-byte Write.
  return WriteSwappable(stream, length) && (length == 0 || stream.Write(text.data(), length) == length);
}

bool WriteStringList(cStream& stream, const std::vector<std::string>& list) {
  bool written = WriteSwappable(stream, static_cast<uint32_t>(list.size()));
  // Once a write has failed, the && skips every later WriteString, and the result stays false.
  for (const std::string& text : list) written = written && WriteString(stream, text);
  return written;
}

bool WriteWideString(cStream& stream, const std::u16string& text) {
  return WriteSwappable(stream, static_cast<uint32_t>(text.size())) && WriteUnits(stream, text);
}

bool WriteWideStringMap(cStream& stream, const std::map<std::string, std::u16string>& map) {
  bool written = WriteSwappable(stream, static_cast<uint32_t>(map.size()));
  for (const auto& [key, value] : map) written = written && WriteString(stream, key) && WriteWideString(stream, value);
  return written;
}

bool ReadUInt32(cStream& stream, uint32_t& value) {
  uint8_t bytes[4];
  if (stream.Read(bytes, 4) != 4) return false;
  // bytes[3] is widened to uint32_t before the shift by 24, so a top byte of 0x80 or more never
  // shifts into the sign bit of int.
  value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
  return true;
}

bool ReadFloat(cStream& stream, float& value) {
  uint32_t bits = 0;
  if (!ReadUInt32(stream, bits)) return false;
  value = std::bit_cast<float>(bits);
  return true;
}

bool ReadCount(cStream& stream, uint32_t itemSize, const char* what, uint32_t& count) {
  if (!ReadUInt32(stream, count)) {
    LogAt(cLog::kError, kSourceFile, 0, "Damaged stream: the %s count is cut off", what);
    return false;
  }
  const uint32_t left = stream.Remaining();
  // The product is taken in 64 bits so it cannot wrap: count 0x40000000 with itemSize 4 is 4 GiB,
  // not 0, and is rejected.
  if (uint64_t{count} * itemSize <= left) return true;
  LogAt(cLog::kError, kSourceFile, 0, "Damaged %s count %u: only %u bytes are left in the stream", what, count,
        left);
  return false;
}

bool ReadString(cStream& stream, std::string& text) {
  text.clear();
  uint32_t length = 0;
  if (!ReadCount(stream, 1, "string length", length)) return false;
  text.resize(length);
  // A short read clears the text, so no partial string is handed back.
  if (length != 0 && stream.Read(text.data(), length) != length) {
    text.clear();
    return false;
  }
  return true;
}

bool ReadStringList(cStream& stream, std::vector<std::string>& list) {
  list.clear();
  uint32_t count = 0;
  // Every string takes at least its 4-byte length.
  if (!ReadCount(stream, 4, "string list", count)) return false;
  list.resize(count);
  for (std::string& text : list) {
    if (!ReadString(stream, text)) {
      list.clear();
      return false;
    }
  }
  return true;
}

bool ReadWideString(cStream& stream, std::u16string& text) {
  text.clear();
  uint32_t length = 0;
  if (!ReadCount(stream, 2, "wide string length", length)) return false;
  // Sized only after ReadCount has confirmed that 2 * length bytes remain.
  std::vector<uint8_t> bytes(size_t{length} * 2);
  if (stream.Read(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) return false;
  text.resize(length);
  // Rebuilds each unit from its low byte and its high byte, the order WriteUnits uses.
  for (uint32_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return true;
}

bool ReadWideStringMap(cStream& stream, std::map<std::string, std::u16string>& map) {
  uint32_t count = 0;
  // Every entry takes at least its key's length and its text's length.
  if (!ReadCount(stream, 8, "wide string map", count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::string key;
    std::u16string text;
    if (!ReadString(stream, key) || !ReadWideString(stream, text)) return false;
    // The map is not cleared first, and a repeated key overwrites the earlier value.
    map[key] = std::move(text);
  }
  return true;
}
