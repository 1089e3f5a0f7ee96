/*
 * Makes one gscene file and the textures its meshes show. Each mesh call paints a texture, adds it
 * to the tree at once as data/textures/<name>.png, and appends a quad, triangle or track to
 * mWriter. Save then adds the gscene built from everything appended so far, so it has to come
 * after every mesh and track of the file. Texture sizes come from Pixels: one pixel per world
 * unit, and one per two units on sides above 512.
 */
#include "cDemoGScene.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kInk = 0xFFFFFFFFu;
// The atlas cells' shades: normal, over, pressed, disabled.
constexpr uint32_t kStateShades[] = {0xFF2050A0u, 0xFF4080E0u, 0xFF103060u, 0xFF606060u};

// A texture pixel per world unit, and one per two for the sides of large quads (backgrounds), which
// keeps the files and the time to write them small.
constexpr long kFullResolutionSide = 512;

// Rounds a world size to pixels, halving sides above 512 (rounding up) and holding the result
// between 1 and 2048. So 600 gives 300, 513 gives 257, 0.3 gives 1 and 5000 gives 2048.
uint32_t Pixels(float size) {
  const long side = std::lround(size);
  return uint32_t(std::clamp(side > kFullResolutionSide ? (side + 1) / 2 : side, 1L, 2048L));
}

}  // namespace

// Hashes the text byte by byte, xor then multiply, with each char taken as unsigned. The same text
// therefore gives the same colour in every run.
uint32_t cDemoGScene::BackgroundOf(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (char c : text) hash = (hash ^ uint8_t(c)) * 16777619u;
  // Each channel between 0x20 and 0x9F: dark enough for white letters, never black.
  return 0xFF000000u | ((hash & 0x7F7F7Fu) + 0x202020u);
}

cFixturePicture cDemoGScene::LabelTexture(const std::string& text, uint32_t width, uint32_t height, eCorner corner,
                                          int scale) {
  return LabelTextureOn(BackgroundOf(text), text, width, height, corner, scale);
}

cFixturePicture cDemoGScene::LabelTextureOn(uint32_t background, const std::string& text, uint32_t width,
                                            uint32_t height, eCorner corner, int scale) {
  constexpr int kCornerInset = 6;
  // The ground is drawn first, and the letters are drawn onto it below, line by line, so their
  // place can follow the corner.
  cFixturePicture picture = LabelPicture("", width, height, background, kInk);
  const int room = int(width) - 2 * kCornerInset;
  // The scale drops by one step only. Room leaves the inset clear on both sides, and a text still
  // too wide at the smaller scale is wrapped instead.
  if (scale > 1 && LetteringWidth(text, scale) > room) --scale;
  // A name too long for a narrow quad takes several lines, stacked from the corner.
  const std::vector<std::string_view> lines = WrapLettering(text, std::max((room + scale) / (kLetterAdvance * scale), 1));
  // Each line takes the letter height plus one dot of gap. The total leaves out the last line's
  // gap: two lines at scale 2 take 4 * (kLetterHeight + 1) - 2 pixels.
  const int lineHeight = (kLetterHeight + 1) * scale;
  const int textHeight = int(lines.size()) * lineHeight - scale;
  // Rows count from the top. Top-left text stacks down from the inset. Bottom-right text starts
  // high enough that its last line ends kCornerInset above the bottom edge.
  int y = corner == eCorner::kTopLeft ? kCornerInset : int(height) - kCornerInset - textHeight;
  for (std::string_view line : lines) {
    // In the bottom-right corner, each line is right-aligned on its own width, so lines of
    // different lengths all end at the same inset.
    const int x = corner == eCorner::kTopLeft ? kCornerInset : int(width) - kCornerInset - LetteringWidth(line, scale);
    DrawLettering(picture, x, y, line, scale, kInk);
    y += lineHeight;
  }
  return picture;
}

cFixturePicture cDemoGScene::CaptionTexture(const std::string& text, uint32_t width, uint32_t height) {
  return LabelPicture(text, width, height, BackgroundOf(text), kInk);
}

cFixturePicture cDemoGScene::Painted(uint32_t width, uint32_t height,
                                     const std::function<uint32_t(uint32_t, uint32_t)>& pixel) {
  cFixturePicture picture{width, height, std::vector<uint32_t>(size_t(width) * height)};
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) picture.pixels[size_t(y) * width + x] = pixel(x, y);
  }
  return picture;
}

cFixturePicture cDemoGScene::RimTexture(uint32_t width, uint32_t height, uint32_t rim, uint32_t colour,
                                        uint32_t middle) {
  // The hole is smaller than the picture by the rim on each side. The min keeps the unsigned
  // subtraction from wrapping: a rim thicker than half the side leaves a hole of 0, and the
  // picture is all rim.
  return SurroundTexture(width, height, width - std::min(width, 2 * rim), height - std::min(height, 2 * rim), colour,
                         middle);
}

