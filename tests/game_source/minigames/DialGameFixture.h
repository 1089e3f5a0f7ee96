#pragma once
// What the tests of the dial and timing minigames share: the harness with a test panel, a
// minigame made through the registry under the default camera and opened, a held left button
// moved over several frames, and the sound record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "source/sound/cSoundSet.h"
#include "support/FakeInput.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

class cDialGameTest : public testing::Test {
 protected:
  // Seeded first, made, opened and one frame on; null (and a failure) when the name makes no
  // such minigame.
  template <class Game>
  Game* Open(const std::string& name, uint32_t seed = 1) {
    game.SeedRandom(seed);
    auto* minigame = dynamic_cast<Game*>(CreateMiniGame(name, game.Scene().GetDefaultCamera()));
    if (minigame == nullptr) {
      ADD_FAILURE() << "no minigame " << name;
      return nullptr;
    }
    game.Frame();
    Reopen(minigame);
    return minigame;
  }
  void Reopen(cMiniGameForm* minigame) {
    minigame->Open();
    game.Frame();
  }

  static D3DXVECTOR3 Centre(cGameObject* object) {
    RefreshTransforms(object);
    object->UpdateWorldBounds();
    return GetBoxCenter(object->GetWorldBox());
  }

  // The pointer there, then the left button down and kept down: the press shows in the next frame.
  void Press(float x, float y) {
    MoveTo(x, y);
    game.Input().system->mouse->Press(cHeadlessGame::kLeftButton);
    game.Frame();
  }
  void MoveTo(float x, float y) {
    game.MoveMouse(x, y);
    game.Frame();
  }
  // Up again; the mouse keeps a press latched for one read, so the release shows within two.
  void Release() {
    game.Input().system->mouse->Release(cHeadlessGame::kLeftButton);
    game.Frame();
    game.Frame();
  }
  // The pointer round a circle about a dial's pivot, in degrees anticlockwise from the x axis. The
  // circle stays on the dial's part: a press there takes it, and moving along it turns the dial
  // (moving towards or away from the pivot would turn it too, the angle being taken in 3-D).
  struct cCircle {
    D3DXVECTOR3 pivot;
    float radius = 90;
    float degrees = 90;
    float x() const { return pivot.x + radius * std::cos(degrees * kDegree); }
    float y() const { return pivot.y + radius * std::sin(degrees * kDegree); }
  };
  static constexpr float kDegree = 3.14159265f / 180;
  void PressOn(const cCircle& circle) { Press(circle.x(), circle.y()); }
  void StepAlong(cCircle& circle, bool clockwise, float degrees = 1) {
    circle.degrees += clockwise ? -degrees : degrees;
    MoveTo(circle.x(), circle.y());
  }

  bool WaitIdle(cGameObject* minigame, float timeout = 3) {
    return game.RunUntil([&] { return !minigame->IsAnimating(); }, timeout);
  }

  static long Plays(const std::string& sound) {
    const auto& record = GetSoundSet()->Record();
    return std::count_if(record.begin(), record.end(),
                         [&](const cSoundSet::cCall& call) { return call.name == sound && !call.stop; });
  }
  static long Stops(const std::string& sound) {
    const auto& record = GetSoundSet()->Record();
    return std::count_if(record.begin(), record.end(),
                         [&](const cSoundSet::cCall& call) { return call.name == sound && call.stop; });
  }

  cHeadlessGame game;
  cTestPanel panel;
};
