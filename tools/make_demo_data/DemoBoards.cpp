#include "DemoBoards.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "DemoMiniGameScene.h"
#include "cDemoCanvas.h"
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

// Attributes, when given, start with a blank.
std::string Geometry(const std::string& name, const std::string& model, const std::string& local,
                     const std::string& attributes = "") {
  return "    <geometry name=\"" + name + "\" model=\"boards." + model + "\"" + attributes + " local=\"" +
         local + "\"/>\n";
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
// Lamp index 6 x row + column, row 0 at the top; the current comes in at lamp 0 and must reach lamp
// 29. The back shows the player the rules: a dark socket per lamp (a lit lamp covers it), the
// board's fixed links as solid traces, each place as a dashed line between its two lamps in the
// colour of the wires that fit it, and the start and the goal ringed and lettered.
constexpr int kLampColumns = 6, kLampRows = 6;
constexpr int kStartLamp = 0, kGoalLamp = 29;
constexpr float kLampLeft = 264, kLampTop = 560, kLampPitch = 64;
constexpr float kSocketRadius = 13, kRingInner = 16, kRingOuter = 19, kTraceWidth = 6;
constexpr float kBoardX = 512, kBoardY = 384;
// The back reaches under the frame's rim all round: the scene is clipped to it, so nothing of the
// location shows between it and the rim.
constexpr float kBackWidth = 680, kBackHeight = 500;
constexpr float kWireHomeX = 730, kWireHomeTop = 540, kWireHomeStep = 56;
// A straight wire spans the gap between two sockets and a little of each; the round one lies
// over a diagonal's crossing, either way.
constexpr float kWireLength = 50, kWireThickness = 14, kRoundWire = 40;
// The places' hit boxes, as their slots are drawn.
constexpr float kSlotLength = 54, kSlotThickness = 20, kRoundSlot = 44;

constexpr uint32_t kBoardGround = 0xFF26303Cu, kTrace = 0xFFD8A050u, kSocketRim = 0xFF8C959Eu,
                   kSocketHole = 0xFF101418u, kLampLit = 0xFFFFE040u, kLampCore = 0xFFFFFFD0u,
                   kGoalColour = 0xFFF05050u, kTrayRim = 0xFF56606Cu, kWireEdge = 0xFF101010u,
                   kIndicatorOn = 0xFF30A040u;

// The board's fixed links, as the game wires them.
constexpr std::pair<int, int> kFixedLinks[] = {
    {0, 1},   {2, 3},   {4, 5},   {3, 8},   {6, 7},   {10, 11}, {7, 12},  {9, 14},  {10, 15}, {13, 18},
    {16, 22}, {17, 23}, {19, 26}, {15, 20}, {22, 28}, {24, 30}, {25, 31}, {27, 33}, {31, 32}, {34, 35}};

// A place's kind is the first letter of its name: "h" along a row, "d" on a diagonal, "v" down a
// column. One solution: both "h" wires on h_place_1 and h_place_2, the "d" wires on d_place_1 to
// d_place_3, the "v" wire on v_place_1. h_place_6 doubles the fixed link 0-1.
struct cConnectorPlace {
  const char* name;
  int from, to;
};
constexpr cConnectorPlace kConnectorPlaces[] = {
    {"h_place_1", 1, 2},   {"h_place_2", 8, 9},   {"h_place_3", 19, 20}, {"h_place_4", 26, 27}, {"h_place_5", 32, 33},
    {"h_place_6", 0, 1},   {"d_place_1", 14, 21}, {"d_place_2", 21, 28}, {"d_place_3", 17, 22}, {"d_place_4", 4, 9},
    {"d_place_5", 12, 19}, {"d_place_6", 20, 27}, {"v_place_1", 23, 29}, {"v_place_2", 5, 11},  {"v_place_3", 18, 24}};
// The wires in the game's index order, waiting top to bottom on the right, with their kinds.
constexpr std::pair<const char*, char> kConnectorWires[] = {{"wire_00", 'h'}, {"wire_02", 'h'}, {"wire_01", 'd'},
                                                            {"wire_03", 'd'}, {"wire_04", 'd'}, {"wire_05", 'v'}};

uint32_t KindColour(char kind) {
  if (kind == 'h') return 0xFF40B8F0u;
  return kind == 'd' ? 0xFFE060C8u : 0xFF60D868u;
}

// A third of the colour over the board's ground.
uint32_t Dimmed(uint32_t colour) {
  uint32_t mixed = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t channel = ((colour >> shift & 0xFF) + 2 * (kBoardGround >> shift & 0xFF)) / 3;
    mixed |= channel << shift;
  }
  return mixed;
}

