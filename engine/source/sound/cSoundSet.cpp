/*
 * Keeps the sound voices it starts and the music entries, asks the sound manager for each voice
 * and hands every one back through DeleteVoice. Update, once per frame, drops the finished ones.
 * Each call with a sound goes through Note first, which records it only while the manager is alive
 * and in test mode. sClosed marks a destroyed player, so that a StopAll after it does nothing.
 */
#include "source/sound/cSoundSet.h"

#include <algorithm>

#include "source/sound/cSoundManager.h"
#include "source/sound/cSoundVoice.h"

// A new player clears the closed mark left by a previous player's destructor, so its StopAll works
// again.
cSoundSet::cSoundSet() { sClosed = false; }

cSoundSet::~cSoundSet() {
  // StopAll runs before the mark is set, so this player's own voices are still deleted.
  StopAll();
  sClosed = true;
}

void cSoundSet::Note(const cCall& call) {
  // IsAlive is checked first, so InTestMode is never asked of a manager that is gone.
  if (cSoundManager::IsAlive() && GetSoundManager()->InTestMode()) mRecord.push_back(call);
}

bool cSoundSet::Play(const cSoundResourceRef& sound, bool loop, float fadeIn) {
  if (!sound) return false;
  // Recorded before the voice is made, so a call that plays nothing still appears in the record.
  Note({sound->Name(), loop, false, false});
  cSoundVoice* voice = GetSoundManager()->CreateVoice(sound, false);
  if (voice == nullptr) return false;
  voice->SetLoop(loop);
  voice->Play(fadeIn);
  mSoundVoices.push_back(voice);
  return true;
}

void cSoundSet::Stop(const cSoundResourceRef& sound, float fadeOut) {
  if (!sound) return;
  Note({sound->Name(), false, false, true});
  for (cSoundVoice* voice : mSoundVoices) {
    // The voice stays kept; the next Update deletes it once IsPlaying turns false.
    if (voice->Sound() == sound.Get()) voice->Stop(fadeOut);
  }
}

bool cSoundSet::IsPlaying(const cSoundResourceRef& sound) const {
  return sound && std::any_of(mSoundVoices.begin(), mSoundVoices.end(),
                              [&](cSoundVoice* voice) { return voice->Sound() == sound.Get(); });
}

void cSoundSet::StopAll() {
  if (sClosed) return;
  Note({"", false, false, true});
  // The manager deletes each voice, and the emptied list keeps no dangling pointers.
  for (cSoundVoice* voice : mSoundVoices) GetSoundManager()->DeleteVoice(voice);
  mSoundVoices.clear();
}

void cSoundSet::Update() {
  // The predicate deletes a voice and removes its pointer in the same pass.
  std::erase_if(mSoundVoices, [](cSoundVoice* voice) {
    if (voice->IsPlaying()) return false;
    GetSoundManager()->DeleteVoice(voice);
    return true;
  });
  std::erase_if(mMusic, [](const cMusicEntry& entry) {
    // Only an entry marked as fading out is deleted, and only once its voice has stopped.
    if (!entry.fadingOut || !entry.voice->IsStopped()) return false;
    GetSoundManager()->DeleteVoice(entry.voice);
    return true;
  });
}

bool cSoundSet::PlaysTrack(const cSoundResourceRef& sound) const {
  return std::any_of(mMusic.begin(), mMusic.end(), [&](const cMusicEntry& entry) {
    return entry.voice->Sound() == sound.Get() && entry.voice->IsPlaying();
  });
}

// A playing voice of the track is looked for before any other voice of it is restarted: a voice
// restarted at full level and then left behind by the early return would never fade out.
void cSoundSet::PlayMusic(const cSoundResourceRef& sound, float crossfade) {
  if (!sound) return;
  Note({sound->Name(), true, true, false});
  if (PlaysTrack(sound)) return;
  for (cMusicEntry& entry : mMusic) {
    if (entry.voice->Sound() == sound.Get()) entry.voice->Start(0.0f);
  }
  // Every entry, including one just restarted, fades out and is marked for deletion by Update.
  for (cMusicEntry& entry : mMusic) {
    entry.voice->Stop(crossfade);
    entry.fadingOut = true;
  }
  cSoundVoice* voice = GetSoundManager()->CreateVoice(sound, true);
  // The old tracks already fade, so when no voice can be made the music simply ends.
  if (voice == nullptr) return;
  voice->SetLoop(true);
  voice->Play(kMusicFadeIn);
  mMusic.push_back({voice, false});
}

void cSoundSet::FadeOutLastMusic(float seconds) {
  // Noted before the empty check, with no name when there is no music.
  Note({mMusic.empty() ? std::string() : mMusic.back().voice->Sound()->Name(), false, true, true});
  if (mMusic.empty()) return;
  mMusic.back().voice->Stop(seconds);
  mMusic.back().fadingOut = true;
}

// Uses the player's crossfade time, which starts at 1.1 seconds.
void PlayMusic(const cSoundResourceRef& sound) { GetSoundSet()->PlayMusic(sound, GetSoundSet()->CrossfadeTime()); }

void FadeOutMusic(float seconds) { GetSoundSet()->FadeOutLastMusic(seconds); }
