#include "DemoKeypads.h"

#include <cmath>
#include <string>
#include <vector>

#include "cDemoGScene.h"

namespace {

// Keys show their digit or word; the texture keeps the mesh's name.
void AddKeys(cDemoGScene& meshes, const std::string& prefix, const std::vector<std::string>& keys, float width,
             float height) {
  for (const std::string& key : keys) meshes.Caption(prefix + key, width, height, key);
}

// Tracks place their object: a track's keys hold its whole pose, position included.
const D3DXVECTOR3 kFlapClosed{512, 500, -5};
const D3DXVECTOR3 kFlapOpen{512, 560, -5};

D3DXVECTOR3 ShaftPlace(int shaft) { return {float(362 + 150 * (shaft - 1)), 384, -5}; }

// Time k turns the shaft k steps of 36 degrees where it stands: "hitN" spans N - 1 to N.
cGSceneTrackKeys ShaftTurnKeys(const D3DXVECTOR3& place) {
  cGSceneTrackKeys keys = RotateZKeys(360 / kShaftPositions);
  keys.translations.assign(keys.times.size(), place);
  return keys;
}

// A shaft's face: the numbers 1 to 10 round its rim. A step turns the shaft a tenth of a turn
// anticlockwise, so number N stands N tenths clockwise from the top, tilted so that it reads
// upright once it has come to the top: the upright number at the top is the one the shaft shows.
cFixturePicture ShaftFace(const std::string& mesh) {
  constexpr uint32_t kSide = 96;
  constexpr float kHalf = kSide / 2.0f, kRim = 32;
  constexpr int kScale = 2;
  constexpr uint32_t kInk = 0xFFFFFFFFu;
  constexpr double kStep = 2 * 3.14159265358979323846 / kShaftPositions;
  std::vector<cFixturePicture> numbers;
  for (int number = 1; number <= kShaftPositions; ++number) {
    const std::string text = std::to_string(number);
    cFixturePicture glyphs{uint32_t(LetteringWidth(text, kScale)), uint32_t(kLetterHeight * kScale), {}};
    glyphs.pixels.assign(size_t(glyphs.width) * glyphs.height, 0);
    DrawLettering(glyphs, 0, 0, text, kScale, kInk);
    numbers.push_back(glyphs);
  }
  const uint32_t background = cDemoGScene::BackgroundOf(mesh);
  return cDemoGScene::Painted(kSide, kSide, [&](uint32_t x, uint32_t y) {
    const float px = float(x) + 0.5f - kHalf, py = kHalf - float(y) - 0.5f;
    for (int number = 1; number <= kShaftPositions; ++number) {
      const double angle = number * kStep;
      const float c = float(std::cos(angle)), s = float(std::sin(angle));
      const float dx = px - kRim * s, dy = py - kRim * c;
      const cFixturePicture& glyphs = numbers[size_t(number - 1)];
      const float column = dx * c - dy * s + float(glyphs.width) / 2;
      const float row = float(glyphs.height) / 2 - (dx * s + dy * c);
      if (column < 0 || row < 0 || column >= float(glyphs.width) || row >= float(glyphs.height)) continue;
      if (glyphs.pixels[size_t(row) * glyphs.width + size_t(column)] == kInk) return kInk;
    }
    return background;
  });
}

const std::vector<std::string>& Digits() {
  static const std::vector<std::string> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  return digits;
}

}  // namespace

void AddKeypadMeshes(cDemoTree& tree) {
  cDemoGScene meshes(tree, "keypads");
  // The bag: its body, six rollers (the numbering skips 5) and the flap that "open" moves.
  meshes.Label("bag_body", 560, 320);
  for (const char* roller : {"1", "2", "3", "4", "6", "7"}) meshes.Label(std::string("roller_") + roller, 64, 96);
  meshes.Label("bag_flap", 320, 60);
  meshes.Track("bag_flap_open", MoveKeys(kFlapClosed, kFlapOpen));
  // The code locks: a frame each and three shafts that show their numbers.
  meshes.Label("lock_square", 680, 500, "", "square");
  meshes.Label("lock_okno", 680, 500, "", "okno");
  for (int shaft = 1; shaft <= kShafts; ++shaft) {
    const std::string mesh = "shaft_" + std::to_string(shaft);
    meshes.CentredCell(tree, mesh, ShaftFace(mesh), "keypads_" + mesh);
    meshes.Track("shaft_turn_" + std::to_string(shaft), ShaftTurnKeys(ShaftPlace(shaft)));
  }
  // The two-button terminal: six numbered buttons and two named ones.
  meshes.Label("l10_panel", 520, 360);
  AddKeys(meshes, "l10_key_", {"0", "1", "2", "3", "4", "5", "in", "number"}, 96, 64);
  // The four-digit box: ten digit keys, "p" and "on", the display's background.
  meshes.Label("box_body", 420, 440);
  AddKeys(meshes, "box_key_", Digits(), 64, 48);
  AddKeys(meshes, "box_key_", {"p", "on"}, 64, 48);
  meshes.Label("box_display", 280, 60, "", " ");
  // The six-digit terminal: ten `button` keys and the screen that plays "correct" and "mistake".
  meshes.Label("terminal_body", 420, 460);
  for (const std::string& digit : Digits()) meshes.Button("terminal_key_" + digit, 64, 48, digit);
  meshes.Label("terminal_screen", 360, 60, "", " ");
  meshes.Save();
}
