#pragma once
// Opening a demo minigame under the default camera and playing it as a player would: clicks go
// to the centre of an object's world box, hidden objects included, and a solving click waits
// until every motion of the minigame has ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/cMiniGameBag.h"
#include "minigames/cMiniGameCodeLock.h"
#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/sound/cSoundSet.h"
#include "support/cHeadlessGame.h"
#include "MiniGameFixture.h"

namespace keypads {

template <class T = cMiniGameForm>
T* OpenMiniGame(cHeadlessGame& game, const std::string& name) {
  return OpenDemoMiniGame<T>(game, name);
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

// From a fresh opening: each roller clicked (its combination mod 6) times, each at rest.
inline void TurnToCombination(cHeadlessGame& game, cMiniGameBag* bag) {
  for (int roller = 0; roller < cMiniGameBag::kRollers; ++roller) {
    SCOPED_TRACE(roller);
    for (int click = 0; click < cMiniGameBag::kCombination[roller] % cMiniGameBag::kPositions; ++click) {
      ASSERT_TRUE(ClickWhenIdle(game, bag, bag->GetRollers()[roller]));
    }
  }
}

// Each shaft (code - shown) mod 10 times, ten when it shows its digit already, each at rest.
inline void EnterCode(cHeadlessGame& game, cMiniGameCodeLock* lock) {
  for (int shaft = 0; shaft < cMiniGameCodeLock::kShafts; ++shaft) {
    SCOPED_TRACE(shaft);
    cGameObject* object = lock->GetShafts()[shaft];
    const int32_t steps = (lock->GetCode()[shaft] - cMiniGameCodeLock::ShownPosition(object) + 10) % 10;
    for (int32_t click = 0; click < (steps == 0 ? 10 : steps); ++click) {
      ASSERT_TRUE(ClickWhenIdle(game, lock, object));
    }
  }
}

}  // namespace keypads
