/*
 * Converts property values between text and their typed form, one Parse and one Format overload
 * per type. The int, float and single-argument bool parses give 0 or false on unreadable text,
 * while the hex uint32 and the GUID parses keep the old value unless the whole pattern matched.
 * Formatting goes through a 512-byte snprintf buffer, and GUID text carries Data4 as two 32-bit
 * numbers laid out low byte first.
 */
#include "source/core/PropertyText.h"

#include <cstdio>
#include <cstdlib>

#include "source/core/StringUtils.h"

namespace {

template <class... Args>
std::string Format(const char* format, Args... args) {
  char buffer[512];
  // Longer output is cut to 511 characters; snprintf still ends the buffer with a terminator.
  std::snprintf(buffer, sizeof(buffer), format, args...);
  return buffer;
}

void StoreLittleEndian(uint32_t value, uint8_t* bytes) {
  // The lowest eight bits go first: 0x11223344 is stored as 44 33 22 11.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t LoadLittleEndian(const uint8_t* bytes) {
  uint32_t value = 0;
  // Reads from the highest byte down, so it undoes StoreLittleEndian.
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

void ParsePropertyText(const std::string& text, std::string& value) { value = text; }
void ParsePropertyText(const std::string& text, std::u16string& value) { Utf8ToWide(text, value); }
void ParsePropertyText(const std::string& text, int& value) { value = std::atoi(text.c_str()); }
void ParsePropertyText(const std::string& text, bool& value) { value = ParseBool(text); }
void ParsePropertyText(const std::string& text, float& value) {
  value = static_cast<float>(std::atof(text.c_str()));
}
void ParsePropertyText(const std::string& text, uint32_t& value) {
  unsigned int parsed = 0;
  // Read as hex, where %x also accepts a leading 0x; text with no hex digits leaves the value as
  // it was.
  if (std::sscanf(text.c_str(), "%x", &parsed) == 1) value = parsed;
}
void ParsePropertyText(const std::string& text, D3DXMATRIX& value) { ReadMatrix12(text, value); }
void ParsePropertyText(const std::string& text, D3DXVECTOR3& value) {
  // Fields read before a mismatch are still written; the rest keep their old values.
  std::sscanf(text.c_str(), "%f %f %f", &value.x, &value.y, &value.z);
}
void ParsePropertyText(const std::string& text, GUID& value) {
  // Each field is read into a full 32-bit temporary before it is narrowed.
  unsigned int fields[5] = {};
  // Each of the last two fields fills four bytes of Data4, low byte first: 0x01020304 puts 04 03
  // 02 01 into Data4[0..3].
  if (std::sscanf(text.c_str(), "{%X-%X-%X-%X-%X}", &fields[0], &fields[1], &fields[2], &fields[3],
                  &fields[4]) != 5)
    return;
  value.Data1 = fields[0];
  // Values above 16 bits keep only their low 16 bits.
  value.Data2 = static_cast<uint16_t>(fields[1]);
  value.Data3 = static_cast<uint16_t>(fields[2]);
  StoreLittleEndian(fields[3], value.Data4);
  StoreLittleEndian(fields[4], value.Data4 + 4);
}

std::string FormatPropertyText(const std::string& value) { return value; }
std::string FormatPropertyText(const std::u16string& value) { return ToUtf8(value); }
std::string FormatPropertyText(int value) { return Format("%i", value); }
std::string FormatPropertyText(bool value) { return value ? "true" : "false"; }
// %f keeps six decimals, so magnitudes below 0.0000005 print as zero.
std::string FormatPropertyText(float value) { return Format("%f", static_cast<double>(value)); }
std::string FormatPropertyText(uint32_t value) { return Format("%u", value); }
std::string FormatPropertyText(const D3DXMATRIX& value) {
  std::string text;
  // Twelve numbers, row by row, the first three columns of each of the four rows; the fourth
  // column is not written.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (!text.empty()) text += ' ';
      text += FormatPropertyText(value.m[row][column]);
    }
  }
  return text;
}
std::string FormatPropertyText(const D3DXVECTOR3& value) {
  return Format("%f %f %f", static_cast<double>(value.x), static_cast<double>(value.y),
                static_cast<double>(value.z));
}
std::string FormatPropertyText(const GUID& value) {
  // No field width is given, so leading zeros are dropped: a Data2 of 0x00AB prints as AB, which
  // the parse reads back the same.
  return Format("{%X-%X-%X-%X-%X}", value.Data1, unsigned{value.Data2}, unsigned{value.Data3},
                LoadLittleEndian(value.Data4), LoadLittleEndian(value.Data4 + 4));
}

bool ParseBool(const std::string& text, bool& value) {
  // Only "1" and "true" match, case-sensitively; other text returns false and leaves value as it
  // was, so it is never set to false here.
  if (text != "1" && text != "true") return false;
  value = true;
  return true;
}

bool ParseBool(const std::string& text) { return text == "1" || text == "true"; }
