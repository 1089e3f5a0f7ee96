/*
 * Reads and writes the font kind in both of its forms. Load parses the packed binary form whole
 * into a cFontData and copies it into the font only when every field was read, so damaged data
 * leaves the earlier font intact. LoadFromXml resets the font and rebuilds it from its texture and
 * symbol children. Both paths then log glyphs on missing pages and rebuild one texture reference
 * per texture name, so glyph page numbers index mTextures directly. WriteData emits the binary
 * form with glyphs sorted by code.
 */
#include "source/directx/font/cResourceFont.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/core/cXmlHandlerMap.h"
#include "source/core/cXmlNode.h"
#include "source/resource/cResourceManager.h"

namespace {

const char* const kSourceFile = "source\\directx\\font\\cResourceFont";
// A record is the code followed by seven fields, eight 4-byte values in all.
constexpr uint32_t kGlyphRecordSize = 32;

// What the binary form holds, read whole before any of it replaces the font's fields.
struct cFontData {
  std::vector<std::string> textureNames;
  uint32_t height = 0;
  std::unordered_map<uint32_t, cFontGlyph> glyphs;
  int32_t space = 0;
  float scale = 0;
  bool upper = false;
};

int32_t ReadInt32(const uint8_t* bytes) {
  // Assembled byte by byte, so the file reads as little-endian on any host.
  return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

float ReadFloat32(const uint8_t* bytes) {
  // The float's bit pattern is copied, not converted.
  const uint32_t bits = uint32_t(ReadInt32(bytes));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool ReadGlyphs(cStream& stream, std::unordered_map<uint32_t, cFontGlyph>& glyphs) {
  uint32_t count = 0;
  if (!ReadCount(stream, kGlyphRecordSize, "font glyph", count)) return false;
  // The size is multiplied in size_t, so the count times 32 is not cut to 32 bits.
  std::vector<uint8_t> records(size_t{count} * kGlyphRecordSize);
  // All records come in one read; a short read fails the whole load.
  if (stream.Read(records.data(), uint32_t(records.size())) != records.size()) return false;
  glyphs.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* record = records.data() + size_t{i} * kGlyphRecordSize;
    cFontGlyph glyph;
    // Offsets follow the record layout: code at 0, then rect, page and the two advances at 4
    // through 28.
    glyph.rectLeft = ReadInt32(record + 4);
    glyph.rectTop = ReadInt32(record + 8);
    glyph.rectRight = ReadInt32(record + 12);
    glyph.rectBottom = ReadInt32(record + 16);
    glyph.page = ReadInt32(record + 20);
    glyph.left = ReadFloat32(record + 24);
    glyph.right = ReadFloat32(record + 28);
    // A repeated code overwrites the earlier record.
    glyphs[uint32_t(ReadInt32(record))] = glyph;
  }
  return true;
}

bool ReadFontData(cStream& stream, cFontData& font) {
  uint32_t space = 0;
  uint8_t upper = 0;
  if (!ReadStringList(stream, font.textureNames) || !ReadUInt32(stream, font.height) ||
      !ReadGlyphs(stream, font.glyphs) || !ReadUInt32(stream, space) || !ReadFloat(stream, font.scale) ||
      stream.Read(&upper, 1) != 1) {
    return false;
  }
  // Written as a signed 32-bit value and read unsigned; the cast gives back the original signed
  // value.
  font.space = int32_t(space);
  font.upper = upper != 0;
  return true;
}

void WriteInt32(cStream& stream, int32_t value) { WriteUInt32(uint32_t(value), stream); }

// The attribute as a number, or the default when the element has no such attribute.
int32_t IntAttribute(const cXmlNode& element, const char* name, int32_t defaultValue) {
  const cXmlAttribute* attribute = element.GetAttribute(name);
  return attribute != nullptr ? std::atoi(std::string(attribute->Text()).c_str()) : defaultValue;
}

float FloatAttribute(const cXmlNode& element, const char* name, float defaultValue) {
  const cXmlAttribute* attribute = element.GetAttribute(name);
  return attribute != nullptr ? float(std::atof(std::string(attribute->Text()).c_str())) : defaultValue;
}

// Compared as signed numbers; a difference outside 32 bits is held to them.
int32_t SignedDifference(int32_t high, int32_t low) {
  const int64_t difference = int64_t{high} - low;
  return int32_t(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void cResourceFont::RegisterKind() { GetResourceManager()->RegisterType("font", &MakeResource<cResourceFont>); }

bool cResourceFont::Load() {
  cMemoryStream data;
  // Without data nothing is parsed, but the texture references are still rebuilt below.
  if (Descriptor().GetData(data)) {
    cFontData font;
    if (ReadFontData(data, font)) {
      mTextureNames = std::move(font.textureNames);
      mHeight = font.height;
      mGlyphs = std::move(font.glyphs);
      mSpace = font.space;
      mScale = font.scale;
      mUpper = font.upper;
      // Glyphs on missing pages are kept; the layout skips them.
      CheckGlyphPages();
    } else {
      LogAt(cLog::kError, kSourceFile, 0, "Damaged font %s", Name().c_str());
    }
  }
  // Rebuilt on every load so references match the names, which Unload leaves in place.
  RebuildTextures();
  return true;
}

bool cResourceFont::Unload() {
  mTextures.clear();
  return true;
}

void cResourceFont::WriteData(cStream& output) {
  WriteStringList(output, mTextureNames);
  WriteUInt32(mHeight, output);
  WriteUInt32(uint32_t(mGlyphs.size()), output);
  // In code order, so a font packed twice gives the same bytes whatever the map's history.
  std::vector<uint32_t> codes;
  codes.reserve(mGlyphs.size());
  for (const auto& entry : mGlyphs) codes.push_back(entry.first);
  std::sort(codes.begin(), codes.end());
  for (uint32_t code : codes) {
    // at cannot miss: every code was taken from the map above.
    const cFontGlyph& glyph = mGlyphs.at(code);
    WriteUInt32(code, output);
    // Five 32-bit fields in the order ReadGlyphs takes them at offsets 4 to 20.
    for (int32_t value : {glyph.rectLeft, glyph.rectTop, glyph.rectRight, glyph.rectBottom, glyph.page}) {
      WriteInt32(output, value);
    }
    WriteFloat(output, glyph.left);
    WriteFloat(output, glyph.right);
  }
  WriteInt32(output, mSpace);
  WriteFloat(output, mScale);
  const uint8_t upper = mUpper ? 1 : 0;
  output.Write(&upper, 1);
}

void cResourceFont::LoadFromXml(const cXmlNode& element) {
  mSpace = IntAttribute(element, "space", 3);
  mScale = FloatAttribute(element, "scale", 1.0f);
  const std::string upper = GetXmlAttribute(element, "upper", "");
  // Only the exact text "1" or "true" sets it; "True" or "yes" leave it false.
  mUpper = upper == "1" || upper == "true";
  // The height restarts at 0 because OnSymbol only raises it to the tallest glyph rectangle.
  mHeight = 0;
  mTextureNames.clear();
  mGlyphs.clear();
  cXmlHandlerMap handlers;
  handlers.Set("texture", MakeDelegate(this, &cResourceFont::OnTexture));
  handlers.Set("symbol", MakeDelegate(this, &cResourceFont::OnSymbol));
  // Texture children append names in document order, so a glyph's tex_id counts texture elements
  // from 0.
  handlers.Dispatch(element.FirstChild());
  CheckGlyphPages();
  RebuildTextures();
}

// A texture without a name still takes a slot, keeping the later pages' numbers.
void cResourceFont::OnTexture(cXmlNode* element) { mTextureNames.push_back(GetXmlAttribute(*element, "name", "")); }

void cResourceFont::OnSymbol(cXmlNode* element) {
  const cXmlAttribute* code = element->GetAttribute("char");
  const cXmlAttribute* rect = element->GetAttribute("rect");
  if (code == nullptr || rect == nullptr) {
    LogAt(cLog::kError, kSourceFile, 0, "Font %s: a symbol without %s is skipped", Name().c_str(),
          code == nullptr ? "char" : "rect");
    return;
  }
  // operator[] reuses the glyph of a repeated char; atoi gives 0 for a char that is not a number.
  cFontGlyph& glyph = mGlyphs[uint32_t(std::atoi(std::string(code->Text()).c_str()))];
  // Numbers the text does not hold keep the glyph's earlier values.
  std::sscanf(std::string(rect->Text()).c_str(), "%i %i %i %i", &glyph.rectLeft, &glyph.rectTop, &glyph.rectRight,
              &glyph.rectBottom);
  glyph.left = FloatAttribute(*element, "left", 0.0f);
  glyph.right = FloatAttribute(*element, "right", 0.0f);
  glyph.page = IntAttribute(*element, "tex_id", 0);
  // Height is the tallest rect, e.g. "0 10 8 26" gives 16; a negative height never lowers it below
  // 0.
  mHeight = uint32_t(std::max(int32_t(mHeight), SignedDifference(glyph.rectBottom, glyph.rectTop)));
}

const cFontGlyph* cResourceFont::FindGlyph(uint32_t code) const {
  const auto found = mGlyphs.find(code);
  return found != mGlyphs.end() ? &found->second : nullptr;
}

cResourceITexture* cResourceFont::GetTexture(size_t page) const {
  // A page past the list gives null rather than indexing out of range.
  return page < mTextures.size() ? mTextures[page].Get() : nullptr;
}

void cResourceFont::RebuildTextures() {
  mTextures.clear();
  mTextures.reserve(mTextureNames.size());
  // Each name gets one entry, even when Assign finds no texture under it.
  for (const std::string& name : mTextureNames) mTextures.emplace_back().Assign(name);
}

void cResourceFont::CheckGlyphPages() const {
  uint32_t outside = 0;
  for (const auto& [code, glyph] : mGlyphs) {
    // Each glyph adds 1 when its page is negative or beyond the texture names, else 0.
    outside += glyph.page < 0 || size_t(glyph.page) >= mTextureNames.size();
  }
  if (outside == 0) return;
  LogAt(cLog::kError, kSourceFile, 0, "Font %s: %u glyphs lie on pages beyond its %u textures and are left out",
        Name().c_str(), outside, uint32_t(mTextureNames.size()));
}
