#pragma once
// UTF-8 / UTF-16 conversion, display order for Hebrew text, and the small string, number and
// colour helpers used everywhere. Narrow strings are UTF-8; display text is UTF-16.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ColorPacking.h"
#include "platform/render/D3dxMath.h"

// Decodes one character of at most three bytes from [text, end). Returns the bytes used, or 0
// when a multi-byte sequence is cut short by the end (nothing past end is read).
int DecodeUtf8Char(const char* text, const char* end, char16_t& unit);
// Decodes up to the first zero byte or the end; a cut sequence at the end ends the text.
void Utf8ToWide(std::string_view narrow, std::u16string& wide);
std::u16string ToWide(std::string_view narrow);
void WideToUtf8(std::u16string_view wide, std::string& narrow);
std::string ToUtf8(std::u16string_view wide);

// Reorders right-to-left Hebrew runs for display: Hebrew runs reversed, the order of runs
// reversed, Latin runs kept as they are.
std::u16string ToVisualOrder(std::u16string_view text);

// printf-style into a 256-byte buffer; longer results are cut.
int FormatString(char (&buffer)[256], const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string IntToString(int value);
int StringToInt(const std::string& text);
bool StringEquals(const std::string& text, const char* other);
int FindString(const std::vector<std::string>& list, const std::string& text);
// Removes bytes 0 to 32 from both ends; bytes of 0x80 and above are text.
void TrimBlanks(std::string& text);
// Removes the characters of code 0 to 32 from both ends.
void TrimWide(std::u16string& text);
// Replaces left to right; inserted text is not searched again. from must not be empty.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);
// Lower-cases A to Z only.
std::string ToLower(std::string_view text);


// Twelve floats into the first three columns of the four rows; the fourth column becomes
// 0, 0, 0, 1. Returns how many were read; fields not read keep their values.
int ReadMatrix12(const std::string& text, D3DXMATRIX& matrix);
