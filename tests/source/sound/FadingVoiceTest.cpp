/*
 * Tests cFadingVoice's state machine through a fake that records each output call as a string
 * instead of driving a device. Play, Start, Stop, Update, Pause and Resume move a voice between
 * new, stopped, fading in, playing and fading out. Each case checks the state, the fade's
 * remaining time and duration, and the calls made. During a fade in, the level is 1 minus
 * remaining/duration; during a fade out it is remaining/duration. The gain sent is group volume
 * times voice volume times that level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "source/core/StringUtils.h"
#include "source/sound/cFadingVoice.h"

namespace {

using State = cFadingVoice::State;

// A voice whose output only records what it was told. Its stream can be made to end at the next
// open or refill, as a voice without a slot or at the end of its sound sees it.
class cFakeVoice : public cFadingVoice {
 public:
  std::vector<std::string> calls;
  float groupVolume = 1.0f;
  bool streamEnds = false;

  // Returns and clears the calls, so each check sees only those made since the previous take.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

 private:
  // When streamEnds is set, opening and refilling call Stop(0) from inside the output, as a stream
  // reaching its end would.
  void OpenOutput() override {
    calls.push_back("open");
    if (streamEnds) Stop(0.0f);
  }
  void CloseOutput() override { calls.push_back("close"); }
  void RefillOutput() override {
    calls.push_back("refill");
    if (streamEnds) Stop(0.0f);
  }
  void RewindOutput() override { calls.push_back("rewind"); }
  void SetOutputGain(float gain) override {
    char text[256];
    // Three decimals let gains compare as text: 0.5 becomes "gain 0.500".
    FormatString(text, "gain %.3f", static_cast<double>(gain));
    calls.push_back(text);
  }
  void PlayOutput() override { calls.push_back("play"); }
  void PauseOutput() override { calls.push_back("pause"); }
  float GroupVolume() override { return groupVolume; }
};

using Calls = std::vector<std::string>;

// Ways to bring a voice into a state with a known fade.
void Stopped(cFakeVoice& voice) { voice.Stop(0.0f); }
// Fade duration stays 0, which the table calls a voice that never faded.
void PlayingUnfaded(cFakeVoice& voice) { voice.Play(0.0f); }
// Fading in over 1 s, a quarter done.
void FadingIn(cFakeVoice& voice) {
  // 0.75 of the 1 s fade remains.
  voice.Play(1.0f);
  voice.Update(0.25f);
}
// Faded in over 1 s, now playing.
void PlayingFaded(cFakeVoice& voice) {
  // The 1.5 s update overshoots, leaving the voice still fading in with -0.5 remaining. The next
  // update switches it to playing, and the duration stays 1.
  voice.Play(1.0f);
  voice.Update(1.5f);
  voice.Update(0.0f);
}
// Fading out over 2 s, a quarter done.
void FadingOut(cFakeVoice& voice) {
  // Stop(2) sets 2 s remaining, and the update leaves 1.5.
  PlayingFaded(voice);
  voice.Stop(2.0f);
  voice.Update(0.5f);
}
// Faded out over 2 s, now stopped.
void StoppedFaded(cFakeVoice& voice) {
  // The 2.5 s update overshoots, and the next update stops the voice. The duration stays 2.
  PlayingFaded(voice);
  voice.Stop(2.0f);
  voice.Update(2.5f);
  voice.Update(0.0f);
}

struct Case {
  const char* name;
  std::function<void(cFakeVoice&)> prepare;
  std::function<void(cFakeVoice&)> operation;
  State state;
  float remaining;
  float duration;
  Calls calls;
};

}  // namespace

TEST(FadingVoiceTest, StateMachine) {
  // Turning round keeps the level. A fade out at 1.5 of 2 s is at level 0.75. Start(2) then fades
  // in from 0.75, so 0.5 of 2 s remains. Likewise a fade in at 0.75 of 1 s is at level 0.25, and
  // Stop(2) fades out from there with 0.5 s remaining. Fades of 0.0001 s, and Stop on a voice
  // whose duration is 0, stop at once. Starting without a fade leaves the remaining time and
  // duration as they were.
  const Case cases[] = {
      {"start turns a fade-out round at the level reached", FadingOut, [](cFakeVoice& v) { v.Start(2.0f); },
       State::kFadingIn, 0.5f, 2.0f, {}},
      {"start without fade restarts a fading-out voice at full level", FadingOut,
       [](cFakeVoice& v) { v.Start(0.0f); }, State::kPlaying, 1.5f, 2.0f, {"open", "gain 1.000", "play"}},
      {"start with fade on a stopped voice fades in from silence", Stopped, [](cFakeVoice& v) { v.Start(0.5f); },
       State::kFadingIn, 0.5f, 0.5f, {"open", "gain 0.000", "play"}},
      {"start without fade on a stopped voice plays at once", Stopped, [](cFakeVoice& v) { v.Start(0.0f); },
       State::kPlaying, 0.0f, 0.0f, {"open", "gain 1.000", "play"}},
      {"start on a new voice does nothing", [](cFakeVoice&) {}, [](cFakeVoice& v) { v.Start(1.0f); }, State::kNew,
       0.0f, 0.0f, {}},
      {"start on a fading-in voice does nothing", FadingIn, [](cFakeVoice& v) { v.Start(0.0f); }, State::kFadingIn,
       0.75f, 1.0f, {}},
      {"start on a playing voice does nothing", PlayingUnfaded, [](cFakeVoice& v) { v.Start(1.0f); },
       State::kPlaying, 0.0f, 0.0f, {}},
      {"stop turns a fade-in round at the level reached", FadingIn, [](cFakeVoice& v) { v.Stop(2.0f); },
       State::kFadingOut, 0.5f, 2.0f, {}},
      {"stop fades out a voice that faded before", PlayingFaded, [](cFakeVoice& v) { v.Stop(2.0f); },
       State::kFadingOut, 2.0f, 2.0f, {}},
      {"stop with fade on a voice that never faded stops at once", PlayingUnfaded,
       [](cFakeVoice& v) { v.Stop(2.0f); }, State::kStopped, 0.0f, 0.0f, {"close"}},
      {"stop with fade on a fading-out voice does nothing", FadingOut, [](cFakeVoice& v) { v.Stop(1.0f); },
       State::kFadingOut, 1.5f, 2.0f, {}},
      {"stop with fade on a voice stopped after a fade does nothing", StoppedFaded,
       [](cFakeVoice& v) { v.Stop(1.0f); }, State::kStopped, 0.0f, 2.0f, {}},
      {"stop with the shortest fade stops at once", FadingIn, [](cFakeVoice& v) { v.Stop(0.0001f); },
       State::kStopped, 0.75f, 1.0f, {"close"}},
      {"update fades in", FadingIn, [](cFakeVoice& v) { v.Update(0.25f); }, State::kFadingIn, 0.5f, 1.0f,
       {"gain 0.500", "refill"}},
      {"update past the fade-in's end clamps the level", FadingIn, [](cFakeVoice& v) { v.Update(1.0f); },
       State::kFadingIn, -0.25f, 1.0f, {"gain 1.000", "refill"}},
      {"update after the fade-in plays", FadingIn,
       [](cFakeVoice& v) {
         // The first update leaves -0.25 with the gain clamped to 1. The second update switches to
         // playing, still sending gain 1 and refilling.
         v.Update(1.0f);
         v.TakeCalls();
         v.Update(0.1f);
       },
       State::kPlaying, 0.0f, 1.0f, {"gain 1.000", "refill"}},
      {"update of a playing voice refills", PlayingUnfaded, [](cFakeVoice& v) { v.Update(0.2f); }, State::kPlaying,
       0.0f, 0.0f, {"refill"}},
      {"update fades out", FadingOut, [](cFakeVoice& v) { v.Update(0.5f); }, State::kFadingOut, 1.0f, 2.0f,
       {"gain 0.500", "refill"}},
      {"update after the fade-out stops", FadingOut,
       [](cFakeVoice& v) {
         // 1.5 - 1.5 leaves 0. The next update only closes, with no refill.
         v.Update(1.5f);
         v.TakeCalls();
         v.Update(0.1f);
       },
       State::kStopped, 0.0f, 2.0f, {"close"}},
      {"update of a paused voice does nothing", FadingIn,
       [](cFakeVoice& v) {
         // The pause call is taken away, so the check shows that an update while paused calls
         // nothing and leaves 0.75 remaining.
         v.Pause();
         v.TakeCalls();
         v.Update(0.25f);
       },
       State::kFadingIn, 0.75f, 1.0f, {}},
      {"update of a stopped voice does nothing", Stopped, [](cFakeVoice& v) { v.Update(0.25f); }, State::kStopped,
       0.0f, 0.0f, {}},
      {"play stops, rewinds and starts", FadingOut, [](cFakeVoice& v) { v.Play(0.0f); }, State::kPlaying, 1.5f,
       2.0f, {"close", "rewind", "open", "gain 1.000", "play"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cFakeVoice voice;
    c.prepare(voice);
    // Calls made while preparing are dropped, so only the operation's calls are compared.
    voice.TakeCalls();
    c.operation(voice);
    EXPECT_EQ(voice.GetState(), c.state);
    EXPECT_FLOAT_EQ(voice.FadeRemaining(), c.remaining);
    EXPECT_FLOAT_EQ(voice.FadeDuration(), c.duration);
    EXPECT_EQ(voice.TakeCalls(), c.calls);
  }
}

// Two updates leave 0.5 of 1 s, so the level is 0.5. Stop(4) fades out from 0.5, leaving 2 s, and
// the next update sends gain 0.5. The 1 s update leaves 1 of 4 s, which is level 0.25. Start(2)
// then fades in from 0.25 with 1.5 of 2 s left, so the gain stays 0.25.
TEST(FadingVoiceTest, AFadeTurnsRoundWithoutAJumpInLevel) {
  cFakeVoice voice;
  voice.Play(1.0f);
  voice.Update(0.25f);
  voice.Update(0.25f);
  voice.TakeCalls();
  voice.Stop(4.0f);
  voice.Update(0.0f);
  EXPECT_EQ(voice.TakeCalls(), (Calls{"gain 0.500", "refill"})) << "fading out from the half reached";
  voice.Update(1.0f);
  voice.Start(2.0f);
  voice.Update(0.0f);
  EXPECT_EQ(voice.TakeCalls(), (Calls{"gain 0.250", "refill", "gain 0.250", "refill"}))
      << "fading in from the quarter reached";
}

// SetVolume on a new voice already sends 0.5 × 0.8 = 0.4. Play starts at level 0, and a quarter of
// the 2 s fade later the level is 0.25, giving 0.25 × 0.4 = 0.1. GetVolume returns the voice's own
// 0.8, not the product.
TEST(FadingVoiceTest, TheGainIsTheGroupVolumeTimesTheVoiceLevel) {
  cFakeVoice voice;
  voice.groupVolume = 0.5f;
  voice.SetVolume(0.8f);
  voice.Play(2.0f);
  voice.Update(0.5f);
  EXPECT_EQ(voice.TakeCalls(), (Calls{"gain 0.400", "close", "rewind", "open", "gain 0.000", "play", "gain 0.100",
                                      "refill"}));
  EXPECT_FLOAT_EQ(voice.GetVolume(), 0.8f);
}

// A second Pause or Resume records nothing, so only one "pause" and one "play" appear. The fade
// loses no time while paused.
TEST(FadingVoiceTest, WhilePausedTheFadeStandsStill) {
  cFakeVoice voice;
  voice.Play(1.0f);
  voice.Pause();
  voice.Pause();
  voice.Update(0.5f);
  EXPECT_FLOAT_EQ(voice.FadeRemaining(), 1.0f);
  voice.Resume();
  voice.Resume();
  voice.Update(0.5f);
  EXPECT_FLOAT_EQ(voice.FadeRemaining(), 0.5f);
  EXPECT_EQ(voice.TakeCalls(), (Calls{"close", "rewind", "open", "gain 0.000", "play", "pause", "play",
                                      "gain 0.500", "refill"}));
}

TEST(FadingVoiceTest, TheEndOfTheStreamStopsTheVoice) {
  cFakeVoice voice;
  voice.Play(0.0f);
  voice.streamEnds = true;
  voice.Update(0.2f);
  EXPECT_EQ(voice.GetState(), State::kStopped);
}

// As a voice without a free slot (or without a device) sees it: it starts, then stops at its
// first refill.
TEST(FadingVoiceTest, AVoiceWhoseStreamEndsAtOnceStartsAndStopsAtItsFirstRefill) {
  // The Stop(0) made inside OpenOutput does not leave the voice stopped: after Play it is fading
  // in or playing. Only the stop at the first refill stops it.
  for (float fadeIn : {0.0f, 1.0f}) {
    SCOPED_TRACE(fadeIn);
    cFakeVoice voice;
    voice.streamEnds = true;
    voice.Play(fadeIn);
    EXPECT_EQ(voice.GetState(), fadeIn > 0 ? State::kFadingIn : State::kPlaying);
    voice.Update(0.2f);
    EXPECT_EQ(voice.GetState(), State::kStopped);
  }
}
