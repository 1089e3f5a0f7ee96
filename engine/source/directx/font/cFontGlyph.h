#pragma once
// One glyph of a bitmap font: its rectangle on a page image, the page, and the advances around it.

#include <cstdint>

struct cFontGlyph {
  // Pixels of the page image; the glyph is rectRight - rectLeft wide.
  int32_t rectLeft = 0;
  int32_t rectTop = 0;
  int32_t rectRight = 0;
  int32_t rectBottom = 0;
  // Index into the font's texture list.
  int32_t page = 0;
  // Pixels added before and after the glyph's quad, not scaled.
  float left = 0;
  float right = 0;

  friend bool operator==(const cFontGlyph&, const cFontGlyph&) = default;
};
