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
    // globe: the globe's body and top, eight animals, the ruler and its nail, four tables.
    {"globe_background", 640, 480},
    {"south_bottom", 340, 340},
    {"sever_top", 300, 300},
    {"withe_house", 50, 50},
    {"eagle", 50, 50},
    {"octopus", 50, 50},
    {"alifant", 50, 50},
    {"bear", 50, 50},
    {"tiger", 50, 50},
    {"camel", 50, 50},
    {"shark", 50, 50},
    {"ruller", 200, 16},
    {"nail", 16, 24},
    {"table_sprut", 150, 50},
    {"table_alifant", 150, 50},
    {"table_tiger", 150, 50},
    {"table_shark", 150, 50},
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
  meshes.Track("ruler_slide", Places({{-110, 140, -2}, {-110, -140, -2}}));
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
  AddTracks(meshes);
  meshes.Save();
}