// A point or a size on the board, in world units.
struct cPoint {
  float x, y;
};
cPoint operator+(cPoint a, cPoint b) { return {a.x + b.x, a.y + b.y}; }
cPoint operator-(cPoint a, cPoint b) { return {a.x - b.x, a.y - b.y}; }
cPoint operator*(cPoint a, float scale) { return {a.x * scale, a.y * scale}; }
float Length(cPoint a) { return std::hypot(a.x, a.y); }

cPoint LampAt(int lamp) {
  return {kLampLeft + kLampPitch * float(lamp % kLampColumns), kLampTop - kLampPitch * float(lamp / kLampColumns)};
}

cPoint Midway(int from, int to) { return (LampAt(from) + LampAt(to)) * 0.5f; }

// A box of the colour with an edge of another, the edge inside its size.
void EdgedBox(cDemoCanvas& canvas, cPoint centre, cPoint size, uint32_t edge, uint32_t fill) {
  constexpr float kEdge = 2;
  canvas.Box(centre.x, centre.y, size.x, size.y, edge);
  canvas.Box(centre.x, centre.y, size.x - 2 * kEdge, size.y - 2 * kEdge, fill);
}

// A disc of the colour with an edge of another, the edge inside its radius.
void EdgedDisc(cDemoCanvas& canvas, cPoint centre, float radius, uint32_t edge, uint32_t fill) {
  constexpr float kEdge = 2;
  canvas.Disc(centre.x, centre.y, radius, edge);
  canvas.Disc(centre.x, centre.y, radius - kEdge, fill);
}

// From the rim of one lamp's socket to the other's.
std::pair<cPoint, cPoint> BetweenSockets(int from, int to) {
  const cPoint a = LampAt(from), b = LampAt(to);
  const cPoint direction = (b - a) * (1 / Length(b - a));
  return {a + direction * kSocketRadius, b - direction * kSocketRadius};
}

void PaintSlot(cDemoCanvas& canvas, const cConnectorPlace& place) {
  const char kind = place.name[0];
  const cPoint centre = Midway(place.from, place.to);
  const uint32_t colour = KindColour(kind);
  if (kind == 'd') {
    EdgedDisc(canvas, centre, kRoundSlot / 2, colour, Dimmed(colour));
  } else {
    const cPoint size = kind == 'h' ? cPoint{kSlotLength, kSlotThickness} : cPoint{kSlotThickness, kSlotLength};
    EdgedBox(canvas, centre, size, colour, Dimmed(colour));
  }
  const auto [a, b] = BetweenSockets(place.from, place.to);
  canvas.Line(a.x, a.y, b.x, b.y, 3, colour, true);
}

cFixturePicture ConnectorsBackPicture() {
  cDemoCanvas canvas{uint32_t(kBackWidth), uint32_t(kBackHeight), kBoardX, kBoardY, kBoardGround};
  const float trayBottom = kWireHomeTop - kWireHomeStep * float(std::size(kConnectorWires) - 1) - kRoundWire;
  const cPoint trayLow{kWireHomeX - kRoundWire, trayBottom};
  const cPoint trayHigh{kWireHomeX + kRoundWire, kWireHomeTop + kRoundWire};
  EdgedBox(canvas, (trayLow + trayHigh) * 0.5f, trayHigh - trayLow, kTrayRim, kBoardGround);
  for (const cConnectorPlace& place : kConnectorPlaces) PaintSlot(canvas, place);
  const cPoint start = LampAt(kStartLamp), goal = LampAt(kGoalLamp);
  canvas.Band(start.x, start.y, kRingInner, kRingOuter, kLampLit);
  canvas.Band(goal.x, goal.y, kRingInner, kRingOuter, kGoalColour);
  for (const auto& [from, to] : kFixedLinks) {
    const cPoint a = LampAt(from), b = LampAt(to);
    canvas.Line(a.x, a.y, b.x, b.y, kTraceWidth, kTrace);
  }
  for (int lamp = 0; lamp < kLampColumns * kLampRows; ++lamp) {
    EdgedDisc(canvas, LampAt(lamp), kSocketRadius, kSocketRim, kSocketHole);
  }
  constexpr float kLetterGap = kRingOuter + 4;
  canvas.Letters(start.x - kLetterGap, start.y, "START", 2, kLampLit, 1);
  canvas.Letters(goal.x + kLetterGap, goal.y, "GOAL", 2, kGoalColour, 0);
  return canvas.Picture();
}