cFixturePicture cDemoGScene::SurroundTexture(uint32_t width, uint32_t height, uint32_t holeWidth, uint32_t holeHeight,
                                             uint32_t colour, uint32_t hole) {
  // This centres the hole; a 40-wide picture with a 30-wide hole gives left 5. A hole larger than
  // the picture gets an offset of 0 and covers it all.
  const uint32_t left = (width - std::min(width, holeWidth)) / 2, top = (height - std::min(height, holeHeight)) / 2;
  return Painted(width, height, [&](uint32_t x, uint32_t y) {
    // The check x >= left comes before x - left so that the unsigned subtraction never wraps.
    const bool inHole = x >= left && x - left < holeWidth && y >= top && y - top < holeHeight;
    return inHole ? hole : colour;
  });
}

void cDemoGScene::AddTexture(cDemoTree& tree, const std::string& name, const cFixturePicture& picture) {
  const std::vector<uint8_t> png = WritePng(picture, true);
  tree.Add("data/textures/" + name + ".png", std::string(png.begin(), png.end()));
}

// An empty name gives <gscene>_<mesh>, so meshes share a texture only when they are given the same
// name.
std::string cDemoGScene::TextureName(const std::string& mesh, const std::string& given) const {
  return given.empty() ? mName + "_" + mesh : given;
}

cGSceneQuadLayout cDemoGScene::Centred(const std::string& texture, float width, float height) {
  cGSceneQuadLayout layout;
  layout.texture = texture;
  layout.left = -width / 2;
  layout.bottom = -height / 2;
  layout.width = width;
  layout.height = height;
  return layout;
}

void cDemoGScene::CornerLabel(const std::string& mesh, float width, float height, const std::string& texture,
                              const std::string& text, eCorner corner) {
  const std::string name = TextureName(mesh, texture);
  // A texture at half resolution takes letters of half the size, so all read alike on the screen.
  const int scale = long(Pixels(width)) < std::lround(width) ? 1 : 2;
  // Pixels falls below the rounded width only for sides above 512; 600 gives 300, so the scale is
  // 1. An empty text falls back to the mesh's name.
  AddTexture(mTree, name, LabelTexture(text.empty() ? mesh : text, Pixels(width), Pixels(height), corner, scale));
  AddGSceneFacingQuad(mWriter, mesh, Centred(name, width, height));
}

void cDemoGScene::Label(const std::string& mesh, float width, float height, const std::string& texture,
                        const std::string& text) {
  CornerLabel(mesh, width, height, texture, text, eCorner::kBottomRight);
}

void cDemoGScene::Backdrop(const std::string& mesh, float width, float height) {
  CornerLabel(mesh, width, height, "", "", eCorner::kTopLeft);
}

void cDemoGScene::Caption(const std::string& mesh, float width, float height, const std::string& caption) {
  const std::string name = TextureName(mesh, "");
  AddTexture(mTree, name, CaptionTexture(caption, Pixels(width), Pixels(height)));
  AddGSceneFacingQuad(mWriter, mesh, Centred(name, width, height));
}

void cDemoGScene::Button(const std::string& mesh, float width, float height, const std::string& caption) {
  const std::string name = TextureName(mesh, "");
  const std::string face = caption.empty() ? mesh : caption;
  // A wrapped word reads as two words ("CLO SE"): a button's face holds its caption on one line.
  if (!LabelFitsOneLine(face, Pixels(width), Pixels(height))) {
    // The fault is recorded in the tree rather than stopping the run, and the button's texture and
    // quad are still added.
    mTree.AddFault("the caption \"" + face + "\" of the button " + name + " does not fit its face on one line");
  }
  std::vector<cLabelCell> cells;
  // Four cells follow kStateShades order: normal, over, pressed, disabled. Every cell carries the
  // same face and white ink.
  for (uint32_t shade : kStateShades) cells.push_back({face, shade, kInk});
  AddTexture(mTree, name, LabelGrid(cells, 2, 2, Pixels(width), Pixels(height)));
  cGSceneQuadLayout layout = Centred(name, width, height);
  // Texture coordinates up to 0.5 in both directions make the quad show only the first cell. Per
  // the header, the button kind moves the texture by half its size for each other state.
  layout.u1 = layout.v1 = 0.5f;
  AddGSceneFacingQuad(mWriter, mesh, layout);
}

