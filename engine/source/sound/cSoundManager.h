#pragma once
// The sound manager: owns every voice in its two groups (sound effects and music), the group
// volumes bound to the configuration keys "sound_volume" and "music_volume", and the output the
// voices sound on: the OpenAL back end, whose sound thread steps the voices about every 200 ms,
// or in test mode a cTestSoundOutput that Update steps once per frame on a clock (by default the
// application's).
//
// Lock order: the output's lock, then a voice's lock, then the volume lock. Voice lists change
// only under the output's lock, so they never change during a step.
//
// The application must exist before the manager (the game entry makes it first): the steps read
// its clock until the manager is deleted.

#include <memory>
#include <vector>

#include "platform/system/cCriticalSection.h"
#include "source/core/cSingleton.h"
#include "source/sound/cResourceSound.h"
#include "source/sound/cSoundOutput.h"
#include "source/sound/cTestSoundOutput.h"

class cSoundVoice;

class cSoundManager : public cSingletonService<cSoundManager> {
 public:
  using Clock = cTestSoundOutput::Clock;

  // Registers the `sound` kind, opens the OpenAL back end and starts its sound thread, binds the
  // two volume keys and listens to the application's activation.
  cSoundManager();
  // Stops the steps, deletes every music voice and then every sound voice.
  ~cSoundManager() override;

  // A new voice of the sound in the music or sound group, or none when the sound has no decoder.
  cSoundVoice* CreateVoice(const cSoundResourceRef& sound, bool music);
  // Nothing once the manager has deleted its voices.
  void DeleteVoice(cSoundVoice* voice);
  // Called by a voice's destructor.
  void RemoveVoice(cSoundVoice* voice);

  float GroupVolume(bool music);
  // Sets the group volume to percent / 100 and re-applies every voice's gain in the group.
  void SetSoundVolumePercent(int percent);
  void SetMusicVolumePercent(int percent);

  // The step: advances every music voice, then every sound voice, by the clock's time since the
  // last step.
  void StepVoices(cSoundOutput* output);
  // The per-frame hook: in test mode runs a step, which measures time by the clock, not by dt;
  // otherwise waits for a running step to end.
  void Update(float dt);
  // The application's activation listener: pauses every voice, or resumes them.
  void OnActivate(bool active);

  // Test mode: the sound thread stops and the OpenAL back end gives way to a cTestSoundOutput on
  // the clock (the application's when none is given), stepped by Update. Voices that exist stop
  // and go on over the new output. Entering again makes a fresh test output; the one returned
  // lives until then or until LeaveTestMode.
  cTestSoundOutput& EnterTestMode(Clock clock = {});
  // Back to a fresh OpenAL back end and its sound thread; voices stop as on entering.
  void LeaveTestMode();
  bool InTestMode() const { return mTestOutput != nullptr; }
  // The test mode's output, or none.
  cTestSoundOutput* TestOutput() const { return mTestOutput; }

  cSoundOutput& Output() { return *mOutput; }
  const std::vector<cSoundVoice*>& Voices(bool music) const { return music ? mMusicVoices : mSoundVoices; }

  // The whole percentage a configured volume (held to 0..1) stands for. The options window writes
  // percent / 100 as "%f", whose float can lie just below the percentage (0.53 -> 52.99998);
  // a thousandth of a percent added keeps a saved setting from creeping down at each reload.
  static int VolumePercent(float setting);

 private:
  // Stops the steps of the current output, moves every voice onto the new one and starts it.
  void UseOutput(std::unique_ptr<cSoundOutput> output, Clock clock);
  void SetGroupVolumePercent(bool music, int percent);
  void SetMusicSetting(const float* setting);
  void GetMusicSetting(float* setting);
  void SetSoundSetting(const float* setting);
  void GetSoundSetting(float* setting);
  void ApplySetting(bool music, float setting);
  float Setting(bool music);
  static void DeleteAll(std::vector<cSoundVoice*>& voices);

  // What the steps measure time by; changed only while no step runs.
  Clock mClock;
  // The clock at the previous step.
  double mLastStepTime = 0.0;
  std::vector<cSoundVoice*> mSoundVoices;
  std::vector<cSoundVoice*> mMusicVoices;
  std::unique_ptr<cSoundOutput> mOutput;
  // The output when it is a test output.
  cTestSoundOutput* mTestOutput = nullptr;
  // Guarded by the volume lock.
  float mSoundVolume = 1.0f;
  float mMusicVolume = 1.0f;
  float mMusicSetting = 0.0f;
  float mSoundSetting = 0.0f;
  cCriticalSection mVolumeLock;
  // Set under the output's lock once construction has finished; steps before it do nothing.
  bool mStepping = false;

  // Set by the constructor, cleared once the destructor has deleted the voices.
  static inline bool sVoicesAlive = false;
};

inline cSoundManager* GetSoundManager() { return cSoundManager::Instance(); }
