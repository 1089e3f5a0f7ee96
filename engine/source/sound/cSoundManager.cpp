/*
 * Owns the voices in two lists, music and sounds, and updates them from the output's step callback
 * with the time elapsed on a replaceable clock. Group volumes come from the config keys
 * music_volume and sound_volume; each is kept as a setting and applied as a percentage. The
 * output's lock guards the voice lists, and a separate lock guards the volume values. Test mode
 * swaps in a test output and clock, moving every voice to the new output first.
 */
#include "source/sound/cSoundManager.h"

#include <algorithm>

#include "source/core/PropertyText.h"
#include "source/core/cAccessorProperty.h"
#include "source/core/cConfig.h"
// Where the engine's output is chosen: the one place this area names the OpenAL back end.
#include "source/openal/cSoundImpl.h"
#include "source/sound/cSoundVoice.h"
#include "sources/win32/cWin32Application.h"

namespace {

float ReadSetting(const char* key) {
  float setting = 0.0f;
  ParsePropertyText(GetConfig()->Get(key), setting);
  return setting;
}

double ApplicationTime() { return GetApplication()->GetTime(); }

}  // namespace

cSoundManager::cSoundManager() : mClock(&ApplicationTime), mOutput(cSoundImpl::TakePrepared()) {
  mMusicSetting = ReadSetting("music_volume");
  mSoundSetting = ReadSetting("sound_volume");
  // While this is false, as after the destructor, DeleteVoice and RemoveVoice do nothing.
  sVoicesAlive = true;
  cResourceSound::RegisterKind();
  // The step delegate is set before stepping starts; StepVoices returns at once until mStepping is
  // set at the end.
  mOutput->SetStepDelegate(MakeDelegate(this, &cSoundManager::StepVoices));
  mOutput->StartStepping();
  GetConfig()->BindKey("music_volume",
                       MakeAccessorProperty(this, &cSoundManager::SetMusicSetting, &cSoundManager::GetMusicSetting));
  GetConfig()->BindKey("sound_volume",
                       MakeAccessorProperty(this, &cSoundManager::SetSoundSetting, &cSoundManager::GetSoundSetting));
  // Going through the percent path holds a stored setting to 0..1 and rewrites the setting to the
  // rounded value.
  SetSoundVolumePercent(VolumePercent(mSoundSetting));
  SetMusicVolumePercent(VolumePercent(mMusicSetting));
  GetApplication()->AddActivationListener(MakeDelegate(this, &cSoundManager::OnActivate));
  cAutoLock lock(mOutput->Lock());
  // The time base is taken before stepping is enabled, so the first real step measures from here
  // rather than from zero.
  mLastStepTime = mClock();
  mStepping = true;
}

cSoundManager::~cSoundManager() {
  mOutput->StopStepping();
  DeleteAll(mMusicVoices);
  DeleteAll(mSoundVoices);
  sVoicesAlive = false;
}

// The list is emptied first, so the voices' own unlisting finds nothing to change.
void cSoundManager::DeleteAll(std::vector<cSoundVoice*>& voices) {
  std::vector<cSoundVoice*> deleted;
  deleted.swap(voices);
  for (cSoundVoice* voice : deleted) delete voice;
}

cSoundVoice* cSoundManager::CreateVoice(const cSoundResourceRef& sound, bool music) {
  // Without a loaded decoder no voice is made, and the caller gets null.
  if (!sound || sound->Decoder() == nullptr) return nullptr;
  auto* voice = new cSoundVoice(*this, sound, music);
  cAutoLock lock(mOutput->Lock());
  (music ? mMusicVoices : mSoundVoices).push_back(voice);
  return voice;
}

void cSoundManager::DeleteVoice(cSoundVoice* voice) {
  if (!sVoicesAlive) return;
  cAutoLock lock(mOutput->Lock());
  delete voice;
}

void cSoundManager::RemoveVoice(cSoundVoice* voice) {
  if (!sVoicesAlive) return;
  cAutoLock lock(mOutput->Lock());
  // CreateVoice puts a voice in one list only; music is searched first, and std::erase does
  // nothing for a voice in neither list.
  const auto music = std::find(mMusicVoices.begin(), mMusicVoices.end(), voice);
  if (music != mMusicVoices.end()) {
    mMusicVoices.erase(music);
    return;
  }
  std::erase(mSoundVoices, voice);
}

float cSoundManager::GroupVolume(bool music) {
  cAutoLock lock(mVolumeLock);
  return music ? mMusicVolume : mSoundVolume;
}

void cSoundManager::SetSoundVolumePercent(int percent) { SetGroupVolumePercent(false, percent); }

