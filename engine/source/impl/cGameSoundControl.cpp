/*
 * Reads the cue list from numbered properties once the object has loaded. Each update then
 * compares the own motion's current key time with the time kept from the last update and plays
 * each cue that falls in between. The first update after loading only clears the skip flag.
 */
#include "source/impl/cGameSoundControl.h"

#include <cstdlib>

#include "source/core/StringUtils.h"
#include "source/sound/cSoundSet.h"

namespace {

constexpr const char* kCuePropertyPrefix = "sound";
constexpr const char* kLoopWord = "loop";

}  // namespace

cGameSoundControl::~cGameSoundControl() = default;

void cGameSoundControl::OnLoaded() {
  // Numbering starts at 1 and stops at the first empty property, so with "sound1" and "sound3" set
  // and "sound2" empty, "sound3" is never read.
  for (int number = 1;; ++number) {
    const std::string text = GetString(kCuePropertyPrefix + std::to_string(number));
    if (text.empty()) break;
    mCues.push_back(ParseCue(text, "object " + GetName()));
  }
}

cGameSoundControl::cCue cGameSoundControl::ParseCue(const std::string& text, std::string_view requester) {
  cCue cue;
  const size_t comma = text.find(',');
  // Without a comma the cue keeps time 0 and an empty sound, so Update never plays it.
  if (comma == std::string::npos) return cue;
  cue.time = float(std::atof(text.substr(0, comma).c_str()));
  std::string name = text.substr(comma + 1);
  TrimBlanks(name);
  const size_t loopComma = name.find(',');
  if (loopComma != std::string::npos) {
    std::string word = name.substr(loopComma + 1);
    TrimBlanks(word);
    // Only the exact word "loop" after trimming makes the cue loop; "1.5, door, loop" gives time
    // 1.5, sound "door" and loop true.
    cue.loop = word == kLoopWord;
    name.resize(loopComma);
  }
  AssignNamedSound(cue.sound, name, requester);
  return cue;
}

void cGameSoundControl::Update(float dt) {
  const float previous = mLastTime;
  cGameObject::Update(dt);
  if (!mSkipFirst && ObjectAnimation().IsAnyPlaying()) {
    const cAnimationPlayer* player = ObjectAnimation().GetPlayer();
    const float now = player != nullptr ? player->GetCurrentKeyTime() : 0.0f;
    mLastTime = now;
    for (const cCue& cue : mCues) {
      // The window is half-open, (previous, now]: a cue at 1.0 plays when the key moves from 0.9
      // to 1.0 but not again from 1.0 to 1.1.
      if (cue.sound && previous < cue.time && cue.time <= now) GetSoundSet()->Play(cue.sound, cue.loop, 0);
    }
  }
  mSkipFirst = false;
}
