#include "DemoTrianglesSkull.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "DemoMiniGameScene.h"
#include "cDemoGScene.h"

namespace {

constexpr uint32_t kInk = 0xFFFFFFFFu;
constexpr double kPi = 3.14159265358979323846;

// A quad of the size centred on its origin, showing a picture of its own.
void ColouredLabel(cDemoTree& tree, cDemoGScene& meshes, const std::string& file, const std::string& mesh,
                   const std::string& text, float width, float height, uint32_t background) {
  const std::string texture = file + "_" + mesh;
  cDemoGScene::AddTexture(tree, texture,
                          LabelPicture(text, uint32_t(width), uint32_t(height), background, kInk));
  cGSceneQuadLayout layout;
  layout.texture = texture;
  layout.left = -width / 2;
  layout.bottom = -height / 2;
  layout.width = width;
  layout.height = height;
  meshes.AtlasCell(mesh, layout);
}

std::string Local(double x, double y, double z) {
  char text[96];
  std::snprintf(text, sizeof text, "1 0 0 0 1 0 0 0 1 %.2f %.2f %g", x, y, z);
  return text;
}

// ---- triangles: 16 tiles in four rows under an apex, side 90, centred on the screen ------------
constexpr double kSide = 90;
constexpr double kHeight = 77.94228634059948;  // kSide * sqrt(3) / 2
constexpr double kCentreX = 512, kCentreY = 384;
constexpr int kRows = 4;
constexpr int kTileCount = kRows * kRows;
// Tiles are drawn a little smaller than their place, so the gaps show the edges.
constexpr double kTileScale = 0.94;
// A tile's lights stand this far from its centre towards the middle of their edge; a border
// light stands this far beyond the edge's middle.
constexpr double kLightReach = 0.55, kBorderReach = 1.45;
constexpr float kLightSide = 14;
constexpr double kTurnSeconds = 0.3;

const char* const kColourWords[] = {"red", "white", "green", "yellow"};
constexpr uint32_t kColourShades[] = {0xFFE02020u, 0xFFF0F0F0u, 0xFF20C040u, 0xFFF0D020u};
enum { kRed, kWhite, kGreen, kYellow };

// The colour of each tile's light on its edges 0, 1, 2 at home (an upright tile's edges run left,
// right, bottom; an upside-down one's top, right, left). The puzzle is solved with the tiles
// turned 2, 2, 0, 2, 1, 0, 1, 1, 1, 0, 0, 0, 2, 2, 2, 2 thirds: the start the generator deals
// after the seed 1.
constexpr int kTileLights[kTileCount][3] = {
    {kRed, kGreen, kWhite},    {kWhite, kRed, kGreen},   {kRed, kWhite, kGreen},   {kGreen, kWhite, kYellow},
    {kRed, kGreen, kYellow},   {kWhite, kGreen, kRed},   {kYellow, kWhite, kGreen}, {kWhite, kYellow, kGreen},
    {kRed, kYellow, kWhite},   {kWhite, kRed, kYellow},  {kGreen, kYellow, kRed},  {kYellow, kRed, kGreen},
    {kRed, kWhite, kGreen},    {kWhite, kGreen, kRed},   {kRed, kYellow, kWhite},  {kRed, kWhite, kGreen}};

struct cBorderLight {
  const char* name;  // its colour word is its colour
  int tile, edge;
};
constexpr cBorderLight kBorderLights[] = {
    {"light_green_0", 0, 0},   {"light_white_1", 0, 1},   {"light_red_0", 1, 0},     {"light_yellow_4", 3, 1},
    {"light_yellow_0", 4, 0},  {"light_red_4", 8, 1},     {"light_white_0", 9, 0},   {"light_green_15", 15, 1},
    {"light_yellow_13", 9, 2}, {"light_green_16", 11, 2}, {"light_white_13", 13, 2}, {"light_red_13", 15, 2}};

struct cTilePlace {
  double x, y;  // the centre
  bool upright;
};

// Tile r * r + p is the p-th of row r, upright at even p.
cTilePlace PlaceOf(int tile) {
  const int row = int(std::sqrt(double(tile)));
  const int position = tile - row * row;
  const double top = kCentreY + kRows * kHeight / 2 - row * kHeight;
  const double left = kCentreX - (row + 1) * kSide / 2;
  if (position % 2 == 0) return {left + (position / 2) * kSide + kSide / 2, top - kHeight + kHeight / 3, true};
  return {left + (position / 2 + 1) * kSide, top - kHeight / 3, false};
}

// The middle of the edge, seen from the tile's centre.
D3DXVECTOR2 EdgeMiddle(bool upright, int edge) {
  const double side = kSide / 4, low = kHeight / 6, far = kHeight / 3;
  if (upright) {
    const D3DXVECTOR2 middles[] = {{float(-side), float(low)}, {float(side), float(low)}, {0, float(-far)}};
    return middles[edge];
  }
  const D3DXVECTOR2 middles[] = {{0, float(far)}, {float(side), float(-low)}, {float(-side), float(-low)}};
  return middles[edge];
}

void AddTileMesh(cDemoTree& tree, cDemoGScene& meshes, int tile) {
  const bool upright = PlaceOf(tile).upright;
  const float half = float(kSide * kTileScale / 2), third = float(kHeight * kTileScale / 3);
  const std::string name = "tile_" + std::to_string(tile);
  cDemoGScene::AddTexture(tree, "triangles_" + name,
                          LabelPicture(std::to_string(tile), 96, 84, cDemoGScene::BackgroundOf(name), kInk));
  if (upright) {
    meshes.Triangle(name, "triangles_" + name, {{{-half, -third}, {half, -third}, {0, 2 * third}}},
                    {{{0, 1}, {1, 1}, {0.5f, 0}}});
  } else {
    meshes.Triangle(name, "triangles_" + name, {{{-half, third}, {half, third}, {0, -2 * third}}},
                    {{{0, 0}, {1, 0}, {0.5f, 1}}});
  }
}

// Per tile "tile_N": its place at every key, turned a third further clockwise at each of the
// times 0 to 3; motion "rotationS" spans S to S + 1.
void AddTileTrack(cDemoGScene& meshes, int tile) {
  const cTilePlace place = PlaceOf(tile);
  cGSceneTrackKeys keys;
  for (int step = 0; step <= 3; ++step) {
    const double half = -step * 120 * kPi / 360;
    keys.times.push_back(float(step));
    keys.translations.push_back({float(place.x), float(place.y), 0});
    keys.rotations.push_back({0, 0, float(std::sin(half)), float(std::cos(half))});
  }
  meshes.Track("tile_" + std::to_string(tile), keys);
}

void AddTrianglesMeshes(cDemoTree& tree) {
  cDemoGScene meshes(tree, "triangles");
  meshes.Label("board", 600, 420);
  for (int colour = kRed; colour <= kYellow; ++colour) {
    ColouredLabel(tree, meshes, "triangles", std::string("light_") + kColourWords[colour], "", kLightSide, kLightSide,
                  kColourShades[colour]);
  }
  for (int tile = 0; tile < kTileCount; ++tile) {
    AddTileMesh(tree, meshes, tile);
    AddTileTrack(meshes, tile);
  }
  meshes.Save();
}

std::string LightElement(const std::string& name, int colour, double x, double y) {
  return "<geometry name=\"" + name + "\" model=\"triangles.light_" + kColourWords[colour] + "\" local=\"" +
         Local(x, y, -1) + "\"/>\n";
}

// The lights go in as children bottom first, so the minigame has to put them in edge order.
std::string TileElement(int tile) {
  const cTilePlace place = PlaceOf(tile);
  const std::string name = "tile_" + std::to_string(tile);
  std::string xml = "    <geometry name=\"triangle_" + std::to_string(tile) + "\" model=\"triangles." + name +
                    "\" motion=\"triangles." + name + "\" local=\"" + Local(place.x, place.y, 0) + "\">\n";
  for (int from = 0; from < 3; ++from) {
    char motion[128];
    std::snprintf(motion, sizeof motion, "      <add_motion name=\"rotation%d\" first=\"%d\" last=\"%d\" length=\"%g\"/>\n",
                  from, from, from + 1, kTurnSeconds);
    xml += motion;
  }
  for (int edge : {2, 0, 1}) {
    const D3DXVECTOR2 middle = EdgeMiddle(place.upright, edge);
    const int colour = kTileLights[tile][edge];
    xml += "      " + LightElement(std::string("light_") + kColourWords[colour] + "_t" + std::to_string(tile) + "_" +
                                       std::to_string(edge),
                                   colour, middle.x * kLightReach, middle.y * kLightReach);
  }
  return xml + "    </geometry>\n";
}

// As the minigame reads it: red before green before white.
int ColourOfName(const std::string& name) {
  for (int colour : {kRed, kGreen, kWhite}) {
    if (name.find(kColourWords[colour]) != std::string::npos) return colour;
  }
  return kYellow;
}

std::string TrianglesScene() {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!-- Written by the demo generator: the triangles' tiles, their lights and the border lights. -->\n"
      "<resources>\n"
      "  <resource name=\"triangles\" type=\"scene_resource\">\n";
  xml += kMiniGameSceneHead;
  xml += "    <geometry name=\"board\" model=\"triangles.board\" local=\"" + Local(kCentreX, kCentreY, 10) + "\"/>\n";
  for (int tile = 0; tile < kTileCount; ++tile) xml += TileElement(tile);
  for (const cBorderLight& light : kBorderLights) {
    const cTilePlace place = PlaceOf(light.tile);
    const D3DXVECTOR2 middle = EdgeMiddle(place.upright, light.edge);
    xml += "    " + LightElement(light.name, ColourOfName(light.name), place.x + middle.x * kBorderReach,
                                 place.y + middle.y * kBorderReach);
  }
  return xml + "  </resource>\n</resources>\n";
}

// ---- skull: lasers, targets, the stop "skill", four reflectors and six mounting points ----------
// Places are in demo/data/scenes/minigames_skull.resource.
void AddSkullMeshes(cDemoTree& tree) {
  cDemoGScene meshes(tree, "skull");
  meshes.Label("background", 600, 420);
  const struct {
    const char* word;
    uint32_t shade;
  } colours[] = {{"blue", 0xFF2040E0u}, {"red", 0xFFE02020u}, {"green", 0xFF20C040u}, {"yello", 0xFFE0C020u}};
  for (const auto& colour : colours) {
    ColouredLabel(tree, meshes, "skull", std::string("laser_") + colour.word, ">", 30, 30, colour.shade);
    ColouredLabel(tree, meshes, "skull", std::string("target_") + colour.word, "O", 40, 40, colour.shade);
  }
  meshes.Caption("skill", 40, 40, "X");
  // Reflectors 1 and 3 turn beams like "/", 2 and 4 like "\".
  for (int tube = 1; tube <= 4; ++tube) {
    meshes.Caption("tube_" + std::to_string(tube), 36, 36, std::string(tube % 2 != 0 ? "/" : "\\") + std::to_string(tube));
  }
  meshes.Caption("point", 40, 40, "+");
  meshes.Save();
}

}  // namespace

void AddTrianglesAndSkull(cDemoTree& tree) {
  AddTrianglesMeshes(tree);
  tree.Add("data/scenes/triangles.resource", TrianglesScene());
  AddSkullMeshes(tree);
}
