/*
 * Tests cOpenAlVoice streaming and the cSoundImpl back end against a real OpenAL device.
 * cInspectedVoice exposes the voice's protected Cursor, PlayPosition and Queued, and counts the
 * refills that report the sound ended. The tests decode generated WAVE tones, open and play
 * voices, and refill every 50 ms as the sound thread would. They cover buffer counts, looping,
 * resuming at the play position, the slot limit, a missing device, trailing partial frames, and
 * the sound thread's stepping and lock. A final test plays a tone in a child process that uses
 * OpenAL Soft's wave driver and inspects the file it writes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/cEvent.h"
#include "source/openal/cOpenAlVoice.h"
#include "source/openal/cSoundImpl.h"
#include "support/DebugCapture.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// kFrameBytes is the bytes per stereo frame that the cursor arithmetic assumes.
constexpr int kRate = 44100;
constexpr int kFrameBytes = 4;

// A voice whose stream state the test can see; it counts the refills that found the sound ended.
class cInspectedVoice : public cOpenAlVoice {
 public:
  using cOpenAlVoice::cOpenAlVoice;

  // A false return means the voice will not go on. finished counts those returns so RefillFor can
  // stop at the first one.
  bool Refill() override {
    const bool goesOn = cOpenAlVoice::Refill();
    if (!goesOn) ++finished;
    return goesOn;
  }

  using cOpenAlVoice::Cursor;
  using cOpenAlVoice::PlayPosition;
  using cOpenAlVoice::Queued;

  int finished = 0;
};

// Builds a two-channel tone at kRate lasting the given seconds, wraps it in a WAVE file, and
// decodes it.
std::unique_ptr<cSoundDecoder> StereoTone(double seconds) {
  cWaveLayout layout;
  layout.data = PcmBytes(MakeTone(2, kRate, seconds));
  return DecodeSound(MakeWave(layout));
}

void Start(cInspectedVoice& voice, bool loop = false) {
  // The loop flag is set before Open: the same 0.4 s sound queues three buffers when looping but
  // only one when not.
  voice.SetLoop(loop);
  voice.Open();
  voice.Play();
}

// Refills every 50 ms, as the sound thread would, until the voice finished or the time is up.
void RefillFor(cInspectedVoice& voice, Clock::duration time) {
  // Each pass sleeps before it refills, so a voice that finishes right away still gets at least
  // one refill.
  const Clock::time_point end = Clock::now() + time;
  while (voice.finished == 0 && Clock::now() < end) {
    std::this_thread::sleep_for(50ms);
    voice.Refill();
  }
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search resumes one byte after each match, so overlapping matches count too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

// A 0.4 s sound fits in one buffer. The first refill says it is still playing, and the sound
// reports its end exactly once within 3 s.
TEST(OpenAlVoiceTest, AShortSoundQueuesOneBufferAndFinishesOnceItHasPlayed) {
  cSoundImpl backEnd;
  ASSERT_TRUE(backEnd.IsDeviceReady());
  std::unique_ptr<cSoundDecoder> decoder = StereoTone(0.4);
  cInspectedVoice voice(backEnd, *decoder);
  Start(voice);
  EXPECT_EQ(voice.Queued(), 1);
  EXPECT_TRUE(voice.Refill()) << "still playing";
  RefillFor(voice, 3s);
  EXPECT_EQ(voice.finished, 1);
}

// A looping voice keeps three buffers queued and never reports an end.
TEST(OpenAlVoiceTest, ALoopingShortSoundKeepsEveryBufferFull) {
  cSoundImpl backEnd;
  std::unique_ptr<cSoundDecoder> decoder = StereoTone(0.4);
  cInspectedVoice voice(backEnd, *decoder);
  Start(voice, true);
  EXPECT_EQ(voice.Queued(), 3);
  RefillFor(voice, 1500ms);
  EXPECT_EQ(voice.finished, 0);
  EXPECT_EQ(voice.Queued(), 3);
}

// The 6 s sound is paused after about 1.5 s and closed; its play position must be within 0.4 s of
// the wall-clock time that passed.
TEST(OpenAlVoiceTest, ARestartContinuesWhereTheVoiceStopped) {
  cSoundImpl backEnd;
  std::unique_ptr<cSoundDecoder> decoder = StereoTone(6.0);
  cInspectedVoice voice(backEnd, *decoder);
  const Clock::time_point started = Clock::now();
  Start(voice);
  // Past the first one-second buffer, so the position counts a refilled buffer and an offset.
  RefillFor(voice, 1500ms);
  voice.Pause();
  const double played = std::chrono::duration<double>(Clock::now() - started).count();
  voice.Close();
  // Closing gives the channel back.
  EXPECT_FALSE(voice.HasChannel());
  EXPECT_NEAR(double(voice.PlayPosition()) / kRate, played, 0.4);

  voice.Open();
  const uint64_t dataStart = 44;
  // For example, a play position of 66150 frames gives 44 + (66150 + 132300) * 4 = 793844, with
  // the samples taken to start 44 bytes into the file.
  EXPECT_EQ(voice.Cursor().position, dataStart + (voice.PlayPosition() + 3 * kRate) * kFrameBytes)
      << "the three buffers hold the three seconds after the play position";
}

// All kSlotCount voices get a channel. The extra voice gets none, and its first refill reports the
// end.
TEST(OpenAlVoiceTest, SixteenVoicesSoundAndTheSeventeenthFinishesAtItsFirstRefill) {
  cSoundImpl backEnd;
  std::unique_ptr<cSoundDecoder> decoder = StereoTone(0.2);
  std::vector<std::unique_ptr<cInspectedVoice>> voices;
  for (int index = 0; index < cSoundImpl::kSlotCount + 1; ++index) {
    voices.push_back(std::make_unique<cInspectedVoice>(backEnd, *decoder));
    voices.back()->Open();
  }
  cInspectedVoice& last = *voices.back();
  for (int index = 0; index < cSoundImpl::kSlotCount; ++index) EXPECT_TRUE(voices[index]->HasChannel());
  EXPECT_FALSE(last.HasChannel());
  EXPECT_FALSE(last.Refill());

  voices.front()->Close();
  last.Open();
  EXPECT_TRUE(last.HasChannel()) << "a slot given back is free again";
}

// The back end is built with a device name that does not exist. The error must be logged exactly
// once, the voice never gets a channel, and playing it ends at the first refill.
TEST(OpenAlVoiceTest, WithoutADeviceEveryVoiceFinishesSilently) {
  cDebugCapture log;
  cSoundImpl backEnd("no such sound device");
  EXPECT_FALSE(backEnd.IsDeviceReady());
  EXPECT_EQ(Count(log.Text(), "source\\openal\\cOpenAlSound(46): Error: cSoundImpl: Error!! Unable Initialize sound device!"), 1u)
      << log.Text();
  std::unique_ptr<cSoundDecoder> decoder = StereoTone(0.2);
  cInspectedVoice voice(backEnd, *decoder);
  voice.Open();
  EXPECT_FALSE(voice.HasChannel());
  voice.Play();
  EXPECT_FALSE(voice.Refill());
}

TEST(OpenAlVoiceTest, OnlyWholeFramesReachTheOutput) {
  // A WAVE whose data ends inside a frame: the tail plays, the broken frame does not.
  cSoundImpl backEnd;
  cWaveLayout layout;
  // The two extra bytes are less than one 4-byte frame.
  layout.data = PcmBytes(MakeTone(2, kRate, 0.1)) + "xy";
  std::unique_ptr<cSoundDecoder> decoder = DecodeSound(MakeWave(layout));
  cInspectedVoice voice(backEnd, *decoder);
  Start(voice);
  EXPECT_EQ(voice.Queued(), 1);
}

TEST(SoundImplThreadTest, TheSoundThreadStepsTheUpdateUnderTheBackEndLock) {
  cSoundImpl backEnd;
  std::atomic<int> steps{0};
  // The lambda has a + in front, so it must capture nothing to become a plain function pointer. A
  // static pointer therefore carries the counter in.
  static std::atomic<int>* stepCounter = nullptr;
  stepCounter = &steps;
  backEnd.SetStepDelegate(MakeDelegate(+[](cSoundOutput*) { ++*stepCounter; }));
  backEnd.Resume();
  const Clock::time_point end = Clock::now() + 3s;
  while (steps < 2 && Clock::now() < end) std::this_thread::sleep_for(10ms);
  EXPECT_GE(steps.load(), 2);
  {
    cAutoLock lock(backEnd.Lock());
    const int before = steps;
    // Holding the back end's lock for 300 ms must stop every step.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(steps.load(), before) << "no step runs while the main thread holds the lock";
  }
  backEnd.Stop();
  EXPECT_FALSE(backEnd.IsRunning());
}

TEST(SoundImplThreadTest, AStopEndsTheWaitBetweenStepsAtOnce) {
  // A step period the test would hang on: only the stop can end the wait.
  cSoundImpl backEnd(nullptr, 60'000);
  std::atomic<int> steps{0};
  cEvent stepped(false, true);
  static std::atomic<int>* stepCounter = nullptr;
  static cEvent* stepSignal = nullptr;
  stepCounter = &steps;
  stepSignal = &stepped;
  backEnd.SetStepDelegate(MakeDelegate(+[](cSoundOutput*) {
    ++*stepCounter;
    stepSignal->Set();
  }));
  backEnd.Resume();
  // The wait returns after the first step, and the thread then sits in the long wait.
  stepped.Wait();
  backEnd.Stop();
  EXPECT_FALSE(backEnd.IsRunning());
  EXPECT_EQ(steps.load(), 1);
  // Once stopped, a step still updates but no longer waits, and ends the thread.
  EXPECT_FALSE(backEnd.Step());
  EXPECT_EQ(steps.load(), 2);
}

// The tone plays in a fresh process, since OpenAL reads its configuration once per process. That
// process is a child of this one and writes into a folder named after this process.
std::filesystem::path OutputFolderOf(pid_t testProcess) {
  // The child passes getppid() and the parent passes getpid(), so both reach the same folder.
  // Naming it by process keeps separate test runs apart.
  return std::filesystem::temp_directory_path() / ("engine_sound_output_" + std::to_string(testProcess));
}

TEST(SoundOutputTest, AToneReachesTheOutputDevice) {
  // EXPECT_EXIT runs the block in a child process. The child points OpenAL Soft at its wave driver
  // through ALSOFT_DRIVERS and a config file, plays a 0.5 s tone, and ends with _Exit(0). _Exit
  // skips destructors, so the inner scope closes the voice and destroys the back end first,
  // letting the output file be written before exit.
  EXPECT_EXIT(
      {
        const std::filesystem::path folder = OutputFolderOf(getppid());
        std::filesystem::create_directories(folder);
        const std::string config = (folder / "alsoft.conf").string();
        cTempFolder::WriteFile(config, "[general]\ndrivers = wave\n[wave]\nfile = " +
                                           (folder / "output.wav").string() + "\n");
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", config.c_str(), 1);
        {
          auto backEnd = std::make_unique<cSoundImpl>();
          std::unique_ptr<cSoundDecoder> decoder = StereoTone(0.5);
          cInspectedVoice voice(*backEnd, *decoder);
          Start(voice);
          RefillFor(voice, 3s);
          voice.Close();
          backEnd.reset();
        }
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");

  const std::filesystem::path folder = OutputFolderOf(getpid());
  const std::string file = cTempFolder::ReadFile((folder / "output.wav").string());
  std::filesystem::remove_all(folder);
  ASSERT_GE(file.size(), 44u);
  uint32_t bytesPerSecond = 0;
  // Offset 28 of a standard WAVE header holds the byte rate, bytes per second.
  std::memcpy(&bytesPerSecond, file.data() + 28, 4);
  const size_t data = file.find("data");
  ASSERT_NE(data, std::string::npos);
  // The samples begin 8 bytes after "data", past the chunk id and its 4-byte size.
  const std::string samples = file.substr(data + 8);
  // At least 0.45 s of output must exist, which allows some slack for the 0.5 s tone.
  EXPECT_GE(samples.size(), bytesPerSecond * 0.45);
  EXPECT_NE(samples.find_first_not_of('\0'), std::string::npos) << "the output is not silent";
}
