/*
 * Tests the sound set, which plays sounds and music tracks on voices of the process-wide sound
 * manager, together with the manager's volumes, activation and channel limit. Most tests hold the
 * output's lock so the sound thread cannot step voices meanwhile, then step voices by hand with
 * Update. A second fixture puts the manager in test mode, where voices sound on a test output
 * timed by a clock that the fixture advances by 1/64 second per Frame. The last test lets the
 * sound thread run while the main thread calls the set and the manager.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "source/core/cConfig.h"
#include "source/core/cMemoryStream.h"
#include "source/sound/cSoundManager.h"
#include "source/sound/cSoundSet.h"
#include "source/sound/cSoundVoice.h"
#include "source/sound/cTestVoiceOutput.h"
#include "sources/win32/cWin32Application.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using State = cFadingVoice::State;
using SoundThreadHold = std::unique_lock<cCriticalSection>;

// Each test runs in a process of its own (PER_TEST_SUITES in CMakeLists.txt), so the engine's
// services start fresh. The services the sound manager relies on are made before it, as the game
// entry does.
class SoundSetTest : public testing::Test {
 protected:
  void SetUp() override {
    // The sound manager and its voices belong to the process; one that an earlier test made
    // (every suite in one process) cannot be started fresh, so the test waits for its own process.
    if (cSoundManager::IsAlive()) GTEST_SKIP() << "the process made its sound manager already";
    // Points the data folder at a temporary one, so the configuration is loaded from and saved to
    // that folder.
    setenv("XDG_DATA_HOME", mDataHome.Path().c_str(), 1);
    // These services come up before any sound object, and short_name then names the
    // configuration's folder and file, as the volume test's paths show.
    GetResourceManager();
    GetApplication();
    GetConfig()->Set("short_name", "soundtest");
  }

  void StartSound() {
    // The test sounds come first, then the manager and the set.
    mSounds = cTestSounds::Instance();
    mManager = GetSoundManager();
    mPlayer = GetSoundSet();
  }

  // No step of the sound thread runs while it is held, so a test sees voices as it left them.
  SoundThreadHold HoldSoundThread() { return SoundThreadHold(mManager->Output().Lock()); }

  // Brings a fading-in voice to playing, as the sound thread would.
  static void FinishFadeIn(cSoundVoice* voice) {
    // Two steps: 2 seconds, longer than the 1-second fade-in these tests check, then a step of no
    // time.
    voice->Update(2.0f);
    voice->Update(0.0f);
  }

  cTempFolder mDataHome;
  cTestSounds* mSounds = nullptr;
  cSoundManager* mManager = nullptr;
  // The sound set, held under this name; like the other two pointers, a process-wide service
  // filled in by StartSound.
  cSoundSet* mPlayer = nullptr;
};

}  // namespace

TEST_F(SoundSetTest, NothingPlaysWithoutADecodableSound) {
  StartSound();
  const struct {
    const char* name;
    cSoundResourceRef sound;
  } cases[] = {
      {"empty handle", cSoundResourceRef()},
      {"undecodable data", mSounds->Make("vag", "VAGp" + std::string(60, '\0'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Play returns false and adds no voice, neither to the set nor to the manager's sound group.
    EXPECT_FALSE(mPlayer->Play(c.sound, false, 0.0f));
    EXPECT_FALSE(mPlayer->IsPlaying(c.sound));
    EXPECT_TRUE(mPlayer->SoundVoices().empty());
    EXPECT_TRUE(mManager->Voices(false).empty());
  }
}

TEST_F(SoundSetTest, StopEndsASoundStartedWithoutFadeAtOnceAndOnlyThatSound) {
  StartSound();
  const cSoundResourceRef loop = mSounds->Tone("loop", 0.5);
  const cSoundResourceRef other = mSounds->Tone("other", 0.5);
  // Held from here on, so only the calls below change the voices' states.
  SoundThreadHold hold = HoldSoundThread();
  mPlayer->Play(loop, true, 0.0f);
  mPlayer->Play(loop, true, 0.0f);
  mPlayer->Play(other, true, 0.0f);
  // A 2-second fade is asked for, yet the two voices of loop, started without a fade, stop at
  // once; the voice of other plays on.
  mPlayer->Stop(loop, 2.0f);
  const std::vector<cSoundVoice*> voices = mPlayer->SoundVoices();
  EXPECT_TRUE(voices[0]->IsStopped());
  EXPECT_TRUE(voices[1]->IsStopped());
  EXPECT_TRUE(voices[2]->IsPlaying());
  // Update drops the stopped voices, so loop no longer counts as playing.
  mPlayer->Update();
  EXPECT_FALSE(mPlayer->IsPlaying(loop));
  EXPECT_TRUE(mPlayer->IsPlaying(other));
}

TEST_F(SoundSetTest, StopAllDeletesTheSoundVoicesAndLeavesTheMusic) {
  StartSound();
  mPlayer->Play(mSounds->Tone("shot", 0.5), true, 0.0f);
  PlayMusic(mSounds->Tone("track", 0.5));
  // Removes the sound voices from the set and from the manager; the music entry and its voice in
  // the music group stay.
  mPlayer->StopAll();
  EXPECT_TRUE(mPlayer->SoundVoices().empty());
  EXPECT_TRUE(mManager->Voices(false).empty());
  EXPECT_EQ(mPlayer->MusicEntries().size(), 1u);
  EXPECT_EQ(mManager->Voices(true).size(), 1u);
}

TEST_F(SoundSetTest, PlayingTheTrackThatPlaysChangesNothing) {
  StartSound();
  const cSoundResourceRef track = mSounds->Tone("track", 0.5);
  SoundThreadHold hold = HoldSoundThread();
  // With no music playing, fading out leaves no entry behind.
  FadeOutMusic(2.0f);
  EXPECT_TRUE(mPlayer->MusicEntries().empty()) << "no music to fade out";
  PlayMusic(track);
  cSoundVoice* voice = mPlayer->MusicEntries().front().voice;
  FinishFadeIn(voice);
  // The same track again, while it plays, adds no entry and neither restarts nor fades its voice.
  PlayMusic(track);
  ASSERT_EQ(mPlayer->MusicEntries().size(), 1u);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_FALSE(mPlayer->MusicEntries().front().fadingOut);
}

TEST_F(SoundSetTest, AnotherTrackCrossfadesAndTheOldOneIsDeletedOnceSilent) {
  StartSound();
  const cSoundResourceRef first = mSounds->Tone("first", 0.5);
  const cSoundResourceRef second = mSounds->Tone("second", 0.5);
  SoundThreadHold hold = HoldSoundThread();
  PlayMusic(first);
  cSoundVoice* old = mPlayer->MusicEntries().front().voice;
  FinishFadeIn(old);
  // Another track: the old entry is marked fading out over 1.1 seconds and the new voice fades in
  // over 1.0, so the two overlap.
  PlayMusic(second);
  ASSERT_EQ(mPlayer->MusicEntries().size(), 2u);
  const cSoundSet::cMusicEntry fresh = mPlayer->MusicEntries().back();
  EXPECT_TRUE(mPlayer->MusicEntries().front().fadingOut);
  EXPECT_EQ(old->GetState(), State::kFadingOut);
  EXPECT_FLOAT_EQ(old->FadeDuration(), 1.1f);
  EXPECT_FALSE(fresh.fadingOut);
  EXPECT_EQ(fresh.voice->Sound(), second.Get());
  EXPECT_EQ(fresh.voice->GetState(), State::kFadingIn);
  EXPECT_FLOAT_EQ(fresh.voice->FadeDuration(), 1.0f);

  // The old entry stays while its voice still fades; once the fade has run out, Update deletes it,
  // leaving the music group with the new voice alone.
  mPlayer->Update();
  EXPECT_EQ(mPlayer->MusicEntries().size(), 2u) << "still fading out";
  old->Update(2.0f);
  old->Update(0.0f);
  mPlayer->Update();
  ASSERT_EQ(mPlayer->MusicEntries().size(), 1u);
  EXPECT_EQ(mPlayer->MusicEntries().front().voice, fresh.voice);
  EXPECT_EQ(mManager->Voices(true), std::vector<cSoundVoice*>{fresh.voice});
}

TEST_F(SoundSetTest, ATrackFadingOutIsRestartedAndFadedAgainBesideANewVoiceOfIt) {
  StartSound();
  const cSoundResourceRef track = mSounds->Tone("track", 0.5);
  SoundThreadHold hold = HoldSoundThread();
  PlayMusic(track);
  cSoundVoice* first = mPlayer->MusicEntries().front().voice;
  FinishFadeIn(first);
  // Fades the playing track out over 2 seconds.
  FadeOutMusic(2.0f);
  EXPECT_FLOAT_EQ(first->FadeRemaining(), 2.0f);
  // Asking for the same track while it fades out restarts it, fades it out again over the
  // 1.1-second crossfade, and adds a new voice of the track fading in.
  PlayMusic(track);
  ASSERT_EQ(mPlayer->MusicEntries().size(), 2u);
  EXPECT_EQ(first->GetState(), State::kFadingOut);
  EXPECT_FLOAT_EQ(first->FadeRemaining(), 1.1f) << "restarted, then faded out over the crossfade";
  cSoundVoice* second = mPlayer->MusicEntries().back().voice;
  EXPECT_EQ(second->Sound(), track.Get());
  EXPECT_EQ(second->GetState(), State::kFadingIn);

  // The new voice plays while the old one still fades: asking for the track again leaves both.
  FinishFadeIn(second);
  // Half a second later the old voice has 1.1 - 0.5 = 0.6 seconds of fade left; asking for the
  // track again, now that its new voice plays, leaves both entries as they are.
  first->Update(0.5f);
  PlayMusic(track);
  EXPECT_EQ(mPlayer->MusicEntries().size(), 2u);
  EXPECT_EQ(first->GetState(), State::kFadingOut);
  EXPECT_FLOAT_EQ(first->FadeRemaining(), 0.6f);
  EXPECT_TRUE(second->IsPlaying());
}

TEST_F(SoundSetTest, TheVolumesComeFromTheConfigurationAndAreSavedWithIt) {
  // The configuration file lives under the data home set in SetUp, in a folder named after
  // short_name.
  std::filesystem::create_directories(mDataHome.Path() + "/Gorvey's games/soundtest");
  const std::string file = mDataHome.Path() + "/Gorvey's games/soundtest/soundtest.xml";
  cTempFolder::WriteFile(file, "<config><config><item id=\"music_volume\" value=\"0.5\"/></config></config>");
  // Loaded before StartSound, so the manager takes its music volume of 0.5 from the file, while
  // the sound volume stays at 1.
  GetConfig()->Load();
  StartSound();
  EXPECT_FLOAT_EQ(mManager->GroupVolume(true), 0.5f);
  EXPECT_FLOAT_EQ(mManager->GroupVolume(false), 1.0f);

  const struct {
    const char* text;
    float volume;
    const char* stored;
  } cases[] = {
      {"0.555", 0.55f, "0.550000"},
      // Written by the options window for 53 and 59 percent; they must not come back as 52 and 58.
      {"0.530000", 0.53f, "0.530000"},
      {"0.590000", 0.59f, "0.590000"},
      {"loud", 0.0f, "0.000000"},
      {"1e30", 1.0f, "1.000000"},
      {"nan", 0.0f, "0.000000"},
      {"1", 1.0f, "1.000000"},
  };
  // Each text is stored as music_volume; the manager reads the volume from it, and the stored text
  // is rewritten with six decimals: 0.555 becomes 0.55, non-numbers and nan become 0, and 1e30 is
  // held at 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GetConfig()->Set("music_volume", c.text);
    EXPECT_FLOAT_EQ(mManager->GroupVolume(true), c.volume);
    EXPECT_EQ(GetConfig()->Get("music_volume"), c.stored);
  }
  EXPECT_FLOAT_EQ(mManager->GroupVolume(false), 1.0f) << "the other group keeps its volume";

  GetConfig()->Set("sound_volume", "0.25");
  // Saving writes both volumes, music with the last case's 1, and music_volume comes before
  // sound_volume in the file.
  GetConfig()->Save();
  const std::string saved = cTempFolder::ReadFile(file);
  const size_t music = saved.find("<item id=\"music_volume\" value=\"1.000000\"/>");
  const size_t sound = saved.find("<item id=\"sound_volume\" value=\"0.250000\"/>");
  ASSERT_NE(music, std::string::npos) << saved;
  ASSERT_NE(sound, std::string::npos) << saved;
  EXPECT_LT(music, sound);
}

TEST_F(SoundSetTest, WhileTheApplicationIsInactiveFadesStandStill) {
  StartSound();
  SoundThreadHold hold = HoldSoundThread();
  PlayMusic(mSounds->Tone("track", 0.5));
  mPlayer->Play(mSounds->Tone("shot", 0.5), false, 0.0f);
  cSoundVoice* music = mPlayer->MusicEntries().front().voice;
  // Deactivated and stepped once by the manager, the music voice does not advance its fade: a
  // 0.5-second step leaves the 1-second fade-in at 1.0. Once active again, the same step brings it
  // to 0.5.
  mManager->OnActivate(false);
  mManager->StepVoices(&mManager->Output());
  music->Update(0.5f);
  EXPECT_FLOAT_EQ(music->FadeRemaining(), 1.0f);
  mManager->OnActivate(true);
  music->Update(0.5f);
  EXPECT_FLOAT_EQ(music->FadeRemaining(), 0.5f);
  // The sound voice played before the deactivation is still playing.
  EXPECT_TRUE(mPlayer->SoundVoices().front()->IsPlaying());
}

TEST_F(SoundSetTest, ASeventeenthVoiceIsSilentAndGoneAfterTheNextStepAndFrame) {
  StartSound();
  const cSoundResourceRef loop = mSounds->Tone("loop", 0.5);
  SoundThreadHold hold = HoldSoundThread();
  // One more voice than the output has channels; Play still succeeds for every one.
  for (int voice = 0; voice < cSoundOutput::kChannelCount + 1; ++voice) ASSERT_TRUE(mPlayer->Play(loop, true, 0.0f));
  cSoundVoice* seventeenth = mPlayer->SoundVoices().back();
  // The last voice gets no channel, so it makes no sound.
  EXPECT_FALSE(seventeenth->HasChannel());
  // One manager step and one set update remove it, leaving exactly kChannelCount voices in the set
  // and in the manager.
  mManager->StepVoices(&mManager->Output());
  mPlayer->Update();
  EXPECT_EQ(mPlayer->SoundVoices().size(), static_cast<size_t>(cSoundOutput::kChannelCount));
  EXPECT_EQ(mManager->Voices(false).size(), static_cast<size_t>(cSoundOutput::kChannelCount));
}

// Test mode: the voices sound on the test output in the time of a virtual clock, and each frame
// steps them as the game's frame does: the clock advances, the scene may play sounds, the
// manager steps, the sound set forgets what stopped.
class SoundTestModeTest : public SoundSetTest {
 protected:
  void StartTestMode() {
    StartSound();
    // The clock returns mNow, so the test output's time is whatever Frame has advanced it to.
    mOutput = &mManager->EnterTestMode([this] { return mNow; });
  }
  // The clock reads this fixture, so the process-wide manager must not keep it.
  void TearDown() override {
    // With mManager null, StartSound never ran and test mode was never entered.
    if (mManager != nullptr) mManager->LeaveTestMode();
  }
  void Frame(const std::function<void()>& sceneUpdate = {}) {
    // The manager's step uses the same kFrame by which the clock advanced, so both count the same
    // time.
    mNow += kFrame;
    if (sceneUpdate) sceneUpdate();
    mManager->Update(static_cast<float>(kFrame));
    mPlayer->Update();
  }

  static constexpr double kFrame = 1.0 / 64;
  double mNow = 0.0;
  cTestSoundOutput* mOutput = nullptr;
};

TEST_F(SoundTestModeTest, ASoundLeavesTheSetAtTheFirstFrameAfterItsLength) {
  StartTestMode();
  const cSoundResourceRef shot = mSounds->Tone("shot", 0.5);
  ASSERT_FLOAT_EQ(shot->Length(), 0.5f);
  const struct {
    const char* when;
    int framesBefore;
    bool inTheScene;
  } cases[] = {{"played between frames", 0, false}, {"played by the scene in a frame", 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    // The second case first runs three empty frames, so it begins at another clock time.
    for (int frame = 0; frame < c.framesBefore; ++frame) Frame();
    const auto play = [&] { ASSERT_TRUE(mPlayer->Play(shot, false, 0.0f)); };
    if (c.inTheScene) {
      Frame(play);
    } else {
      play();
    }
    // A 0.5-second sound lasts 32 frames of 1/64 second: it still plays in frames 1 to 31 after
    // the one it began in and is gone at frame 32, whether it was played between frames or by the
    // scene inside one.
    for (int frame = 1; frame <= 40; ++frame) {
      Frame();
      ASSERT_EQ(mPlayer->IsPlaying(shot), frame < 32) << "frame " << frame << " after the one it started in";
    }
    // Once gone from the set, its voice is gone from the manager and from the test output too.
    EXPECT_TRUE(mManager->Voices(false).empty());
    EXPECT_TRUE(mOutput->Voices().empty());
  }
}

TEST_F(SoundTestModeTest, ALoopPlaysOnAndAVoiceStandsStillWhileTheApplicationIsInactive) {
  StartTestMode();
  const cSoundResourceRef loop = mSounds->Tone("loop", 0.5);
  const cSoundResourceRef shot = mSounds->Tone("shot", 0.5);
  mPlayer->Play(loop, true, 0.0f);
  mPlayer->Play(shot, false, 0.0f);
  // 16 frames of sounding are a quarter second; the 100 inactive frames after them add none.
  for (int frame = 0; frame < 16; ++frame) Frame();
  mManager->OnActivate(false);
  for (int frame = 0; frame < 100; ++frame) Frame();
  EXPECT_TRUE(mPlayer->IsPlaying(shot)) << "an inactive application's sounds wait";
  mManager->OnActivate(true);
  // 15 more active frames make 31, so the shot still plays; the 32nd ends its half second.
  for (int frame = 0; frame < 15; ++frame) Frame();
  EXPECT_TRUE(mPlayer->IsPlaying(shot));
  Frame();
  EXPECT_FALSE(mPlayer->IsPlaying(shot)) << "half a second of sounding in all";
  // After 200 more frames the loop plays on as the only voice on the test output, with its
  // position wrapped to within its 0.5-second length.
  for (int frame = 0; frame < 200; ++frame) Frame();
  EXPECT_TRUE(mPlayer->IsPlaying(loop));
  const std::vector<const cTestVoiceOutput*> voices = mOutput->Voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_TRUE(voices[0]->IsLooping());
  EXPECT_TRUE(voices[0]->IsSounding());
  EXPECT_LT(voices[0]->Position(), 0.5);
}

TEST_F(SoundTestModeTest, TheRecordKeepsTheCallsMadeInTestMode) {
  StartSound();
  const cSoundResourceRef shot = mSounds->Tone("shot", 0.5);
  const cSoundResourceRef track = mSounds->Tone("track", 0.5);
  // Played before test mode, so it is not recorded.
  mPlayer->Play(shot, false, 0.0f);
  mOutput = &mManager->EnterTestMode([this] { return mNow; });
  EXPECT_TRUE(mPlayer->Record().empty()) << "nothing is kept outside test mode";
  mPlayer->Play(shot, true, 0.0f);
  // An undecodable sound is recorded by name although nothing plays, while the empty handle on the
  // next line leaves no entry.
  mPlayer->Play(mSounds->Make("vag", "VAGp" + std::string(60, '\0')), false, 0.0f);
  mPlayer->Play(cSoundResourceRef(), false, 0.0f);
  mPlayer->Stop(shot, 0.0f);
  PlayMusic(track);
  FadeOutMusic(1.0f);
  mPlayer->StopAll();
  using Call = cSoundSet::cCall;
  // One entry per call, in order: the looping Play, the failed Play, Stop, PlayMusic and
  // FadeOutMusic with the track's name, and StopAll with an empty name.
  const std::vector<Call> expected = {{"shot", true, false, false},  {"vag", false, false, false},
                                      {"shot", false, false, true},  {"track", true, true, false},
                                      {"track", false, true, true},  {"", false, false, true}};
  EXPECT_EQ(mPlayer->Record(), expected);
  mPlayer->ClearRecord();
  EXPECT_TRUE(mPlayer->Record().empty());
}

// Changing outputs stops the voices that exist, which then go on over the new output.
TEST_F(SoundTestModeTest, VoicesStopWhenTheOutputChangesAndPlayOnTheNewOne) {
  StartSound();
  const cSoundResourceRef shot = mSounds->Tone("shot", 0.5);
  mPlayer->Play(shot, true, 0.0f);
  cSoundVoice* voice = mPlayer->SoundVoices().front();
  // Outside test mode the voice holds a channel of the ordinary output.
  EXPECT_TRUE(voice->HasChannel());
  mOutput = &mManager->EnterTestMode([this] { return mNow; });
  EXPECT_TRUE(mManager->InTestMode());
  EXPECT_EQ(mManager->TestOutput(), mOutput);
  // Entering test mode stopped the voice; Play then takes one of the test output's channels.
  EXPECT_TRUE(voice->IsStopped());
  voice->Play(0.0f);
  EXPECT_EQ(mOutput->FreeChannels(), cSoundOutput::kChannelCount - 1);
  Frame();
  EXPECT_TRUE(voice->IsPlaying());

  // Leaving test mode stops the voice once more.
  mManager->LeaveTestMode();
  EXPECT_FALSE(mManager->InTestMode());
  EXPECT_EQ(mManager->TestOutput(), nullptr);
  EXPECT_TRUE(voice->IsStopped());
  voice->Play(0.0f);
  EXPECT_TRUE(voice->HasChannel()) << "a slot of the new OpenAL back end";
}

class SoundSetThreadTest : public SoundSetTest {};

// The main thread plays, stops, crossfades, changes volumes and deactivates while the sound
// thread steps the same voices.
TEST_F(SoundSetThreadTest, ThePlayerRunsBesideTheSoundThread) {
  StartSound();
  const cSoundResourceRef shot = mSounds->Tone("shot", 0.1);
  const cSoundResourceRef tracks[] = {mSounds->Tone("first", 0.3), mSounds->Tone("second", 0.3)};
  // About 700 ms of rounds, 5 ms apart, while the sound thread steps the voices unheld.
  const Clock::time_point end = Clock::now() + 700ms;
  for (int round = 0; Clock::now() < end; ++round) {
    // The round number picks the calls: every third shot loops, every fourth round stops the shot
    // with a fade, every twentieth switches between the two tracks, and every seventh deactivates
    // the application.
    mPlayer->Play(shot, round % 3 == 0, 0.0f);
    if (round % 4 == 0) mPlayer->Stop(shot, 0.5f);
    if (round % 20 == 0) PlayMusic(tracks[round / 20 % 2]);
    mManager->SetSoundVolumePercent(round % 100);
    GetConfig()->Set("music_volume", round % 2 == 0 ? "0.5" : "0.75");
    mManager->OnActivate(round % 7 != 0);
    mPlayer->Update();
    std::this_thread::sleep_for(5ms);
  }
  // After StopAll no sound voice may remain in the manager, whatever the sound thread was doing.
  mPlayer->StopAll();
  EXPECT_TRUE(mManager->Voices(false).empty());
}
