/*
 * Converts between UTF-8 and UTF-16 for characters of up to three bytes, reorders Hebrew runs for
 * display, and supplies small string, number and matrix helpers. Utf8ToWide steps through the text
 * with DecodeUtf8Char, which reports how many bytes it used. WideToUtf8 encodes each unit on its
 * own as one to three bytes. The two trim functions share one template for narrow and wide
 * strings.
 */
#include "source/core/StringUtils.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace {

constexpr char16_t kReplacementChar = 0xFFFD;

// Counts the leading 1 bits of a byte: 0 for ASCII, 2 or 3 for a sequence lead, and 1 for a
// continuation byte.
int LeadingOnes(uint8_t byte) {
  int count = 0;
  while (count < 8 && (byte & (0x80 >> count))) ++count;
  return count;
}

bool IsHebrew(char16_t unit) {
  return (unit >= 0x0590 && unit <= 0x05FF) || (unit >= 0xFB1D && unit <= 0xFB40);
}

}  // namespace

int DecodeUtf8Char(const char* text, const char* end, char16_t& unit) {
  const auto byte = [text](int i) { return static_cast<uint8_t>(text[i]); };
  switch (LeadingOnes(byte(0))) {
    case 0:
      unit = byte(0);
      return 1;
    case 2:
      if (end - text < 2) return 0;
      // Example: bytes D7 90 give (0x17 << 6) | 0x10 = 0x5D0.
      unit = static_cast<char16_t>((byte(0) & 0x1F) << 6 | (byte(1) & 0x3F));
      return 2;
    case 3:
      if (end - text < 3) return 0;
      unit = static_cast<char16_t>((byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
      return 3;
    default:
      // A stray continuation byte or a lead of four or more bytes becomes U+FFFD and uses one
      // byte, so decoding always moves forward.
      unit = kReplacementChar;
      return 1;
  }
}

void Utf8ToWide(std::string_view narrow, std::u16string& wide) {
  wide.clear();
  const char* text = narrow.data();
  const char* end = text + narrow.size();
  while (text < end && *text != '\0') {
    char16_t unit;
    const int used = DecodeUtf8Char(text, end, unit);
    // A sequence cut off by the end stops decoding rather than emitting a partial character.
    if (used == 0) break;
    wide += unit;
    text += used;
  }
}

std::u16string ToWide(std::string_view narrow) {
  std::u16string wide;
  Utf8ToWide(narrow, wide);
  return wide;
}

void WideToUtf8(std::u16string_view wide, std::string& narrow) {
  narrow.clear();
  for (char16_t unit : wide) {
    if (unit <= 0x7F) {
      narrow += static_cast<char>(unit);
    } else if (unit > 0x7FF) {
      narrow += static_cast<char>(0xE0 | unit >> 12);
      narrow += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      narrow += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      narrow += static_cast<char>(0xC0 | unit >> 6);
      narrow += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
}

std::string ToUtf8(std::u16string_view wide) {
  std::string narrow;
  WideToUtf8(wide, narrow);
  return narrow;
}

std::u16string ToVisualOrder(std::u16string_view text) {
  std::u16string result;
  std::u16string run;
  bool runIsHebrew = false;
  for (char16_t unit : text) {
    // Spaces never switch the run, so they join whichever run is open. Example: Latin "ab "
    // followed by Hebrew X then Y builds run "ab ", then run "YX", giving "YXab ".
    if (unit != u' ' && IsHebrew(unit) != runIsHebrew) {
      result.insert(0, run);
      run.clear();
      runIsHebrew = !runIsHebrew;
    }
    if (runIsHebrew)
      run.insert(run.begin(), unit);
    else
      run += unit;
  }
  result.insert(0, run);
  return result;
}

int FormatString(char (&buffer)[256], const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // vsnprintf returns the length the whole text would need, which can exceed 255 when the buffer
  // cut it off.
  const int length = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
  va_end(arguments);
  return length;
}

std::string IntToString(int value) { return std::to_string(value); }

int StringToInt(const std::string& text) { return std::atoi(text.c_str()); }

bool StringEquals(const std::string& text, const char* other) { return text == other; }

int FindString(const std::vector<std::string>& list, const std::string& text) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return -1;
}

namespace {

// Narrow and wide text alike: codes are compared unsigned, so UTF-8 bytes of 0x80 and above stay.
template <class Text>
void TrimCodesUpTo32(Text& text) {
  using Code = std::make_unsigned_t<typename Text::value_type>;
  const auto isBlank = [](typename Text::value_type c) { return static_cast<Code>(c) <= 32; };
  size_t first = 0;
  while (first < text.size() && isBlank(text[first])) ++first;
  size_t last = text.size();
  while (last > first && isBlank(text[last - 1])) --last;
  // When every code is blank, first equals the size and the text becomes empty.
  text = text.substr(first, last - first);
}

}  // namespace

void TrimBlanks(std::string& text) { TrimCodesUpTo32(text); }

void TrimWide(std::u16string& text) { TrimCodesUpTo32(text); }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  // Searching resumes after the inserted text, so a to that contains from cannot loop forever:
  // replacing "a" with "aa" in "aa" gives "aaaa".
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

int ReadMatrix12(const std::string& text, D3DXMATRIX& matrix) {
  D3DXMATRIX& m = matrix;
  const int read = std::sscanf(text.c_str(), "%f %f %f %f %f %f %f %f %f %f %f %f", &m._11, &m._12, &m._13,
                               &m._21, &m._22, &m._23, &m._31, &m._32, &m._33, &m._41, &m._42, &m._43);
  // The fourth column is set even when sscanf reads nothing.
  m._14 = m._24 = m._34 = 0;
  m._44 = 1;
  // sscanf returns a negative value when the input ends before any field; that is reported as 0.
  return read < 0 ? 0 : read;
}
