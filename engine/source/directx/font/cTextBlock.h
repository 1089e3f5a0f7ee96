#pragma once
// Laid-out text, owned by whoever lays text out: the font it was laid out with (held by a counted
// reference), the glyph quads in a vertex buffer, one page record per font page that has quads,
// the bounds in block space and the alignment flags the renderer places it by.
//
// Vertices: a text of n characters in a font of p pages takes n x p x 4 vertices, page i's quads
// from vertex i x n x 4 on, so every page can hold every character.

#include <cstdint>
#include <vector>

#include "source/core/cAABB.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/font/cResourceFont.h"

class cTextBlock {
 public:
  struct cPage {
    // The page's first vertex; its quads follow one another from there.
    uint32_t firstVertex = 0;
    uint32_t triangleCount = 0;
    // The font page, an index into the font's textures.
    uint32_t texture = 0;
  };

  cTextBlock();

  // Takes the new font's reference before releasing the old one.
  void SetFont(cResourceFont* font) { mFont = font; }
  cResourceFont* GetFont() const { return mFont.Get(); }

  cDirectXVertexBuffer& GetVertices() { return mVertices; }
  const cDirectXVertexBuffer& GetVertices() const { return mVertices; }
  uint32_t GetVertexCount() const { return mVertices.GetCount(); }

  std::vector<cPage> pages;
  cAABB bounds;
  // Font height x scale, written by the wrapping layout only.
  float lineHeight = 0;
  // Alignment bits (cTextLayout::kAlignRight ...).
  int32_t flags = 0;

 private:
  cFontResourceRef mFont;
  cDirectXVertexBuffer mVertices;
};
