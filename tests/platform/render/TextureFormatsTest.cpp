/*
 * Checks the device-free side of formats: decoding DXT blocks to ARGB texels, pitch and row counts
 * of texture layouts, FVF vertex sizes, and which FVF codes and element arrays become vertex
 * declarations. Each test runs a table of cases through one function and compares results.
 */
#include <gtest/gtest.h>

#include "platform/render/TextureFormats.h"
#include "platform/render/cVertexDeclaration.h"

namespace {

TEST(TextureFormatsTest, DxtBlocksDecode) {
  struct cCase {
    const char* name;
    D3DFORMAT format;
    std::vector<uint8_t> block;
    uint32_t first, last;  // texels 0 and 15
  };
  const cCase cases[] = {
      // colour 0 red, colour 1 blue; texel 15 picks index 2, two thirds red
      {"DXT1 four colours", D3DFMT_DXT1, {0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0x80}, 0xFFFF0000u, 0xFFAA0055u},
      // colour 0 <= colour 1: index 3 is transparent black
      {"DXT1 transparent", D3DFMT_DXT1, {0x1F, 0x00, 0x00, 0xF8, 0, 0, 0, 0xC0}, 0xFF0000FFu, 0x00000000u},
      {"DXT3 explicit alpha", D3DFMT_DXT3, {0x0F, 0, 0, 0, 0, 0, 0, 0xF0, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0},
       0xFFFF0000u, 0xFFFF0000u},
      {"DXT3 alpha nibbles", D3DFMT_DXT3, {0x08, 0, 0, 0, 0, 0, 0, 0x30, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0},
       0x88FF0000u, 0x33FF0000u},
      // alpha 0 = 255, alpha 1 = 0, texel 15 index 1
      {"DXT5 interpolated alpha", D3DFMT_DXT5, {255, 0, 0, 0, 0, 0, 0, 0x20, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0},
       0xFFFF0000u, 0x00FF0000u},
  };
  // One block covers exactly 4 x 4, so pixels holds 16 texels, with index 0 at the top-left and 15
  // at the bottom-right.
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(DecodeDxt(c.format, c.block, 4, 4, pixels));
    EXPECT_EQ(pixels[0], c.first);
    EXPECT_EQ(pixels[15], c.last);
  }
}

TEST(TextureFormatsTest, ShortInputAndPlainFormatsAreNotDecoded) {
  std::vector<uint32_t> pixels;
  // A DXT5 block takes 16 bytes, so 15 are too few.
  EXPECT_FALSE(DecodeDxt(D3DFMT_DXT5, std::vector<uint8_t>(15), 4, 4, pixels));
  // An uncompressed format is refused even when enough bytes are given.
  EXPECT_FALSE(DecodeDxt(D3DFMT_A8R8G8B8, std::vector<uint8_t>(64), 4, 4, pixels));
}

TEST(TextureFormatsTest, LayoutsGivePitchAndRows) {
  struct cCase {
    D3DFORMAT format;
    uint32_t width, height, pitch, rows;
  };
  // R8G8B8 gives 5 * 3 = 15 bytes and R5G6B5 gives 5 * 2 = 10. DXT1 rounds a width of 5 up to 2
  // blocks of 8 bytes (16) and a height of 3 up to 1 block row. DXT3 8 x 8 gives 2 blocks of 16
  // bytes (32) and 2 block rows.
  for (const cCase& c : {cCase{D3DFMT_R8G8B8, 5, 3, 15, 3}, cCase{D3DFMT_R5G6B5, 5, 3, 10, 3},
                         cCase{D3DFMT_DXT1, 5, 3, 16, 1}, cCase{D3DFMT_DXT3, 8, 8, 32, 2}}) {
    cTextureLayout layout = TextureLayout(c.format, c.width, c.height);
    EXPECT_EQ(layout.pitch, c.pitch) << c.format;
    EXPECT_EQ(layout.rows, c.rows) << c.format;
  }
  EXPECT_FALSE(TextureLayout(D3DFMT_V8U8, 4, 4).supported);
}

TEST(VertexFormatTest, FvfSizesAndLayouts) {
  struct cCase {
    uint32_t fvf, size;
  };
  const uint32_t threeFloatSet1 = 1u << 18;  // texture set 1 has three components
  // XYZ | NORMAL is 12 + 12, XYZRHW | DIFFUSE is 16 + 4, and XYZB2 | TEX1 is 12 + 8 for the two
  // blend weights + 8.
  for (const cCase& c : {cCase{0x142, 24}, cCase{D3DFVF_XYZ | D3DFVF_NORMAL, 24}, cCase{D3DFVF_XYZRHW | D3DFVF_DIFFUSE, 20},
                         cCase{D3DFVF_XYZB2 | D3DFVF_TEX1, 28}, cCase{D3DFVF_XYZ | 0x200 | threeFloatSet1, 32}}) {
    EXPECT_EQ(D3DXGetFVFVertexSize(c.fvf), c.size) << std::hex << c.fvf;
  }
  auto declaration = cVertexDeclaration::FromFvf(D3DFVF_XYZ | D3DFVF_DIFFUSE | 0x200 | threeFloatSet1);
  ASSERT_NE(declaration, nullptr);
  // 36 bytes: 12 for the position, 4 for diffuse, 8 for set 0 and 12 for the three-float set 1.
  EXPECT_EQ(declaration->Extent(), 36u);
  EXPECT_TRUE(declaration->HasTexCoord(1));
  // The pre-transformed layout has a size above, yet gets no declaration.
  EXPECT_EQ(cVertexDeclaration::FromFvf(D3DFVF_XYZRHW | D3DFVF_DIFFUSE), nullptr);
}

TEST(VertexFormatTest, DeclarationsNeedAnEndMarkerOneStreamKnownTypesAndNearOffsets) {
  const D3DVERTEXELEMENT9 good[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                    {0, 12, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0}, D3DDECL_END()};
  const D3DVERTEXELEMENT9 secondStream[] = {{1, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
  const D3DVERTEXELEMENT9 unknownType[] = {{0, 0, 9, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
  const D3DVERTEXELEMENT9 tooFar[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                      {0, 2048, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                      D3DDECL_END()};
  std::vector<D3DVERTEXELEMENT9> endless(100, good[1]);
  auto declaration = cVertexDeclaration::FromElements(good);
  ASSERT_NE(declaration, nullptr);
  // The extent is the texture coordinate's offset of 12 plus its 8 bytes.
  EXPECT_EQ(declaration->Extent(), 20u);
  EXPECT_EQ(cVertexDeclaration::FromElements(secondStream), nullptr);
  EXPECT_EQ(cVertexDeclaration::FromElements(unknownType), nullptr);
  EXPECT_EQ(cVertexDeclaration::FromElements(tooFar), nullptr) << "past the offset every GL context takes";
  // 100 copies of a texture coordinate element with no D3DDECL_END are refused rather than read as
  // a declaration.
  EXPECT_EQ(cVertexDeclaration::FromElements(endless.data()), nullptr);
}

}  // namespace
