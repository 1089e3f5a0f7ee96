/*
 * Checks a test sound output whose clock is a lambda over mNow, so each test moves time by hand.
 * Voices come from a decoded half-second tone. Position advances only while a voice plays, and
 * Refill turns false once the length has passed unless looping. Voices beyond the channel count
 * get no channel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "source/sound/cTestSoundOutput.h"
#include "source/sound/cTestVoiceOutput.h"
#include "support/SoundFixtures.h"

namespace {

// A test output on a clock the test sets, and a half-second sound.
class TestSoundOutputTest : public testing::Test {
 protected:
  std::unique_ptr<cVoiceOutput> Voice() { return mOutput.CreateVoice(*mDecoder); }
  static const cTestVoiceOutput& Seen(const std::unique_ptr<cVoiceOutput>& voice) {
    // The downcast has no check, so it is valid only for voices that mOutput created.
    return static_cast<const cTestVoiceOutput&>(*voice);
  }

  // Declared before mOutput so it is set before the clock lambda can read it. Starting at 10 keeps
  // a voice's position apart from the clock's value.
  double mNow = 10.0;
  cTestSoundOutput mOutput{[this] { return mNow; }};
  std::unique_ptr<cSoundDecoder> mDecoder = DecodeSound(MakeToneWave(0.5));
};

}  // namespace

// Only the time a voice sounds counts: paused or closed, its position stands still.
TEST_F(TestSoundOutputTest, AVoiceCountsTheTimeItSoundsAndEndsAtItsLength) {
  std::unique_ptr<cVoiceOutput> voice = Voice();
  EXPECT_FLOAT_EQ(Seen(voice).Duration(), 0.5f);
  voice->Open();
  voice->Play();
  mNow += 0.125;
  voice->Pause();
  mNow += 7.0;
  EXPECT_DOUBLE_EQ(Seen(voice).Position(), 0.125);
  voice->Play();
  mNow += 0.125;
  voice->Close();
  mNow += 7.0;
  voice->Open();
  voice->Play();
  EXPECT_DOUBLE_EQ(Seen(voice).Position(), 0.25) << "a voice opened again goes on where it was";
  // Position is 0.25, so this leaves it 1/64 short of 0.5 and Refill still succeeds.
  mNow += 0.25 - 1.0 / 64;
  EXPECT_TRUE(voice->Refill());
  mNow += 1.0 / 64;
  EXPECT_FALSE(voice->Refill()) << "the whole length has passed";
  voice->Rewind();
  EXPECT_TRUE(voice->Refill());

  voice->SetLoop(true);
  // After the rewind, 1.25 s of play wraps the 0.5 s sound twice, leaving 1.25 − 1.0 = 0.25.
  mNow += 1.25;
  EXPECT_TRUE(voice->Refill());
  EXPECT_DOUBLE_EQ(Seen(voice).Position(), 0.25) << "a loop starts over";
}

TEST_F(TestSoundOutputTest, SixteenVoicesGetAChannelAndAVoiceWithoutOneEndsAtItsFirstRefill) {
  std::vector<std::unique_ptr<cVoiceOutput>> voices;
  // Using <= makes kChannelCount + 1 voices, so the last one finds no free channel.
  for (int index = 0; index <= cSoundOutput::kChannelCount; ++index) {
    voices.push_back(Voice());
    voices.back()->Open();
    voices.back()->Play();
  }
  EXPECT_EQ(mOutput.Voices().size(), voices.size());
  EXPECT_EQ(mOutput.FreeChannels(), 0);
  EXPECT_TRUE(voices.front()->Refill());
  EXPECT_FALSE(voices.back()->HasChannel());
  EXPECT_FALSE(voices.back()->Refill());
  voices.front().reset();
  EXPECT_EQ(mOutput.FreeChannels(), 1) << "a deleted voice gives its channel back";
  // Opening again takes the channel the reset voice freed.
  voices.back()->Open();
  EXPECT_TRUE(voices.back()->HasChannel());
  voices.clear();
  EXPECT_TRUE(mOutput.Voices().empty());
  EXPECT_EQ(mOutput.FreeChannels(), cSoundOutput::kChannelCount);
}

TEST_F(TestSoundOutputTest, AnEmptySoundEndsAtOnceEvenLooping) {
  cWaveLayout empty;
  std::unique_ptr<cSoundDecoder> decoder = DecodeSound(MakeWave(empty));
  ASSERT_NE(decoder, nullptr);
  std::unique_ptr<cVoiceOutput> voice = mOutput.CreateVoice(*decoder);
  voice->SetLoop(true);
  voice->Open();
  voice->Play();
  EXPECT_FALSE(voice->Refill());
}
