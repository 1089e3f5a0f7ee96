#include "DemoDialGames.h"

#include <cmath>
#include <string>
#include <vector>

#include "cDemoGScene.h"

namespace {

struct cDialMesh {
  const char* name;
  float width, height;
};

// Sizes in world units; the scenes place them.
constexpr cDialMesh kMeshes[] = {
    // safe: the door, the dial's handle and eight symbols round it.
    {"safe_door", 600, 460},
    {"handle", 200, 200},
    {"symbol_1", 56, 40},
    {"symbol_2", 56, 40},
    {"symbol_3", 56, 40},
    {"symbol_4", 56, 40},
    {"symbol_5", 56, 40},
    {"symbol_6", 56, 40},
    {"symbol_7", 56, 40},
    {"symbol_8", 56, 40},
    // lock: the hairpin and the lock.
    {"lock_background", 600, 420},
    {"shpilka", 240, 24},
    {"lock", 140, 140},
    // globe: the background; the globe, its animals, the ruler and the tables are painted below.
    {"globe_background", 680, 520},
    // hammer: the background, the stone, the hammer, the power indicator and the impact.
    {"hammer_background", 640, 480},
    {"kamen", 200, 160},
    {"molotok", 80, 200},
    {"indicator_sign", 30, 200},
    {"strike", 120, 120},
};

constexpr double kPi = 3.14159265358979323846;

D3DXQUATERNION TurnZ(double degrees) {
  const double half = degrees * kPi / 360.0;
  return {0, 0, float(std::sin(half)), float(std::cos(half))};
}

// A whole clockwise turn (seen with y upwards) in twelve steps over track time 0..12, about the
// object's own origin held at a fixed place under its parent.
cGSceneTrackKeys ClockwiseTurn(const D3DXVECTOR3& at) {
  cGSceneTrackKeys keys;
  for (int step = 0; step <= 12; ++step) {
    keys.times.push_back(float(step));
    keys.rotations.push_back(TurnZ(-30.0 * step));
    keys.translations.push_back(at);
  }
  return keys;
}

// Track time k holds the k-th place (and turn in degrees, when given).
cGSceneTrackKeys Places(const std::vector<D3DXVECTOR3>& places, const std::vector<double>& degrees = {}) {
  cGSceneTrackKeys keys;
  for (size_t k = 0; k < places.size(); ++k) {
    keys.times.push_back(float(k));
    keys.translations.push_back(places[k]);
    if (!degrees.empty()) keys.rotations.push_back(TurnZ(degrees[k]));
  }
  return keys;
}

// Track time k is the k-th alpha on white.
cGSceneTrackKeys Alphas(const std::vector<float>& alphas) {
  cGSceneTrackKeys keys;
  for (size_t k = 0; k < alphas.size(); ++k) {
    keys.times.push_back(float(k));
    keys.colours.push_back({1, 1, 1, alphas[k]});
  }
  return keys;
}

// Track time k darkens the stone by k cracks.
cGSceneTrackKeys Cracks(int count) {
  cGSceneTrackKeys keys;
  for (int k = 0; k <= count; ++k) {
    const float shade = 1 - 0.1f * float(k);
    keys.times.push_back(float(k));
    keys.colours.push_back({shade, shade, shade, 1});
  }
  return keys;
}

// globe: the animals ring the globe's top, each a word on a colour of its own; a table names the
// animal to nail in the same word on the same colour.
struct cGlobeAnimal {
  const char* mesh;
  const char* word;
  uint32_t colour;
};
constexpr cGlobeAnimal kGlobeAnimals[] = {
    {"withe_house", "HOUSE", 0xFF208080u}, {"eagle", "EAGLE", 0xFF8A5A20u}, {"octopus", "OCTOPUS", 0xFF8030A0u},
    {"alifant", "ELEPHANT", 0xFF606060u},  {"bear", "BEAR", 0xFF902030u},   {"tiger", "TIGER", 0xFFC05000u},
    {"camel", "CAMEL", 0xFFA08020u},       {"shark", "SHARK", 0xFF2070B0u},
};
struct cGlobeTable {
  const char* mesh;
  size_t animal;  // into the animals above
};
// "table_house" names the first target, which no table of the game names.
constexpr cGlobeTable kGlobeTables[] = {
    {"table_house", 0}, {"table_sprut", 2}, {"table_alifant", 3}, {"table_tiger", 5}, {"table_shark", 7}};
// Large enough for the longest word in letters of two dots.
constexpr uint32_t kAnimalWidth = 100, kAnimalHeight = 24;
constexpr uint32_t kTableWidth = 200, kTableHeight = 52;
constexpr uint32_t kGlobeInk = 0xFFFFFFFFu;

// A disc of the colour with a rim, clear outside: the globe seen from above.
cFixturePicture Disc(uint32_t diameter, uint32_t fill, uint32_t rim, float rimWidth) {
  const float radius = float(diameter) / 2;
  return cDemoGScene::Painted(diameter, diameter, [&](uint32_t x, uint32_t y) {
    const float distance = std::hypot(float(x) + 0.5f - radius, float(y) + 0.5f - radius);
    return distance > radius ? 0x00000000u : distance > radius - rimWidth ? rim : fill;
  });
}

// A wooden rule with a tick every ten units along its top edge.
cFixturePicture Ruler(uint32_t width, uint32_t height) {
  return cDemoGScene::Painted(width, height, [&](uint32_t x, uint32_t y) {
    const bool tick = x % 10 == 5 && y < height / 2;
    const bool edge = y == 0 || y + 1 == height || x == 0 || x + 1 == width;
    return tick || edge ? 0xFF503010u : 0xFFD0A860u;
  });
}

// A nail point down: a wide head at the top, a shank narrowing to the point.
cFixturePicture Nail(uint32_t width, uint32_t height) {
  return cDemoGScene::Painted(width, height, [&](uint32_t x, uint32_t y) {
    const float middle = float(width) / 2, across = std::fabs(float(x) + 0.5f - middle);
    const bool head = y < 4;
    const float shank = 3.0f * (1 - float(y) / float(height)) + 0.5f;
    return head || across < shank ? 0xFFE0E0E8u : 0x00000000u;
  });
}

void AddGlobe(cDemoTree& tree, cDemoGScene& meshes) {
  meshes.CentredCell(tree, "south_bottom", Disc(392, 0xFF1E4A7Au, 0xFF0A1E36u, 6), "dial_games_south_bottom");
  meshes.CentredCell(tree, "sever_top", Disc(344, 0xFF3A78A8u, 0xFFC8D8E8u, 2), "dial_games_sever_top");
  for (const cGlobeAnimal& animal : kGlobeAnimals) {
    meshes.CentredCell(tree, animal.mesh,
                       LabelPicture(animal.word, kAnimalWidth, kAnimalHeight, animal.colour, kGlobeInk),
                       std::string("dial_games_") + animal.mesh);
  }
  for (const cGlobeTable& table : kGlobeTables) {
    const cGlobeAnimal& animal = kGlobeAnimals[table.animal];
    meshes.CentredCell(tree, table.mesh,
                       LabelPicture(std::string("NAIL THE ") + animal.word, kTableWidth, kTableHeight, animal.colour,
                                    kGlobeInk),
                       std::string("dial_games_") + table.mesh);
  }
  meshes.CentredCell(tree, "ruller", Ruler(200, 16), "dial_games_ruller");
  meshes.CentredCell(tree, "nail", Nail(16, 24), "dial_games_nail");
}

void AddTracks(cDemoGScene& meshes) {
  // safe: the handle turns about the dial's centre; a symbol lights from dim.
  meshes.Track("safe_turn", ClockwiseTurn({512, 384, -5}));
  meshes.Track("symbol_light", Alphas({0.35f, 1}));
  // lock: the hairpin turns about its centre; the lock turns a quarter under its parent, which
  // is pushed (0..2) and shaken (2..5).
  meshes.Track("hairpin_turn", ClockwiseTurn({400, 384, -5}));
  meshes.Track("lock_turn", Places({{0, 0, -2}, {0, 0, -2}}, {0, -90}));
  meshes.Track("lock_moves", Places({{660, 384, 0}, {672, 384, 0}, {660, 384, 0}, {648, 384, 0}, {672, 384, 0},
                                     {660, 384, 0}}));
  // globe: the body spins, the top lifts open, the ruler slides down, the nail strikes (0..2) or
  // jerks aside (2..4), a table fades in (0..1) and out (1..2).
  meshes.Track("globe_spin", ClockwiseTurn({0, 0, 0}));
  meshes.Track("globe_open", Places({{0, 0, -2}, {0, 60, -2}}));
  meshes.Track("ruler_slide", Places({{-110, 176, -2}, {-110, -176, -2}}));
  meshes.Track("nail_moves", Places({{110, 0, -2}, {110, -8, -2}, {110, 0, -2}, {116, 0, -2}, {110, 0, -2}}));
  meshes.Track("table_fade", Alphas({0, 1, 0}));
  // hammer: the hammer rises and strikes (0..3), the stone darkens crack by crack, the indicator
  // shrinks to a sliver at time 0 and is full at 1, the background shakes.
  meshes.Track("hammer_swing", Places({{600, 500, -5}, {600, 500, -5}, {600, 500, -5}, {600, 500, -5}}, {0, 30, -40, 0}));
  meshes.Track("stone_cracks", Cracks(7));
  cGSceneTrackKeys indicator = Places({{250, 384, -5}, {250, 384, -5}});
  indicator.scales = {{0, -0.9f, 0}, {0, 0, 0}};
  meshes.Track("indicator_fall", indicator);
  meshes.Track("bg_shake", Places({{512, 384, 10}, {520, 384, 10}, {504, 384, 10}, {512, 384, 10}}));
}

}  // namespace

void AddDialGameMeshes(cDemoTree& tree) {
  cDemoGScene meshes(tree, "dial_games");
  for (const cDialMesh& mesh : kMeshes) meshes.Label(mesh.name, mesh.width, mesh.height);
  AddGlobe(tree, meshes);
  AddTracks(meshes);
  meshes.Save();
}
