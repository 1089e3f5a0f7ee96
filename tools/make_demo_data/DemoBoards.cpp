#include "DemoBoards.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "DemoMiniGameScene.h"
#include "cDemoGScene.h"

namespace {

// ---- faces: an 8 x 8 board, row 7 at the bottom, where the heads start ----------------------------
constexpr int kFacesSize = 8;
constexpr float kFacesLeft = 337, kFacesBottom = 209, kFacesPitch = 50;
constexpr float kRayWidth = 6;
constexpr uint32_t kAttacked = 0xFF902020u, kSafe = 0xFF208040u;

float FacesX(int column) { return kFacesLeft + kFacesPitch * float(column); }
float FacesY(int row) { return kFacesBottom + kFacesPitch * float(kFacesSize - 1 - row); }

// Each head's texture holds its two looks side by side: attacked at offset 0, safe at 0.5.
void AddHeads(cDemoTree& tree, cDemoGScene& meshes) {
  constexpr uint32_t kSide = 44;
  for (int head = 0; head < kFacesSize; ++head) {
    const std::string number = std::to_string(head);
    const std::string name = std::string("head_").append(number);
    const std::string label = std::string("H").append(number);
    cDemoGScene::AddTexture(tree, "boards_" + name, LabelGrid({{label, kAttacked}, {label, kSafe}}, 2, 1, kSide, kSide));
    cGSceneQuadLayout layout;
    layout.texture = "boards_" + name;
    layout.left = layout.bottom = -float(kSide) / 2;
    layout.width = layout.height = float(kSide);
    layout.u1 = 0.5f;
    meshes.AtlasCell(name, layout);
  }
}

std::string Local(float angleDegrees, float x, float y, float z) {
  const double radians = angleDegrees * 3.14159265358979323846 / 180;
  const double c = std::round(std::cos(radians) * 1e6) / 1e6, s = std::round(std::sin(radians) * 1e6) / 1e6;
  char text[160];
  std::snprintf(text, sizeof text, "%g %g 0 %g %g 0 0 0 1 %g %g %g", c, s, -s, c, double(x), double(y), double(z));
  return text;
}

std::string Geometry(const std::string& name, const std::string& model, const std::string& local) {
  return "    <geometry name=\"" + name + "\" model=\"boards." + model + "\" local=\"" + local + "\"/>\n";
}

std::string TwoDigits(int row, int column) { return std::to_string(row).append(std::to_string(column)); }

// Rays from each point to its neighbours to the right, above (the next row) and on both diagonals.
std::string FacesRays() {
  struct cNeighbour {
    int row, column;
    const char* model;
    float angle;
  };
  const cNeighbour neighbours[] = {{0, 1, "ray", 0}, {1, 0, "ray", 90}, {1, 1, "ray_diagonal", -45},
                                   {1, -1, "ray_diagonal", 45}};
  std::string xml;
  for (int row = 0; row < kFacesSize; ++row) {
    for (int column = 0; column < kFacesSize; ++column) {
      for (const cNeighbour& step : neighbours) {
        const int toRow = row + step.row, toColumn = column + step.column;
        if (toRow >= kFacesSize || toColumn < 0 || toColumn >= kFacesSize) continue;
        const float x = (FacesX(column) + FacesX(toColumn)) / 2, y = (FacesY(row) + FacesY(toRow)) / 2;
        xml += Geometry("ray_" + TwoDigits(row, column) + "_" + TwoDigits(toRow, toColumn), step.model,
                        Local(step.angle, x, y, -1));
      }
    }
  }
  return xml;
}

std::string FacesScene() {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!-- Written by the demo generator: the faces board's points, rays and heads. -->\n"
      "<resources>\n"
      "  <resource name=\"faces\" type=\"scene_resource\">\n";
  xml += kMiniGameSceneHead;
  xml += Geometry("board", "faces_board", Local(0, FacesX(0) + 3.5f * kFacesPitch, FacesY(7) + 3.5f * kFacesPitch, 10));
  for (int row = 0; row < kFacesSize; ++row) {
    for (int column = 0; column < kFacesSize; ++column) {
      xml += Geometry("point_" + std::to_string(row) + "_" + std::to_string(column), "point",
                      Local(0, FacesX(column), FacesY(row), -2));
    }
  }
  xml += FacesRays();
  for (int head = 0; head < kFacesSize; ++head) {
    xml += Geometry("head_" + std::to_string(head), "head_" + std::to_string(head),
                    Local(0, FacesX(head), FacesY(kFacesSize - 1), -5));
  }
  return xml + "  </resource>\n</resources>\n";
}

void AddFacesMeshes(cDemoTree& tree, cDemoGScene& meshes) {
  meshes.Label("faces_board", kFacesPitch * kFacesSize, kFacesPitch * kFacesSize);
  meshes.Caption("point", 30, 30, "o");
  meshes.Label("ray", kFacesPitch, kRayWidth, "", " ");
  meshes.Label("ray_diagonal", kFacesPitch * std::sqrt(2.0f), kRayWidth, "", " ");
  AddHeads(tree, meshes);
}

// ---- connectors: a 6 x 6 board of lamps, wires of three kinds, their places ---------------------
void AddConnectorsMeshes(cDemoGScene& meshes) {
  meshes.Label("connectors_back", 640, 480);
  meshes.Caption("lamp", 28, 28, "*");
  meshes.Label("place_h", 40, 20);
  meshes.Label("place_d", 30, 30);
  meshes.Label("place_v", 20, 40);
  meshes.Label("wire_h", 56, 14);
  meshes.Label("wire_d", 36, 36);
  meshes.Label("wire_v", 14, 56);
  meshes.Label("indicator", 120, 40);
}

// ---- periscope: a scope with a hole, a map of 6 x 8 cells under it, five buttons, a lamp ----------
constexpr int kMapColumns = 6, kMapRows = 8;
constexpr uint32_t kMapCell = 100;
constexpr uint32_t kScopeWidth = 560, kScopeHeight = 440, kHoleSide = 300, kHoleCentreX = 180;

// Opaque but for a square hole left of the middle; the buttons sit on the right.
cFixturePicture ScopePicture() {
  cFixturePicture picture{kScopeWidth, kScopeHeight, std::vector<uint32_t>(size_t(kScopeWidth) * kScopeHeight)};
  for (uint32_t y = 0; y < kScopeHeight; ++y) {
    for (uint32_t x = 0; x < kScopeWidth; ++x) {
      const bool hole = x + kHoleSide / 2 >= kHoleCentreX && x < kHoleCentreX + kHoleSide / 2 &&
                        y + kHoleSide / 2 >= kScopeHeight / 2 && y < kScopeHeight / 2 + kHoleSide / 2;
      picture.pixels[size_t(y) * kScopeWidth + x] = hole ? 0x00000000u : 0xFF305060u;
    }
  }
  return picture;
}

// Cell (row, column) is labelled "row column"; row 0 at the bottom.
cFixturePicture MapPicture() {
  std::vector<cLabelCell> cells;
  for (int row = kMapRows - 1; row >= 0; --row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const std::string text = std::to_string(row) + " " + std::to_string(column);
      cells.push_back({text, cDemoGScene::BackgroundOf(text)});
    }
  }
  return LabelGrid(cells, kMapColumns, kMapRows, kMapCell, kMapCell);
}

