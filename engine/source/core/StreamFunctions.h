#pragma once
// The binary conventions of every engine file format: little-endian 32-bit values, counts and
// lengths; strings without terminators; wide strings as UTF-16 units. Readers check every count
// against the bytes left in the stream; a damaged count is logged and the read fails.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "source/core/cStream.h"

// When set, writers store counts, lengths and the values of WriteUInt32 and WriteFloat
// byte-swapped (for a big-endian target); string bytes and UTF-16 units are written unchanged.
// Readers never swap.
extern bool ByteSwapOnWrite;

bool WriteUInt32(uint32_t value, cStream& stream);
bool WriteFloat(cStream& stream, float value);
bool WriteString(cStream& stream, const std::string& text);
bool WriteStringList(cStream& stream, const std::vector<std::string>& list);
// The count of UTF-16 units, then the units little-endian.
bool WriteWideString(cStream& stream, const std::u16string& text);
bool WriteWideStringMap(cStream& stream, const std::map<std::string, std::u16string>& map);

bool ReadUInt32(cStream& stream, uint32_t& value);
bool ReadFloat(cStream& stream, float& value);
// Reads a count of items that take at least itemSize bytes each; a count the rest of the stream
// cannot hold is logged (naming what was counted) and fails.
bool ReadCount(cStream& stream, uint32_t itemSize, const char* what, uint32_t& count);
// On failure the output is left empty.
bool ReadString(cStream& stream, std::string& text);
bool ReadStringList(cStream& stream, std::vector<std::string>& list);
bool ReadWideString(cStream& stream, std::u16string& text);
// The form WriteWideStringMap writes; entries read before a failure stay in the map.
bool ReadWideStringMap(cStream& stream, std::map<std::string, std::u16string>& map);
