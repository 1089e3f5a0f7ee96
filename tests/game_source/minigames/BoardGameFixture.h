#pragma once
// What the tests of the board-and-route minigames share: the harness with a test panel, a
// minigame made through the registry under the default camera and opened, object centres, the
// sound record and screenshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "source/sound/cSoundSet.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

class cBoardGameTest : public testing::Test {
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
  void ClickAt(cGameObject* object) {
    const D3DXVECTOR3 centre = Centre(object);
    game.Click(centre.x, centre.y);
  }
  static D3DXVECTOR3 Translation(const D3DXMATRIX& matrix) { return {matrix._41, matrix._42, matrix._43}; }

  static size_t Plays(const std::string& sound) {
    const auto& record = GetSoundSet()->Record();
    return size_t(std::count_if(record.begin(), record.end(), [&](const cSoundSet::cCall& call) {
      return call.name == sound && !call.stop;
    }));
  }

  // Saved beside the demo data for a person to look at.
  void SaveScreenshot(const std::string& name) {
    game.Render();
    game.Screenshot().WritePng(
        (std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / (name + ".png")).string());
  }

  cHeadlessGame game;
  cTestPanel panel;
};
