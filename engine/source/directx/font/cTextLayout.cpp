/*
 * Turns UTF-16 text into glyph quads, one vertex list per font page, plus bounds and line height.
 * Build resets every output and then takes one of two paths. Single-line mode walks the characters
 * on one row at y 0. Wrapped mode splits the text into words, blank runs and line breaks
 * (Tokenise), fills lines no wider than the box (BreakLines), then places each line by its
 * alignment and emits its glyphs from the top line down. Only glyphs whose page is in the
 * page-size list are ever measured or drawn.
 */
#include "source/directx/font/cTextLayout.h"

#include <algorithm>

#include "source/directx/font/cResourceFont.h"

namespace {

constexpr float kLargest = 3.4028235e38f;
constexpr std::u16string_view kEllipsis = u"...";

bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r'; }
bool IsBlank(char16_t c) { return c == u'\t' || c == u' '; }

}  // namespace

cTextLayout::cTextLayout(const cResourceFont& font, std::vector<cTextPageSize> pageSizes, bool invertHorizontal,
                         bool skipWrap)
    : mFont(font), mPageSizes(std::move(pageSizes)), mInvertHorizontal(invertHorizontal), mSkipWrap(skipWrap) {}

void cTextLayout::Build(std::u16string_view text, float width, int32_t flags, int32_t mode) {
  text = text.substr(0, text.find(u'\0'));
  mCharacterCount = uint32_t(text.size());
  // One empty list per page; a reused layout drops the previous text's quads here.
  mPageVertices.assign(mPageSizes.size(), {});
  mBounds = cAABB();
  mLineHeight = float(mFont.GetHeight()) * mFont.GetScale();
  mWrapped = false;
  if (text.empty()) return;
  if (mode & kModeSingleLine) {
    LayOutSingleLine(text);
  } else {
    LayOutWrapped(text, width, flags, mode);
  }
}

const cFontGlyph* cTextLayout::FindGlyph(char16_t code) const {
  const cFontGlyph* glyph = mFont.FindGlyph(code);
  // This page check is what keeps the mPageSizes index in EmitGlyph in range.
  if (glyph == nullptr || glyph->page < 0 || size_t(glyph->page) >= mPageSizes.size()) return nullptr;
  return glyph;
}

float cTextLayout::GlyphAdvance(const cFontGlyph& glyph) const {
  // Only the rectangle width is scaled; the left and right advances are added unscaled by the
  // callers. A rect from 2 to 10 at scale 2 advances 16.
  return float(int64_t{glyph.rectRight} - glyph.rectLeft) * mFont.GetScale();
}

float cTextLayout::WordWidth(std::u16string_view word) const {
  float width = 0;
  for (char16_t c : word) {
    if (const cFontGlyph* glyph = FindGlyph(c)) width += GlyphAdvance(*glyph) + glyph->left + glyph->right;
  }
  return width;
}

std::vector<cTextLayout::cToken> cTextLayout::Tokenise(std::u16string_view text) const {
  std::vector<cToken> tokens;
  size_t at = 0;
  while (at < text.size()) {
    cToken token;
    size_t end = at + 1;
    // Each break character is a token of its own, so "\r\n" gives two breaks and an empty line
    // between.
    if (IsLineBreak(text[at])) {
      token.lineBreak = true;
    } else if (IsBlank(text[at])) {
      token.blank = true;
      while (end < text.size() && IsBlank(text[end])) ++end;
      // A run of blanks is as wide as the font's space times its length; tabs count as one space
      // each here, while single-line mode advances only for u' '.
      token.width = float(int64_t{mFont.GetSpace()} * int64_t(end - at));
    } else {
      while (end < text.size() && !IsBlank(text[end]) && !IsLineBreak(text[end])) ++end;
    }
    token.text = text.substr(at, end - at);
    if (!token.lineBreak && !token.blank) token.width = WordWidth(token.text);
    tokens.push_back(token);
    at = end;
  }
  return tokens;
}

cTextLayout::cToken cTextLayout::EllipsisToken() const {
  cToken token;
  token.text = kEllipsis;
  // Without a dot glyph the ellipsis takes no width and draws nothing.
  if (const cFontGlyph* dot = FindGlyph(u'.')) token.width = 3 * (GlyphAdvance(*dot) + dot->left + dot->right);
  return token;
}

