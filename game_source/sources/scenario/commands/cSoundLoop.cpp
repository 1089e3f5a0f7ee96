/*
 * Starts a looping voice of the sound and records its name in the progress record's looped sounds.
 */
#include "sources/scenario/commands/cSoundLoop.h"

#include <algorithm>

#include "source/sound/cSoundSet.h"
#include "sources/cGameProgress.h"

void cSoundLoop::Start() {
  const cSoundResourceRef& sound = GetSound();
  if (!sound) return;
  GetSoundSet()->Play(sound, true, 0);
  if (currentProgress == nullptr) return;
  std::vector<std::string>& looped = currentProgress->loopedSounds;
  // The name is added only if absent, so a repeated run starts another voice but keeps one entry.
  if (std::find(looped.begin(), looped.end(), sound->Name()) == looped.end()) looped.push_back(sound->Name());
}
