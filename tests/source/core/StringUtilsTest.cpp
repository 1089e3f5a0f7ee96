/*
 * Tests the text helpers with tables of inputs and expected outputs, mostly one call per case.
 * Covered are conversion between UTF-8 and 16-bit strings, visual ordering of Hebrew, trimming,
 * replacing, lowering, searching and number conversion. Also covered are bounded formatting,
 * colour packing and reading twelve matrix values from text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "source/core/StringUtils.h"

TEST(StringUtilsTest, Utf8DecodesOneToThreeByteCharacters) {
  struct {
    std::string narrow;
    std::u16string wide;
  } cases[] = {
      {"A", u"A"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\x80" "A", u"\uFFFDA"},                        // lone continuation byte
      {"\xF0\x9F\x98\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // four-byte lead: one U+FFFD per byte
      {std::string("ab\0cd", 5), u"ab"},              // stops at the first zero byte
      {"", u""},
  };
  // Each byte that cannot start a one- to three-byte sequence becomes U+FFFD here, so the
  // four-byte lead gives four replacements.
  for (const auto& c : cases) EXPECT_EQ(ToWide(c.narrow), c.wide) << c.narrow;
}

TEST(StringUtilsTest, Utf8CutShortByTheEndReadsNothingPastIt) {
  // A heap buffer that ends exactly after the cut sequence, so ASan sees any over-read.
  const char bytes[] = {'x', '\xE2', '\x82'};
  // A heap copy exactly three bytes long, so the byte after the cut sequence lies outside the
  // allocation.
  auto buffer = std::make_unique<char[]>(sizeof(bytes));
  std::memcpy(buffer.get(), bytes, sizeof(bytes));
  // The incomplete sequence is dropped, not replaced, so only "x" remains.
  EXPECT_EQ(ToWide(std::string_view(buffer.get(), sizeof(bytes))), u"x");
}

TEST(StringUtilsTest, WideEncodesToOneToThreeBytes) {
  struct {
    std::u16string wide;
    std::string narrow;
  } cases[] = {
      {u"A", "A"},
      {u"\u00E9", "\xC3\xA9"},
      {u"\u20AC", "\xE2\x82\xAC"},
      {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
      {std::u16string(1, char16_t(0xD83D)), "\xED\xA0\xBD"},  // a surrogate is encoded like any unit
  };
  // U+07FF and U+0800 sit on either side of the boundary between two- and three-byte sequences.
  for (const auto& c : cases) EXPECT_EQ(ToUtf8(c.wide), c.narrow);
}

TEST(StringUtilsTest, VisualOrderReversesHebrewRuns) {
  struct {
    std::u16string text;
    std::u16string visual;
  } cases[] = {
      {u"hello world", u"hello world"},
      {u"\u05D0\u05D1\u05D2", u"\u05D2\u05D1\u05D0"},
      {u"abc \u05D0\u05D1\u05D2", u"\u05D2\u05D1\u05D0abc "},
      {u"\u05D0\u05D1 \u05D2", u"\u05D2 \u05D1\u05D0"},  // a blank stays inside the Hebrew run
      {u"\uFB1D1", u"1\uFB1D"},
      {u"", u""},
  };
  // The cases show a Hebrew run reversed and placed before the Latin text, a blank inside a run
  // moving with it, and U+FB1D treated as Hebrew so the pair with the digit is reversed.
  for (const auto& c : cases) EXPECT_EQ(ToVisualOrder(c.text), c.visual);
}

TEST(StringUtilsTest, TrimReplaceLowerFind) {
  struct {
    std::string text, trimmed;
  } trims[] = {{"\t hello \n", "hello"}, {"caf\xC3\xA9", "caf\xC3\xA9"}, {" \r\n", ""}, {"", ""}};
  // The bytes of a UTF-8 character are not blanks, so "café" survives intact.
  for (auto c : trims) {
    TrimBlanks(c.text);
    EXPECT_EQ(c.text, c.trimmed);
  }
  struct {
    std::u16string text, trimmed;
  } wideTrims[] = {{u"\x01 \t\u0416\u0435 \u0436\x1F ", u"\u0416\u0435 \u0436"},
                   {u"\u00A0x\u3000", u"\u00A0x\u3000"}, {u" \x20\n", u""}};
  // TrimWide removes control characters such as 0x01 and 0x1F along with space and tab, but keeps
  // U+00A0 and U+3000.
  for (auto c : wideTrims) {
    TrimWide(c.text);
    EXPECT_EQ(c.text, c.trimmed);
  }

  struct {
    std::string text, from, to, result;
  } replaces[] = {{"aba", "a", "aa", "aabaa"}, {"a\\b\\c", "\\", "/", "a/b/c"}, {"xyz", "q", "r", "xyz"}};
  // The replacement text is not scanned again: "a" to "aa" on "aba" yields "aabaa" and stops.
  for (auto c : replaces) {
    ReplaceAll(c.text, c.from, c.to);
    EXPECT_EQ(c.text, c.result);
  }

  // Only ASCII letters are lowered; the two UTF-8 bytes at the end pass through unchanged.
  EXPECT_EQ(ToLower("Data\\Tex.PNG \xC3\x89"), "data\\tex.png \xC3\x89");
  // The first match wins, so "b" is found at 1, not 2; a miss gives -1.
  EXPECT_EQ(FindString({"a", "b", "b"}, "b"), 1);
  EXPECT_EQ(FindString({"a"}, "c"), -1);
  EXPECT_EQ(IntToString(-42), "-42");
  // Parsing stops at the first non-digit, so "17 apples" gives 17.
  EXPECT_EQ(StringToInt("17 apples"), 17);
  EXPECT_TRUE(StringEquals("abc", "abc"));
  EXPECT_FALSE(StringEquals("abc", "ab"));
}

TEST(StringUtilsTest, FormatStringCutsLongResults) {
  char buffer[256];
  const std::string longText(1000, 'x');
  // A 256-byte buffer holds 255 characters plus the terminator, so the long result is cut to fit.
  FormatString(buffer, "%s", longText.c_str());
  EXPECT_EQ(std::strlen(buffer), 255u);
  FormatString(buffer, "%i/%s", 7, "b");
  EXPECT_STREQ(buffer, "7/b");
}

TEST(StringUtilsTest, ColoursPackTruncatedAndUnpack) {
  // The first argument lands in the top byte and the fourth in the low byte. Each is scaled by 255
  // and truncated, so 0.5 gives 127 (0x7F) and 0.999 gives 254 (0xFE).
  EXPECT_EQ(PackColor(1, 1, 0, 0.5f), 0xFFFF007Fu);
  EXPECT_EQ(PackColor(0.999f, 0, 0, 0), 0xFE000000u);
  // Out-of-range values clamp: 1.5 and 1e30 to 255, and -0.5 and NaN to 0.
  EXPECT_EQ(PackColor(1.5f, -0.5f, std::nanf(""), 1e30f), 0xFF0000FFu);

  float a, r, g, b;
  // UnpackArgb reads alpha from the top byte, so 0x80 becomes 128/255.
  UnpackArgb(0x80FF0033u, a, r, g, b);
  EXPECT_FLOAT_EQ(a, 128 / 255.0f);
  EXPECT_FLOAT_EQ(r, 1.0f);
  EXPECT_FLOAT_EQ(g, 0.0f);
  EXPECT_FLOAT_EQ(b, 0x33 / 255.0f);
}

TEST(StringUtilsTest, ReadMatrix12FillsRowsAndKeepsUnreadFields) {
  D3DXMATRIX matrix;
  // Twelve numbers fill columns 1 to 3 of rows 1 to 4 in row order, so "5 6 7" lands in the fourth
  // row.
  EXPECT_EQ(ReadMatrix12("1 0 0 0 1 0 0 0 1 5 6 7", matrix), 12);
  EXPECT_EQ(matrix._11, 1);
  EXPECT_EQ(matrix._22, 1);
  EXPECT_EQ(matrix._41, 5);
  EXPECT_EQ(matrix._42, 6);
  EXPECT_EQ(matrix._43, 7);

  // Set so the next call shows the fourth column is rewritten even when only two numbers are read.
  matrix._14 = 9;
  // With two numbers only _11 and _12 change, and the return value counts the numbers read.
  EXPECT_EQ(ReadMatrix12("2 3", matrix), 2);
  EXPECT_EQ(matrix._11, 2);
  EXPECT_EQ(matrix._12, 3);
  EXPECT_EQ(matrix._13, 0);  // kept from before
  EXPECT_EQ(matrix._41, 5);
  EXPECT_EQ(matrix._14, 0);  // the fourth column is always 0, 0, 0, 1
  EXPECT_EQ(matrix._44, 1);

  EXPECT_EQ(ReadMatrix12("", matrix), 0);
}

TEST(StringUtilsTest, NumbersUseTheCLocale) {
  char buffer[256];
  // %f must give a dot as the decimal separator, the C locale's format.
  FormatString(buffer, "%f", 0.5);
  EXPECT_STREQ(buffer, "0.500000");
}
