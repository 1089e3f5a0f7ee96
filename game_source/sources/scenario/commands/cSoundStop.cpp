/*
 * Stops the sound's voices and removes every copy of its name from the looped sounds.
 */
#include "sources/scenario/commands/cSoundStop.h"

#include "source/sound/cSoundSet.h"
#include "sources/cGameProgress.h"

void cSoundStop::Start() {
  const cSoundResourceRef& sound = GetSound();
  if (!sound) return;
  GetSoundSet()->Stop(sound, 0);
  if (currentProgress != nullptr) std::erase(currentProgress->loopedSounds, sound->Name());
}