void cDemoGScene::Checkbox(const std::string& mesh, float width, float height) {
  const std::string name = TextureName(mesh, "");
  // Row by row as the check box kind addresses the cells: (column, row) of each state.
  const std::string off = "off", on = "on";
  // Read in rows of four, row 0 holds off normal, off over, off pressed and on normal. Row 1 holds
  // on over, on pressed, off disabled and on disabled.
  const std::vector<cLabelCell> cells = {{off, kStateShades[0], kInk}, {off, kStateShades[1], kInk},
                                         {off, kStateShades[2], kInk}, {on, kStateShades[0], kInk},
                                         {on, kStateShades[1], kInk},  {on, kStateShades[2], kInk},
                                         {off, kStateShades[3], kInk}, {on, kStateShades[3], kInk}};
  AddTexture(mTree, name, LabelGrid(cells, 4, 2, Pixels(width), Pixels(height)));
  cGSceneQuadLayout layout = Centred(name, width, height);
  // A quarter of the width by half the height is exactly one cell of the 4 x 2 grid: the first
  // one.
  layout.u1 = 0.25f;
  layout.v1 = 0.5f;
  AddGSceneFacingQuad(mWriter, mesh, layout);
}

void cDemoGScene::AddFlipBookTexture(cDemoTree& tree, const std::string& mesh, const std::string& texture, float width,
                                     float height, uint32_t frames, uint32_t textureWidth) {
  // Zero frames counts as one, so the divisions below never divide by zero.
  frames = std::max(frames, 1u);
  const uint32_t cellWidth = std::max(textureWidth / frames, 1u);
  // With textureWidth 512 and 5 frames, cells are 102 wide. For a 100 by 50 quad, each cell is
  // round(102 * 50 / 100) = 51 high.
  const uint32_t cellHeight = std::max(uint32_t(std::lround(float(cellWidth) * height / width)), 1u);
  // Each frame its own ground, picked by its name and number, which it carries in its corner.
  std::vector<cFixturePicture> cells;
  for (uint32_t frame = 1; frame <= frames; ++frame) {
    // The frame number is part of the text that BackgroundOf hashes, so each frame gets its own
    // ground colour as well as its label.
    cells.push_back(LabelTexture(mesh + " " + std::to_string(frame), cellWidth, cellHeight));
  }
  // The frames form one row, so the strip is frames * cellWidth wide. That can fall a little short
  // of textureWidth: 510 in the example above.
  AddTexture(tree, texture, PictureGrid(cells, frames, 1, cellWidth, cellHeight));
}

void cDemoGScene::FlipBook(const std::string& mesh, const std::string& texture, float width, float height,
                           uint32_t frames, uint32_t textureWidth, const std::vector<cGSceneMotionLayout>& motions) {
  // The count is clamped again here because u1 and the frame motions divide by it too, and they
  // must agree with the strip.
  frames = std::max(frames, 1u);
  AddFlipBookTexture(mTree, mesh, texture, width, height, frames, textureWidth);
  cGSceneQuadLayout layout = Centred(texture, width, height);
  // The quad shows the first frame only; with 4 frames, u1 is 0.25.
  layout.u1 = 1.0f / float(frames);
  // The index of the new quad ties the frame motions to that mesh.
  const uint32_t index = AddGSceneFacingQuad(mWriter, mesh, layout);
  AddGSceneFrameMotions(mWriter, index, {1.0f / float(frames), 1.0f, frames, frames}, motions);
}

void cDemoGScene::CentredCell(cDemoTree& tree, const std::string& mesh, const cFixturePicture& picture,
                              const std::string& texture) {
  AddTexture(tree, texture, picture);
  cGSceneQuadLayout layout;
  layout.texture = texture;
  // The size comes from the picture itself, so the quad always has one pixel per world unit, with
  // no halving by Pixels.
  layout.width = float(picture.width);
  layout.height = float(picture.height);
  layout.left = -layout.width / 2;
  layout.bottom = -layout.height / 2;
  AtlasCell(mesh, layout);
}

void cDemoGScene::AtlasCell(const std::string& mesh, const cGSceneQuadLayout& layout) {
  AddGSceneFacingQuad(mWriter, mesh, layout);
}

void cDemoGScene::Triangle(const std::string& mesh, const std::string& texture,
                           const std::array<D3DXVECTOR2, 3>& corners, const std::array<D3DXVECTOR2, 3>& uvs) {
  AddGSceneFacingTriangle(mWriter, mesh, texture, corners, uvs);
}

void cDemoGScene::Track(const std::string& name, const cGSceneTrackKeys& keys) {
  AddGSceneKeyTrack(mWriter, name, keys);
}

// Adds the gscene built from every quad, triangle and track appended so far.
void cDemoGScene::Save() { mTree.Add("data/meshes/" + mName + ".gscene", mWriter.Write()); }