void AddPeriscopeMeshes(cDemoTree& tree, cDemoGScene& meshes) {
  cDemoGScene::AddTexture(tree, "boards_scope", ScopePicture());
  cGSceneQuadLayout scope;
  scope.texture = "boards_scope";
  scope.left = -float(kScopeWidth) / 2;
  scope.bottom = -float(kScopeHeight) / 2;
  scope.width = float(kScopeWidth);
  scope.height = float(kScopeHeight);
  meshes.AtlasCell("scope", scope);
  cDemoGScene::AddTexture(tree, "boards_map", MapPicture());
  cGSceneQuadLayout map = scope;
  map.texture = "boards_map";
  map.width = float(kMapColumns * kMapCell);
  map.height = float(kMapRows * kMapCell);
  map.left = -map.width / 2;
  map.bottom = -map.height / 2;
  meshes.AtlasCell("map", map);
  meshes.Label("hatch", 90, 90);
  meshes.Label("signal", 40, 40, "", " ");
  // Each arrow shows where it steers the view; the centre one brings the view home.
  const std::pair<const char*, const char*> arrows[] = {
      {"arrow_left", "<"}, {"arrow_right", ">"}, {"arrow_up", "/\\"}, {"arrow_down", "\\/"}, {"arrow_center", "home"}};
  for (const auto& [button, caption] : arrows) meshes.Button(button, 56, 56, caption);
}

// A step's glide, from the cell left behind to the view's origin: span 0..1 "left", 2..3 "right",
// 4..5 "up", 6..7 "down".
void AddPeriscopeTracks(cDemoGScene& meshes) {
  const float cell = float(kMapCell);
  cGSceneTrackKeys slide;
  slide.times = {0, 1, 2, 3, 4, 5, 6, 7};
  slide.translations = {{-cell, 0, 0}, {0, 0, 0}, {cell, 0, 0}, {0, 0, 0},
                        {0, cell, 0},  {0, 0, 0}, {0, -cell, 0}, {0, 0, 0}};
  meshes.Track("slide", slide);
  // Span 0..1 lights the lamp green, 2..3 red.
  cGSceneTrackKeys signal;
  signal.times = {0, 1, 2, 3};
  signal.colours = {{0.2f, 1, 0.2f, 1}, {0.2f, 1, 0.2f, 1}, {1, 0.2f, 0.2f, 1}, {1, 0.2f, 0.2f, 1}};
  meshes.Track("signal", signal);
}

}  // namespace

void AddBoardMiniGames(cDemoTree& tree) {
  cDemoGScene meshes(tree, "boards");
  AddFacesMeshes(tree, meshes);
  AddConnectorsMeshes(meshes);
  AddPeriscopeMeshes(tree, meshes);
  AddPeriscopeTracks(meshes);
  meshes.Save();
  const std::string faces = FacesScene();
  tree.Add("data/scenes/faces.resource", faces);
}
