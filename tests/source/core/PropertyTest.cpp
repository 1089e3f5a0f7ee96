/*
 * Checks the holders that read and write values as text: cVariableProperty over a variable,
 * cMatrixProperty, cAccessorProperty calling an owner's setter and getter, and cPropertyMap, which
 * keeps text by name and binds names to variables. ExpectRoundTrip sends text in through SetString
 * and reads it back through GetString. Each case therefore shows both how loose input is parsed
 * and what text comes back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "source/core/cAccessorProperty.h"
#include "source/core/cPropertyMap.h"
#include "source/core/cVariableProperty.h"

namespace {

// Text in through SetString, then the variable's value and the text GetString gives back.
template <class V>
void ExpectRoundTrip(const std::string& textIn, const V& expectedValue, const std::string& expectedText) {
  // The variable starts value-initialised, so cases with unparsable input expect the zero value.
  V variable{};
  cVariableProperty<V> holder(&variable);
  holder.SetString(textIn);
  EXPECT_EQ(variable, expectedValue) << textIn;
  std::string textOut;
  holder.GetString(textOut);
  EXPECT_EQ(textOut, expectedText) << textIn;
}

}  // namespace

// Only "1" and lower-case "true" read as true. Leading digits are read as an int and the rest is
// ignored. A float prints with six decimals. uint32_t text is read as hex but printed in decimal,
// so "ff" gives 255.
TEST(PropertyTest, VariableHoldersConvertTextBothWays) {
  struct {
    std::string in;
    bool value;
    std::string out;
  } bools[] = {{"1", true, "true"},   {"true", true, "true"},    {"TRUE", false, "false"},
               {"yes", false, "false"}, {"2", false, "false"}, {"", false, "false"}};
  for (const auto& c : bools) ExpectRoundTrip(c.in, c.value, c.out);

  struct {
    std::string in;
    int value;
    std::string out;
  } ints[] = {{"800", 800, "800"}, {"-12px", -12, "-12"}, {"abc", 0, "0"}};
  for (const auto& c : ints) ExpectRoundTrip(c.in, c.value, c.out);

  ExpectRoundTrip<float>("0.5", 0.5f, "0.500000");
  ExpectRoundTrip<float>("junk", 0.0f, "0.000000");
  ExpectRoundTrip<uint32_t>("ff", 255u, "255");
  ExpectRoundTrip<uint32_t>("FFFFFFFF", 0xFFFFFFFFu, "4294967295");
}

// Twelve floats fill the first three columns of rows 0 to 3 in order, so 5 6 7 land in the
// translation row. _44 stays 1 and is not part of the text.
TEST(PropertyTest, MatrixHolderReadsTwelveFloatsAndWritesThemBack) {
  D3DXMATRIX matrix;
  cMatrixProperty holder(&matrix);
  holder.SetString("1 0 0 0 1 0 0 0 1 5 6 7");
  EXPECT_EQ(matrix._41, 5);
  EXPECT_EQ(matrix._43, 7);
  EXPECT_EQ(matrix._44, 1);
  std::string text;
  holder.GetString(text);
  EXPECT_EQ(text,
            "1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 1.000000 "
            "5.000000 6.000000 7.000000");
}

namespace {

// An owner whose setters and getters take pointers, which is the shape MakeAccessorProperty binds.
struct cOwner {
  void SetName(const std::u16string* value) { mName = *value; }
  void GetName(std::u16string* value) { *value = mName; }
  void SetPosition(const D3DXVECTOR3* value) { mPosition = *value; }
  void GetPosition(D3DXVECTOR3* value) { *value = mPosition; }
  void SetGuid(const GUID* value) { mGuid = *value; }
  void GetGuid(GUID* value) { *value = mGuid; }

  std::u16string mName;
  D3DXVECTOR3 mPosition;
  GUID mGuid;
};

}  // namespace

// UTF-8 name text is stored as UTF-16, and a vector is three space-separated floats. In the GUID
// text, Data1 to Data3 are hex without zero padding, and the last two groups fill Data4 in
// reversed byte order, as the tail array shows. GetString gives back the same text.
TEST(PropertyTest, AccessorHoldersGoThroughTheOwner) {
  cOwner owner;
  auto name = MakeAccessorProperty(&owner, &cOwner::SetName, &cOwner::GetName);
  name->SetString("caf\xC3\xA9");
  EXPECT_EQ(owner.mName, u"caf\u00E9");

  auto position = MakeAccessorProperty(&owner, &cOwner::SetPosition, &cOwner::GetPosition);
  position->SetString("1 2.5 -3");
  std::string text;
  position->GetString(text);
  EXPECT_EQ(text, "1.000000 2.500000 -3.000000");

  auto guid = MakeAccessorProperty(&owner, &cOwner::SetGuid, &cOwner::GetGuid);
  guid->SetString("{1234ABCD-12-FFFF-4030201-DDCCBBAA}");
  EXPECT_EQ(owner.mGuid.Data1, 0x1234ABCDu);
  EXPECT_EQ(owner.mGuid.Data2, 0x12);
  EXPECT_EQ(owner.mGuid.Data3, 0xFFFF);
  const uint8_t tail[8] = {0x01, 0x02, 0x03, 0x04, 0xAA, 0xBB, 0xCC, 0xDD};
  EXPECT_EQ(0, std::memcmp(owner.mGuid.Data4, tail, 8));
  guid->GetString(text);
  EXPECT_EQ(text, "{1234ABCD-12-FFFF-4030201-DDCCBBAA}");
}

// A null setter makes SetString do nothing, and a null getter leaves the output string untouched.
TEST(PropertyTest, AccessorHoldersWithoutSetterOrGetterDoNothing) {
  cOwner owner;
  owner.mPosition = {4, 5, 6};
  cAccessorProperty<cOwner, D3DXVECTOR3> readOnly(&owner, nullptr, &cOwner::GetPosition);
  readOnly.SetString("1 1 1");
  EXPECT_EQ(owner.mPosition.x, 4);

  cAccessorProperty<cOwner, D3DXVECTOR3> writeOnly(&owner, &cOwner::SetPosition, nullptr);
  std::string text = "untouched";
  writeOnly.GetString(text);
  EXPECT_EQ(text, "untouched");
}

// For a name never set, Get leaves the output as it was, so the caller can preload a default.
TEST(PropertyTest, MapSetsAndGetsTextAndKeepsUnknownNamesUntouched) {
  cPropertyMap map;
  map.Set("title", "Loading...");
  std::string text;
  map.Get("title", text);
  EXPECT_EQ(text, "Loading...");

  text = "default";
  map.Get("never_set", text);
  EXPECT_EQ(text, "default");
}

// Registering a name that already has text parses that text into the variable. Registering a name
// with no text keeps the variable's value and publishes it as text. After binding, Set writes
// straight through to the variable.
TEST(PropertyTest, InstallCarriesLoadedTextIntoTheBoundVariable) {
  cPropertyMap map;
  int loadedWidth = 1024;
  map.Set("video.width", "800");
  map.RegisterInt("video.width", &loadedWidth);
  EXPECT_EQ(loadedWidth, 800);

  int defaultHeight = 768;
  map.RegisterInt("video.height", &defaultHeight);
  EXPECT_EQ(defaultHeight, 768);
  std::string text;
  map.Get("video.height", text);
  EXPECT_EQ(text, "768");

  map.Set("video.height", "600");  // setting a bound name writes the variable
  EXPECT_EQ(defaultHeight, 600);

  bool windowed = false;
  map.Set("video.window", "true");
  map.RegisterBool("video.window", &windowed);
  EXPECT_TRUE(windowed);
}

// The return value reports whether the text is a true text, and "True" with a capital letter is
// not one.
TEST(PropertyTest, ParseBoolSetsOnlyForTrueTexts) {
  bool value = false;
  EXPECT_TRUE(ParseBool("1", value));
  EXPECT_TRUE(value);
  value = false;
  EXPECT_FALSE(ParseBool("True", value));
  EXPECT_FALSE(value);
}
