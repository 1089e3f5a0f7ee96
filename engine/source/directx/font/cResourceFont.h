#pragma once
// The `font` kind: a bitmap font of texture pages and a glyph table, defined by a `resource`
// element of a resource list and packed in a binary form. The text renderer binds fonts to
// numeric ids and lays text out with them.
//
// Binary form (little-endian): the texture names as a string list; height; glyph count; per
// glyph code, rect left, top, right, bottom, page (32-bit each), left and right advances (floats);
// space; scale (float); upper (one byte). With ByteSwapOnWrite every 32-bit field is swapped.
//
// A font holds a counted reference to each of its page textures while it is loaded, one entry
// per name (empty when the name is not registered), so page numbers stay aligned.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "source/directx/font/cFontGlyph.h"
#include "source/directx/texture/cResourceITexture.h"
#include "source/resource/cResourceKind.h"
#include "source/resource/cResourceRef.h"

class cResourceFont : public cResourceKind<cResourceFont> {
 public:
  using cResourceKind::cResourceKind;

  // Registers the kind "font" (resource lists and packed archives; no file extension).
  static void RegisterKind();

  // Reads the binary form when the data can be had; damaged data is logged and changes nothing.
  // The texture references are rebuilt either way. Always true.
  bool Load() override;
  // Releases the page textures; names, glyphs and the other fields stay.
  bool Unload() override;
  void WriteData(cStream& output) override;
  // Attributes `space` (3), `scale` (1.0) and `upper`; children `texture` (`name`) and `symbol`
  // (`char`, `rect` as "%i %i %i %i", `left`, `right`, `tex_id`). The font is read afresh, so a
  // reload does not add the pages again.
  void LoadFromXml(const cXmlNode& element) override;
  const char* KindName() const override { return "font"; }

  // The glyph of a UTF-16 code unit, or null.
  const cFontGlyph* FindGlyph(uint32_t code) const;

  const std::vector<std::string>& GetTextureNames() const { return mTextureNames; }
  size_t GetTextureCount() const { return mTextures.size(); }
  // The texture resource of a page, or null for a page it does not have or a name not registered.
  cResourceITexture* GetTexture(size_t page) const;
  const std::unordered_map<uint32_t, cFontGlyph>& GetGlyphs() const { return mGlyphs; }
  uint32_t GetHeight() const { return mHeight; }
  int32_t GetSpace() const { return mSpace; }
  float GetScale() const { return mScale; }
  bool IsUpper() const { return mUpper; }
  // Held in memory only; the text renderer draws a font without filtering point-sampled.
  bool GetFilter() const { return mFilter; }
  void SetFilter(bool filter) { mFilter = filter; }

 private:
  void OnTexture(cXmlNode* element);
  void OnSymbol(cXmlNode* element);
  void RebuildTextures();
  // Logs the glyphs whose page the font does not have; the layout leaves them out.
  void CheckGlyphPages() const;

  std::vector<std::string> mTextureNames;
  std::vector<cTextureResourceRef> mTextures;
  std::unordered_map<uint32_t, cFontGlyph> mGlyphs;
  uint32_t mHeight = 0;
  int32_t mSpace = 3;
  float mScale = 1.0f;
  bool mUpper = false;
  bool mFilter = true;
};

using cFontResourceRef = cResourceRef<cResourceFont>;

// The font registered under the name, loaded or not, with no reference taken; null when unknown.
inline cResourceFont* LookupFontResource(const std::string& name) { return cResourceFont::LookupResource(name); }
