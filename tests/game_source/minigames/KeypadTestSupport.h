#pragma once
// Opening a demo minigame under the default camera and playing it as a player would: clicks go
// to the centre of an object's world box, hidden objects included, and a solving click waits
// until every motion of the minigame has ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/sound/cSoundSet.h"
#include "support/cHeadlessGame.h"

namespace keypads {

template <class T = cMiniGameForm>
T* OpenMiniGame(cHeadlessGame& game, const std::string& name) {
  auto* minigame = dynamic_cast<T*>(CreateMiniGame(name, game.Scene().GetDefaultCamera()));
  if (minigame == nullptr) {
    ADD_FAILURE() << "no minigame " << name;
    return nullptr;
  }
  game.Frame();
  minigame->Open();
  game.Frame();
  return minigame;
}

inline bool WaitIdle(cHeadlessGame& game, cGameObject* minigame) {
  return game.RunUntil([&] { return !minigame->IsAnimating(); }, 3);
}

// Clicks the object once no motion plays anywhere in the minigame; whether it came to rest.
inline bool ClickWhenIdle(cHeadlessGame& game, cGameObject* minigame, cGameObject* object) {
  if (!WaitIdle(game, minigame)) return false;
  game.ClickObject(object);
  return true;
}

inline bool WaitHidden(cHeadlessGame& game, cGameObject* minigame, float timeout = 3) {
  return game.RunUntil([&] { return !minigame->IsVisible(); }, timeout);
}

// How often the sound was started since the record was last cleared.
inline long CountPlayed(const std::string& sound) {
  const std::vector<cSoundSet::cCall>& record = GetSoundSet()->Record();
  return std::count_if(record.begin(), record.end(),
                       [&](const cSoundSet::cCall& call) { return call.name == sound && !call.stop && !call.music; });
}

// The places of a display, read back one character each.
inline std::u16string DisplayText(const std::vector<cGameObject*>& display) {
  std::u16string text;
  for (cGameObject* place : display) {
    auto* shown = dynamic_cast<cGameText*>(place);
    text += shown != nullptr ? shown->TextModel().GetText() : u"?";
  }
  return text;
}

}  // namespace keypads
