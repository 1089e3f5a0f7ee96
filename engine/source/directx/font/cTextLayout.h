#pragma once
// The pure layout rules of text: a wide string and a bitmap font become glyph quads, gathered per
// font page, and the bounds of the laid-out text. Nothing here touches the device, so the rules
// are tested on their own; the text renderer copies the quads into a block's vertex buffer.
//
// Block space has y growing upwards: the last line sits on y = 0 and the first line's top at
// the total height. Quads are line height tall whatever the glyph's own height.
//
// Wrapping layout: the text is cut into line breaks, blank runs and words; a token joins the
// current line while the line's width plus its own stays strictly below the box width (always
// with skip-wrap); a word that does not fit moves to the next line, a blank run that does not fit
// is dropped, and a token that fits on no line stays alone on an empty one without counting in
// its width. The ellipsis mode stops at the first line break or the first token that does not
// fit and appends "...". Single-line mode puts every character on one line from x = 0.
//
// Glyphs whose page the font does not have count as missing; glyphs on a page without a texture
// advance the pen but make no quad.

#include <cstdint>
#include <string_view>
#include <vector>

#include "source/core/cAABB.h"

class cResourceFont;
struct cFontGlyph;

// Position and one texture coordinate pair: the 20-byte XYZ | TEX1 vertex of text.
struct cTextVertex {
  float x, y, z, u, v;
};

// The image size of a font page; 0 x 0 for a page without a texture.
struct cTextPageSize {
  int32_t width = 0;
  int32_t height = 0;
};

class cTextLayout {
 public:
  // Block flags: horizontal alignment (0 left) and vertical placement at draw (0 and 8 bottom).
  static constexpr int32_t kAlignRight = 1;
  static constexpr int32_t kAlignCentre = 2;
  static constexpr int32_t kAlignTop = 4;
  static constexpr int32_t kAlignVerticalCentre = 12;
  // Layout modes.
  static constexpr int32_t kModeEllipsis = 16;
  static constexpr int32_t kModeSingleLine = 64;

  // pageSizes: one entry per font page, in page order.
  cTextLayout(const cResourceFont& font, std::vector<cTextPageSize> pageSizes, bool invertHorizontal, bool skipWrap);

  // Lays the text out (up to its first zero) in a box of the width: alignment from flags, modes
  // from mode.
  void Build(std::u16string_view text, float width, int32_t flags, int32_t mode);

  // Characters before the first zero.
  uint32_t GetCharacterCount() const { return mCharacterCount; }
  // Per font page, the vertices of its quads, four a quad.
  const std::vector<std::vector<cTextVertex>>& GetPageVertices() const { return mPageVertices; }
  // Empty for an empty text.
  const cAABB& GetBounds() const { return mBounds; }
  // Font height x scale.
  float GetLineHeight() const { return mLineHeight; }
  // False for single-line mode, which leaves a block's line height as it was.
  bool IsWrapped() const { return mWrapped; }

 private:
  struct cToken {
    bool lineBreak = false;
    bool blank = false;
    std::u16string_view text;
    float width = 0;
  };
  struct cLine {
    std::vector<cToken> tokens;
    float width = 0;
  };

  // The glyph of a character on a page the font has, or null.
  const cFontGlyph* FindGlyph(char16_t code) const;
  float GlyphAdvance(const cFontGlyph& glyph) const;
  float WordWidth(std::u16string_view word) const;
  std::vector<cToken> Tokenise(std::u16string_view text) const;
  cToken EllipsisToken() const;
  std::vector<cLine> BreakLines(const std::vector<cToken>& tokens, float width, bool ellipsis) const;
  void LayOutSingleLine(std::u16string_view text);
  void LayOutWrapped(std::u16string_view text, float width, int32_t flags, int32_t mode);
  float AlignmentOffset(float boxWidth, float lineWidth, int32_t flags) const;
  // Emits the quad of a glyph at the pen and moves the pen past it.
  void EmitGlyph(const cFontGlyph& glyph, float& x, float y, bool wrapped);

  const cResourceFont& mFont;
  std::vector<cTextPageSize> mPageSizes;
  bool mInvertHorizontal;
  bool mSkipWrap;
  uint32_t mCharacterCount = 0;
  std::vector<std::vector<cTextVertex>> mPageVertices;
  cAABB mBounds;
  float mLineHeight = 0;
  bool mWrapped = false;
};