void cSoundManager::SetMusicVolumePercent(int percent) { SetGroupVolumePercent(true, percent); }

void cSoundManager::SetGroupVolumePercent(bool music, int percent) {
  // The output lock is held across the loop while each voice of the group re-sets its own volume
  // to pick up the new group level.
  cAutoLock lock(mOutput->Lock());
  {
    cAutoLock volumeLock(mVolumeLock);
    // A percent of 75 gives a volume of 0.75, and the setting becomes 0.75 too.
    const float volume = static_cast<float>(percent) / 100.0f;
    (music ? mMusicVolume : mSoundVolume) = volume;
    (music ? mMusicSetting : mSoundSetting) = volume;
  }
  for (cSoundVoice* voice : Voices(music)) voice->SetVolume(voice->GetVolume());
}

int cSoundManager::VolumePercent(float setting) {
  // A damaged file can hold any number (or NaN); converting one outside the int range would be
  // undefined, so the setting is held to 0..1 first.
  const float held = setting > 0.0f ? std::min(setting, 1.0f) : 0.0f;
  // The small offset keeps a product that lands just below a whole number from truncating to one
  // less; 0.5 gives 50. NaN fails setting > 0 and gives 0.
  return static_cast<int>(held * 100.0f + 0.001f);
}

float cSoundManager::Setting(bool music) {
  cAutoLock lock(mVolumeLock);
  return music ? mMusicSetting : mSoundSetting;
}

void cSoundManager::ApplySetting(bool music, float setting) {
  // An unchanged setting is ignored, so writing the current value to the config does not touch
  // every voice.
  if (setting != Setting(music)) SetGroupVolumePercent(music, VolumePercent(setting));
}

void cSoundManager::SetMusicSetting(const float* setting) { ApplySetting(true, *setting); }

void cSoundManager::GetMusicSetting(float* setting) { *setting = Setting(true); }

void cSoundManager::SetSoundSetting(const float* setting) { ApplySetting(false, *setting); }

void cSoundManager::GetSoundSetting(float* setting) { *setting = Setting(false); }

void cSoundManager::StepVoices(cSoundOutput*) {
  if (!mStepping) return;
  const double now = mClock();
  // A clock that goes backwards gives a zero step rather than a negative one.
  const float dt = static_cast<float>(std::max(0.0, now - mLastStepTime));
  mLastStepTime = now;
  for (cSoundVoice* voice : mMusicVoices) voice->Update(dt);
  for (cSoundVoice* voice : mSoundVoices) voice->Update(dt);
}

void cSoundManager::Update(float) { mOutput->StepFrame(); }

void cSoundManager::OnActivate(bool active) {
  cAutoLock lock(mOutput->Lock());
  for (const std::vector<cSoundVoice*>* voices : {&mMusicVoices, &mSoundVoices}) {
    for (cSoundVoice* voice : *voices) {
      if (active) {
        voice->Resume();
      } else {
        voice->Pause();
      }
    }
  }
}

cTestSoundOutput& cSoundManager::EnterTestMode(Clock clock) {
  // An empty clock falls back to the application time.
  if (!clock) clock = &ApplicationTime;
  auto output = std::make_unique<cTestSoundOutput>(clock);
  cTestSoundOutput& testOutput = *output;
  // mTestOutput is null during the swap and set only afterwards, so InTestMode is false while
  // outputs change.
  mTestOutput = nullptr;
  UseOutput(std::move(output), std::move(clock));
  mTestOutput = &testOutput;
  return testOutput;
}

void cSoundManager::LeaveTestMode() {
  if (!InTestMode()) return;
  mTestOutput = nullptr;
  UseOutput(std::make_unique<cSoundImpl>(), &ApplicationTime);
}

// The old output is deleted only after every voice has let go of its stream.
void cSoundManager::UseOutput(std::unique_ptr<cSoundOutput> output, Clock clock) {
  // Stepping stops before any voice moves, and each voice is moved to the new output under the old
  // output's lock.
  mOutput->StopStepping();
  {
    cAutoLock lock(mOutput->Lock());
    for (const std::vector<cSoundVoice*>* voices : {&mMusicVoices, &mSoundVoices}) {
      for (cSoundVoice* voice : *voices) voice->ChangeOutput(*output);
    }
  }
  // The new output gets the step delegate before it becomes current.
  output->SetStepDelegate(MakeDelegate(this, &cSoundManager::StepVoices));
  mOutput = std::move(output);
  mClock = std::move(clock);
  {
    cAutoLock lock(mOutput->Lock());
    // The time base is reset on the new clock, so the first step after the switch measures from
    // now rather than from the old clock's time.
    mLastStepTime = mClock();
  }
  mOutput->StartStepping();
}
