/*
 * Keeps the list of live voice outputs and the count of taken channels, both under mLock. The
 * voice outputs take and release channels and unlist themselves through it.
 */
#include "source/sound/cTestSoundOutput.h"

#include <algorithm>

#include "source/sound/cTestVoiceOutput.h"

std::unique_ptr<cVoiceOutput> cTestSoundOutput::CreateVoice(cSoundDecoder& decoder) {
  auto voice = std::make_unique<cTestVoiceOutput>(*this, decoder.Duration());
  cAutoLock lock(mLock);
  mVoices.push_back(voice.get());
  return voice;
}

std::vector<const cTestVoiceOutput*> cTestSoundOutput::Voices() {
  cAutoLock lock(mLock);
  return mVoices;
}

int cTestSoundOutput::FreeChannels() {
  cAutoLock lock(mLock);
  return kChannelCount - mChannelsTaken;
}

bool cTestSoundOutput::TakeChannel() {
  cAutoLock lock(mLock);
  // Refused once all sixteen are taken, so the count never passes kChannelCount.
  if (mChannelsTaken == kChannelCount) return false;
  ++mChannelsTaken;
  return true;
}

void cTestSoundOutput::ReleaseChannel() {
  cAutoLock lock(mLock);
  --mChannelsTaken;
}

void cTestSoundOutput::Unlist(const cTestVoiceOutput* voice) {
  cAutoLock lock(mLock);
  std::erase(mVoices, voice);
}