cFixturePicture LitLampPicture() {
  constexpr float kSide = 2 * kSocketRadius + 2;
  cDemoCanvas canvas{uint32_t(kSide), uint32_t(kSide), 0, 0};
  canvas.Disc(0, 0, kSocketRadius, kLampLit);
  canvas.Disc(0, 0, 5, kLampCore);
  return canvas.Picture();
}

cFixturePicture WirePicture(char kind) {
  const uint32_t colour = KindColour(kind);
  if (kind == 'd') {
    cDemoCanvas canvas{uint32_t(kRoundWire), uint32_t(kRoundWire), 0, 0};
    EdgedDisc(canvas, {0, 0}, kRoundWire / 2, kWireEdge, colour);
    return canvas.Picture();
  }
  const cPoint size = kind == 'h' ? cPoint{kWireLength, kWireThickness} : cPoint{kWireThickness, kWireLength};
  cDemoCanvas canvas{uint32_t(size.x), uint32_t(size.y), 0, 0};
  EdgedBox(canvas, {0, 0}, size, kWireEdge, colour);
  return canvas.Picture();
}

void AddConnectorsMeshes(cDemoTree& tree, cDemoGScene& meshes) {
  meshes.CentredCell(tree, "connectors_back", ConnectorsBackPicture(), "boards_connectors_back");
  meshes.CentredCell(tree, "lamp", LitLampPicture(), "boards_lamp");
  // The places are hit targets only, never drawn: the back shows their slots.
  meshes.Label("place_h", kSlotLength, kSlotThickness);
  meshes.Label("place_d", kRoundSlot, kRoundSlot);
  meshes.Label("place_v", kSlotThickness, kSlotLength);
  for (const char kind : {'h', 'd', 'v'}) {
    const std::string mesh = std::string("wire_") + kind;
    meshes.CentredCell(tree, mesh, WirePicture(kind), "boards_" + mesh);
  }
  // Shown once the current reaches the goal.
  meshes.CentredCell(tree, "indicator", LabelPicture("ON", 120, 40, kIndicatorOn, 0xFFFFFFFFu), "boards_indicator");
}

std::string ConnectorsScene() {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!-- Written by the demo generator: the connectors board's lamps, places and wires. -->\n"
      "<resources>\n"
      "  <resource name=\"connectors\" type=\"scene_resource\">\n";
  xml += kMiniGameSceneHead;
  xml += Geometry("back", "connectors_back", Local(0, kBoardX, kBoardY, 10));
  for (int lamp = 0; lamp < kLampColumns * kLampRows; ++lamp) {
    const cPoint at = LampAt(lamp);
    xml += Geometry("lamp_" + std::to_string(lamp + 1), "lamp", Local(0, at.x, at.y, -2));
  }
  for (const cConnectorPlace& place : kConnectorPlaces) {
    const cPoint at = Midway(place.from, place.to);
    const std::string link = std::to_string(place.from) + "-" + std::to_string(place.to);
    xml += Geometry(place.name, std::string("place_") + place.name[0], Local(0, at.x, at.y, -3),
                    " link=\"" + link + "\"");
  }
  float homeY = kWireHomeTop;
  for (const auto& [name, kind] : kConnectorWires) {
    xml += Geometry(name, std::string("wire_") + kind, Local(0, kWireHomeX, homeY, -4));
    homeY -= kWireHomeStep;
  }
  xml += Geometry("indicator", "indicator", Local(0, kWireHomeX, homeY - kWireHomeStep / 2, -2));
  return xml + "  </resource>\n</resources>\n";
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
  AddConnectorsMeshes(tree, meshes);
  AddPeriscopeMeshes(tree, meshes);
  AddPeriscopeTracks(meshes);
  meshes.Save();
  const std::string faces = FacesScene();
  tree.Add("data/scenes/faces.resource", faces);
  tree.Add("data/scenes/connectors.resource", ConnectorsScene());
}