std::vector<cTextLayout::cLine> cTextLayout::BreakLines(const std::vector<cToken>& tokens, float width,
                                                        bool ellipsis) const {
  // Starts with one empty line, so a text opening with a break has an empty first line.
  std::vector<cLine> lines(1);
  // The ellipsis ends the text on the last line without changing its width.
  const auto endWithEllipsis = [&] { lines.back().tokens.push_back(EllipsisToken()); };
  for (size_t i = 0; i < tokens.size(); ++i) {
    const cToken& token = tokens[i];
    cLine& line = lines.back();
    if (token.lineBreak) {
      if (ellipsis) {
        endWithEllipsis();
        break;
      }
      lines.emplace_back();
      continue;
    }
    // The comparison is strict: a token that would end exactly at the box width moves to the next
    // line.
    if (mSkipWrap || line.width + token.width < width) {
      line.tokens.push_back(token);
      line.width += token.width;
      continue;
    }
    if (line.width == 0) {
      // Fits on no line: it stays here, and its width is not counted.
      line.tokens.push_back(token);
    } else if (!token.blank) {
      // The word is taken again on the next line.
      --i;
    }
    // With ellipsis the first break or overflow ends the layout, so this mode gives at most one
    // line plus the dots.
    if (ellipsis) {
      endWithEllipsis();
      break;
    }
    lines.emplace_back();
  }
  return lines;
}

void cTextLayout::LayOutSingleLine(std::u16string_view text) {
  float x = 0;
  for (char16_t c : text) {
    if (c == u' ') {
      x += float(mFont.GetSpace());
    } else if (const cFontGlyph* glyph = FindGlyph(c)) {
      EmitGlyph(*glyph, x, 0, false);
    }
  }
  mBounds.min = {0, 0, 0};
  // Clamped at 0 in case negative advances leave the pen left of the start.
  mBounds.max = {std::max(0.0f, x), mLineHeight, 0};
}

void cTextLayout::LayOutWrapped(std::u16string_view text, float width, int32_t flags, int32_t mode) {
  mWrapped = true;
  const std::vector<cLine> lines = BreakLines(Tokenise(text), width, (mode & kModeEllipsis) != 0);
  float y = mLineHeight * float(lines.size() - 1);
  // Start values the first line always replaces for minX.
  float minX = kLargest, maxX = 0;
  for (const cLine& line : lines) {
    float x = AlignmentOffset(width, line.width, flags);
    minX = std::min(minX, x);
    for (const cToken& token : line.tokens) {
      if (token.blank) {
        x += token.width;
        continue;
      }
      for (char16_t c : token.text) {
        if (const cFontGlyph* glyph = FindGlyph(c)) EmitGlyph(*glyph, x, y, true);
      }
    }
    // The pen position after the last token, trailing blanks included.
    maxX = std::max(maxX, x);
    y -= mLineHeight;
  }
  mBounds.min = {minX, 0, 0};
  mBounds.max = {maxX, mLineHeight * float(lines.size()), 0};
}

float cTextLayout::AlignmentOffset(float boxWidth, float lineWidth, int32_t flags) const {
  if (flags & kAlignRight) return mInvertHorizontal ? 0 : boxWidth - lineWidth;
  if (flags & kAlignCentre) return (boxWidth - lineWidth) * 0.5f;
  return mInvertHorizontal ? boxWidth - lineWidth : 0;
}

void cTextLayout::EmitGlyph(const cFontGlyph& glyph, float& x, float y, bool wrapped) {
  x += glyph.left;
  const float width = GlyphAdvance(glyph);
  const cTextPageSize& page = mPageSizes[size_t(glyph.page)];
  // Pages without a known image size get no quad, but the pen still advances below.
  if (page.width > 0 && page.height > 0) {
    const float uFactor = 1.0f / float(page.width), vFactor = 1.0f / float(page.height);
    const float u0 = float(glyph.rectLeft) * uFactor, u1 = float(glyph.rectRight) * uFactor;
    const float vTop = float(glyph.rectTop) * vFactor;
    // The wrapping layout takes one texel row more at the bottom than single-line mode.
    const float vBottom = (float(glyph.rectBottom) + (wrapped ? 1.0f : 0.0f)) * vFactor;
    const float top = y + mLineHeight;
    std::vector<cTextVertex>& vertices = mPageVertices[size_t(glyph.page)];
    // Quad corners run bottom-left, top-left, top-right, bottom-right; image v grows downward, so
    // the bottom corners take vBottom.
    vertices.push_back({x, y, 0, u0, vBottom});
    vertices.push_back({x, top, 0, u0, vTop});
    vertices.push_back({x + width, top, 0, u1, vTop});
    vertices.push_back({x + width, y, 0, u1, vBottom});
  }
  // The pen moves by the scaled width plus the unscaled right advance, after left was added before
  // the quad.
  x += width + glyph.right;
}
