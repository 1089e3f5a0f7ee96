/*
 * Holds a reference to each named music sound so it stays loaded, skipping names that resolve to
 * nothing and sounds that are already held.
 */
#include "sources/cKeptMusic.h"

#include <algorithm>

void cKeptMusic::Keep(const std::string& soundName) {
  cSoundResourceRef sound;
  AssignSoundByName(sound, soundName);
  if (!sound) return;
  // Tracks are compared by resource pointer, so two names for the same resource are kept once.
  const bool kept = std::any_of(mTracks.begin(), mTracks.end(),
                                [&](const cSoundResourceRef& track) { return track.Get() == sound.Get(); });
  if (!kept) mTracks.push_back(sound);
}

void KeepMusicLoaded(const std::string& soundName) { cKeptMusic::Instance()->Keep(soundName); }
