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

uint32_t Pixels(float size) {
  const long side = std::lround(size);
  return uint32_t(std::clamp(side > kFullResolutionSide ? (side + 1) / 2 : side, 1L, 2048L));
}

}  // namespace

uint32_t cDemoGScene::BackgroundOf(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (char c : text) hash = (hash ^ uint8_t(c)) * 16777619u;
  // Each channel between 0x20 and 0x9F: dark enough for white letters, never black.
  return 0xFF000000u | ((hash & 0x7F7F7Fu) + 0x202020u);
}

cFixturePicture cDemoGScene::LabelTexture(const std::string& text, uint32_t width, uint32_t height) {
  return LabelPicture(text, width, height, BackgroundOf(text), kInk);
}

cFixturePicture cDemoGScene::BackdropTexture(const std::string& text, uint32_t width, uint32_t height) {
  constexpr int kCornerInset = 6, kCornerScale = 2;
  cFixturePicture picture = LabelPicture("", width, height, BackgroundOf(text), kInk);
  DrawLettering(picture, kCornerInset, kCornerInset, text, kCornerScale, kInk);
  return picture;
}

void cDemoGScene::AddTexture(cDemoTree& tree, const std::string& name, const cFixturePicture& picture) {
  const std::vector<uint8_t> png = WritePng(picture, true);
  tree.Add("data/textures/" + name + ".png", std::string(png.begin(), png.end()));
}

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

void cDemoGScene::Label(const std::string& mesh, float width, float height, const std::string& texture,
                        const std::string& text) {
  const std::string name = TextureName(mesh, texture);
  AddTexture(mTree, name, LabelTexture(text.empty() ? mesh : text, Pixels(width), Pixels(height)));
  AddGSceneFacingQuad(mWriter, mesh, Centred(name, width, height));
}

void cDemoGScene::Backdrop(const std::string& mesh, float width, float height) {
  const std::string name = TextureName(mesh, "");
  AddTexture(mTree, name, BackdropTexture(mesh, Pixels(width), Pixels(height)));
  AddGSceneFacingQuad(mWriter, mesh, Centred(name, width, height));
}

void cDemoGScene::Button(const std::string& mesh, float width, float height) {
  const std::string name = TextureName(mesh, "");
  std::vector<cLabelCell> cells;
  for (uint32_t shade : kStateShades) cells.push_back({mesh, shade, kInk});
  AddTexture(mTree, name, LabelGrid(cells, 2, 2, Pixels(width), Pixels(height)));
  cGSceneQuadLayout layout = Centred(name, width, height);
  layout.u1 = layout.v1 = 0.5f;
  AddGSceneFacingQuad(mWriter, mesh, layout);
}

void cDemoGScene::Checkbox(const std::string& mesh, float width, float height) {
  const std::string name = TextureName(mesh, "");
  // Row by row as the check box kind addresses the cells: (column, row) of each state.
  const std::string off = "off", on = "on";
  const std::vector<cLabelCell> cells = {{off, kStateShades[0], kInk}, {off, kStateShades[1], kInk},
                                         {off, kStateShades[2], kInk}, {on, kStateShades[0], kInk},
                                         {on, kStateShades[1], kInk},  {on, kStateShades[2], kInk},
                                         {off, kStateShades[3], kInk}, {on, kStateShades[3], kInk}};
  AddTexture(mTree, name, LabelGrid(cells, 4, 2, Pixels(width), Pixels(height)));
  cGSceneQuadLayout layout = Centred(name, width, height);
  layout.u1 = 0.25f;
  layout.v1 = 0.5f;
  AddGSceneFacingQuad(mWriter, mesh, layout);
}

void cDemoGScene::AddFlipBookTexture(cDemoTree& tree, const std::string& mesh, const std::string& texture, float width,
                                     float height, uint32_t frames, uint32_t textureWidth) {
  frames = std::max(frames, 1u);
  const uint32_t cellWidth = std::max(textureWidth / frames, 1u);
  const uint32_t cellHeight = std::max(uint32_t(std::lround(float(cellWidth) * height / width)), 1u);
  std::vector<cLabelCell> cells;
  for (uint32_t frame = 1; frame <= frames; ++frame) {
    cells.push_back({mesh + " " + std::to_string(frame), BackgroundOf(mesh + std::to_string(frame)), kInk});
  }
  AddTexture(tree, texture, LabelGrid(cells, frames, 1, cellWidth, cellHeight));
}

void cDemoGScene::FlipBook(const std::string& mesh, const std::string& texture, float width, float height,
                           uint32_t frames, uint32_t textureWidth, const std::vector<cGSceneMotionLayout>& motions) {
  frames = std::max(frames, 1u);
  AddFlipBookTexture(mTree, mesh, texture, width, height, frames, textureWidth);
  cGSceneQuadLayout layout = Centred(texture, width, height);
  layout.u1 = 1.0f / float(frames);
  const uint32_t index = AddGSceneFacingQuad(mWriter, mesh, layout);
  AddGSceneFrameMotions(mWriter, index, {1.0f / float(frames), 1.0f, frames, frames}, motions);
}

void cDemoGScene::CentredCell(cDemoTree& tree, const std::string& mesh, const cFixturePicture& picture,
                              const std::string& texture) {
  AddTexture(tree, texture, picture);
  cGSceneQuadLayout layout;
  layout.texture = texture;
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

void cDemoGScene::Save() { mTree.Add("data/meshes/" + mName + ".gscene", mWriter.Write()); }
