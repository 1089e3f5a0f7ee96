#pragma once
// The global sound player that objects, windows and the game call: one-shot and looping sounds
// by resource handle, music tracks with a crossfade, and finished voices forgotten once per frame.
// In the sound manager's test mode it also records the calls made to it. Called on the main
// thread only.

#include <string>
#include <vector>

#include "source/core/cSingleton.h"
#include "source/sound/cResourceSound.h"

class cSoundVoice;

class cSoundSet : public cSingletonService<cSoundSet> {
 public:
  struct cMusicEntry {
    cSoundVoice* voice;
    bool fadingOut;
  };

  // One call, as the record keeps it: Play (name, loop), Stop (name, stop), PlayMusic (name,
  // loop, music), FadeOutLastMusic (the newest track's name, or none without music; music, stop)
  // and StopAll (no name; stop).
  struct cCall {
    std::string name;
    bool loop = false;
    bool music = false;
    bool stop = false;
    bool operator==(const cCall&) const = default;
  };

  static constexpr float kMusicFadeIn = 1.0f;

  cSoundSet();
  // Deletes the sound voices it keeps; music voices are left to the manager.
  ~cSoundSet() override;

  // Starts a new voice of the sound in the sound group and keeps it; false when the handle is
  // empty or the sound cannot be decoded. The engine always passes a fade-in of 0: a kept voice
  // that is not playing is dropped by the next Update.
  bool Play(const cSoundResourceRef& sound, bool loop, float fadeIn);
  // Stops every kept voice of the sound (see cFadingVoice::Stop for when it fades).
  void Stop(const cSoundResourceRef& sound, float fadeOut);
  // True while a voice of the sound is kept, stopped or not, until the next Update.
  bool IsPlaying(const cSoundResourceRef& sound) const;
  // Deletes every kept sound voice; music goes on.
  void StopAll();
  // Once per frame: deletes the sound voices that are not playing and the music voices that
  // have finished fading out.
  void Update();
  // Fades every music voice out over the crossfade and fades the track in, looping; nothing
  // when the track already plays. A voice of the track that is fading out comes back at full
  // level and fades out again with the others, while a new voice of the track fades in.
  void PlayMusic(const cSoundResourceRef& sound, float crossfade);
  // Fades the newest music voice out.
  void FadeOutLastMusic(float seconds);

  // The calls made with a sound (or StopAll) while the sound manager was in test mode, oldest
  // first, until cleared; whether they played anything does not matter.
  const std::vector<cCall>& Record() const { return mRecord; }
  void ClearRecord() { mRecord.clear(); }

  float CrossfadeTime() const { return mCrossfadeTime; }
  const std::vector<cSoundVoice*>& SoundVoices() const { return mSoundVoices; }
  const std::vector<cMusicEntry>& MusicEntries() const { return mMusic; }

 private:
  bool PlaysTrack(const cSoundResourceRef& sound) const;
  void Note(const cCall& call);

  std::vector<cSoundVoice*> mSoundVoices;
  std::vector<cMusicEntry> mMusic;
  std::vector<cCall> mRecord;
  float mCrossfadeTime = 1.1f;

  static inline bool sClosed = false;
};

inline cSoundSet* GetSoundSet() { return cSoundSet::Instance(); }

// Plays the track on the global player with its crossfade time.
void PlayMusic(const cSoundResourceRef& sound);
void FadeOutMusic(float seconds);
