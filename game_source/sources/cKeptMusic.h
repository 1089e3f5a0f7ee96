#pragma once
// Every music track a scenario names stays loaded until the process ends, so that starting it
// later never loads on the main thread. Held by an exit-list service, so the references go
// before the resource manager does.

#include <string>
#include <vector>

#include "source/core/cSingleton.h"
#include "source/sound/cResourceSound.h"

class cKeptMusic : public cSingletonService<cKeptMusic> {
 public:
  // Nothing for a name no sound resource has, or a sound already kept.
  void Keep(const std::string& soundName);
  const std::vector<cSoundResourceRef>& Tracks() const { return mTracks; }
  // Drops every track; for whoever removes the resource sources before the process ends.
  void Clear() { mTracks.clear(); }

 private:
  std::vector<cSoundResourceRef> mTracks;
};

// Keeps the sound loaded for the rest of the run (keptMusic); once per sound resource.
void KeepMusicLoaded(const std::string& soundName);
