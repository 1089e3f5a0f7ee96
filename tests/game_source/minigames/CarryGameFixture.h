#pragma once
// What the tests of the carry-and-drag minigames share: the harness with a test panel, a minigame
// made through the registry under the default camera and opened, gestures that keep the left
// button down over several frames, and the sound record.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "source/sound/cSoundSet.h"
#include "support/FakeInput.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

class cCarryGameTest : public testing::Test {
 protected:
  // Made, opened and one frame on; null (and a failure) when the name makes no such minigame.
  template <class Game>
  Game* Open(const std::string& name) {
    auto* minigame = dynamic_cast<Game*>(CreateMiniGame(name, game.Scene().GetDefaultCamera()));
    if (minigame == nullptr) {
      ADD_FAILURE() << "no minigame " << name;
      return nullptr;
    }
    game.Frame();
    minigame->Open();
    game.Frame();
    return minigame;
  }

  static D3DXVECTOR3 Centre(cGameObject* object) {
    RefreshTransforms(object);
    object->UpdateWorldBounds();
    return GetBoxCenter(object->GetWorldBox());
  }
  static D3DXVECTOR3 Translation(const D3DXMATRIX& matrix) { return {matrix._41, matrix._42, matrix._43}; }

  // The pointer there, then the left button down and kept down: the press shows in the second frame.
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

  static size_t Plays(const std::string& sound) {
    const auto& record = GetSoundSet()->Record();
    return size_t(std::count_if(record.begin(), record.end(), [&](const cSoundSet::cCall& call) {
      return call.name == sound && !call.stop;
    }));
  }
  static size_t Stops(const std::string& sound) {
    const auto& record = GetSoundSet()->Record();
    return size_t(std::count_if(record.begin(), record.end(), [&](const cSoundSet::cCall& call) {
      return call.name == sound && call.stop;
    }));
  }

  cHeadlessGame game;
  cTestPanel panel;
};
