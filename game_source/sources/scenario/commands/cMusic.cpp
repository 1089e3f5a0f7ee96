/*
 * Resolves a music track, keeps it loaded, and on start records and plays it or fades music out.
 */
#include "sources/scenario/commands/cMusic.h"

#include "source/core/cXmlNode.h"
#include "source/sound/cSoundSet.h"
#include "sources/cGameProgress.h"
#include "sources/cKeptMusic.h"

void cMusic::ParseItem(const cXmlNode& item) {
  cSoundCommand::ParseItem(item);
  // The name is kept loaded even when no sound resource matches it.
  KeepMusicLoaded(GetXmlAttribute(item, "name", ""));
}

void cMusic::Start() {
  const cSoundResourceRef& sound = GetSound();
  // Without a sound, the recorded track becomes empty.
  if (currentProgress != nullptr) currentProgress->musicTrack = sound ? sound->Name() : std::string();
  if (sound) {
    PlayMusic(sound);
  } else {
    FadeOutMusic(kFadeOutTime);
  }
}
