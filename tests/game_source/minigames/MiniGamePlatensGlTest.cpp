/*
 * Plays the platens sequence minigame as a player would. WatchDemonstration learns each round's
 * notes by seeing which rollers start "wal1" during the demonstration, and Repeat clicks those
 * rollers back, waiting before each click until the game is idle. The tests cover winning every
 * round, a mistake that lights the red lamps and replays a sequence of the same length, clicks
 * that are ignored during the pause, the demonstration or a roller's motion, and a scene with a
 * single roller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/cMiniGamePlatens.h"
#include "SequenceMiniGameFixture.h"

namespace {

// The demo's "platens": six rollers whose "wal1" lasts 0.25 s, five red and five green lamps
// lighting with "fadeon" (0.25 s). A test learns each sequence by watching which roller starts
// "wal1" during the demonstration, as a player would.
class MiniGamePlatensGlTest : public cSequenceMiniGameFixture<cMiniGamePlatens> {
 protected:
  void SetUp() override { Create("platens", 3); }

  // The rollers that start "wal1" until the demonstration is over. A roller that sounds again
  // may start over in the frame its note ends: its motion time then falls.
  std::vector<size_t> WatchDemonstration() {
    std::vector<size_t> notes;
    // Holds each roller's last seen "wal1" time, or -1 while that motion is not playing.
    std::vector<float> times(minigame->GetRollers().size());
    auto timeOf = [&](size_t index) {
      const cObjectAnimation& motion = minigame->GetRollers()[index]->ObjectAnimation();
      return motion.IsMotionPlaying("wal1") ? motion.GetMotionTime("wal1") : -1.0f;
    };
    // The player's last note may still sound.
    for (size_t index = 0; index < times.size(); ++index) times[index] = timeOf(index);
    // The check runs once per frame, for at most 10 s.
    const bool ended = game.RunUntil(
        [&] {
          for (size_t index = 0; index < times.size(); ++index) {
            const float now = timeOf(index);
            // A note counts when a roller's motion starts, or when its time falls because it
            // started over; for example 0.2 in one frame and 0.05 in the next counts the same
            // roller again.
            if (now >= 0 && (times[index] < 0 || now < times[index])) notes.push_back(index);
            times[index] = now;
          }
          return !minigame->IsDemonstrating();
        },
        10);
    // A timeout is recorded as a failure, but the notes seen so far are still returned.
    EXPECT_TRUE(ended);
    return notes;
  }
  void ClickRoller(size_t index) {
    // Waiting first keeps a click from landing while a motion plays, when it would be ignored.
    ASSERT_TRUE(WaitIdle());
    game.ClickObject(minigame->GetRollers()[index]);
  }
  void Repeat(const std::vector<size_t>& notes) {
    for (size_t note : notes) ClickRoller(note);
  }
  bool LampLights(const std::vector<cGameObject*>& lamps, size_t number) const {
    // Lamps are numbered from 1, so number must lie between 1 and the number of lamps.
    return lamps[number - 1]->ObjectAnimation().IsMotionPlaying("fadeon");
  }
};

}  // namespace

TEST_F(MiniGamePlatensGlTest, FiveRepeatedRoundsLightTheGreenLampsAndWin) {
  for (int32_t round = 0; round < cMiniGamePlatens::kRounds; ++round) {
    SCOPED_TRACE(round);
    const std::vector<size_t> notes = WatchDemonstration();
    ASSERT_EQ(notes.size(), size_t(cMiniGamePlatens::NotesOfRound(round)));
    ASSERT_EQ(std::vector<size_t>(minigame->GetSequence().begin(), minigame->GetSequence().end()), notes);
    // The same roller never sounds twice in a row.
    for (size_t note = 1; note < notes.size(); ++note) EXPECT_NE(notes[note], notes[note - 1]);
    // Clearing the record keeps the sound counts below to the player's repeat alone.
    GetSoundSet()->ClearRecord();
    Repeat(notes);
    EXPECT_EQ(minigame->GetRound(), round + 1);
    EXPECT_TRUE(LampLights(minigame->GetGreenLamps(), size_t(round + 1)));
    EXPECT_EQ(Played("bingo"), 1);
    EXPECT_EQ(Played("error"), 0);
    // The last roller's melody sounds once for each time it appears in the sequence.
    EXPECT_EQ(Played("melody" + std::to_string(notes.back() + 1)), std::count(notes.begin(), notes.end(), notes.back()));
    if (round + 1 < cMiniGamePlatens::kRounds) {
      EXPECT_TRUE(minigame->IsDemonstrating());
    }
  }
  game.Frame();
  EXPECT_TRUE(minigame->IsSolved()) << "while the last lamp lights up";
  EXPECT_EQ(Played("victory"), 1);
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(minigame->GetResult(), "win");
}

TEST_F(MiniGamePlatensGlTest, AMistakeLightsTheRedLampsAndPlaysANewSequenceOfTheSameLength) {
  Repeat(WatchDemonstration());
  ASSERT_EQ(minigame->GetRound(), 1);
  const std::vector<size_t> notes = WatchDemonstration();
  ASSERT_EQ(notes.size(), 3u);
  ClickRoller(notes[0]);
  GetSoundSet()->ClearRecord();
  // Clicks roller 1 when the expected roller is 0, and roller 0 otherwise, so the click is always
  // wrong.
  ClickRoller(notes[1] == 0 ? 1 : 0);
  EXPECT_EQ(Played("error"), 1);
  EXPECT_TRUE(minigame->IsDemonstrating());
  EXPECT_EQ(minigame->GetRound(), 1);
  EXPECT_FALSE(LampLights(minigame->GetRedLamps(), 1)) << "the first round was won";
  for (size_t lamp = 2; lamp <= 5; ++lamp) EXPECT_TRUE(LampLights(minigame->GetRedLamps(), lamp)) << lamp;
  const std::vector<size_t> again = WatchDemonstration();
  EXPECT_EQ(again.size(), 3u);
  Repeat(again);
  EXPECT_EQ(minigame->GetRound(), 2);
}

TEST_F(MiniGamePlatensGlTest, ClicksDuringThePauseTheDemonstrationAndAnyMotionAreIgnored) {
  cGameObject* roller = minigame->GetRollers()[0];
  // Half a second in, the pause before the first note is still running.
  game.RunFor(0.5f);
  GetSoundSet()->ClearRecord();
  game.ClickObject(roller);
  EXPECT_EQ(Played("error") + Played("melody1"), 0) << "during the pause";
  ASSERT_TRUE(game.RunUntil([&] { return !minigame->GetSequence().empty(); }, 2)) << "the first note plays";
  game.ClickObject(roller);
  EXPECT_EQ(Played("error"), 0) << "during the demonstration";
  EXPECT_EQ(minigame->GetRepeated(), 0);
  ASSERT_TRUE(game.RunUntil([&] { return !minigame->IsDemonstrating(); }, 5));
  cGameObject* first = minigame->GetRollers()[size_t(minigame->GetSequence()[0])];
  ASSERT_TRUE(WaitIdle());
  game.ClickObject(first);
  ASSERT_TRUE(first->ObjectAnimation().IsMotionPlaying("wal1"));
  GetSoundSet()->ClearRecord();
  // A second click on the roller while its note plays is dropped, so the repeated count stays at
  // 1.
  game.ClickObject(first);
  EXPECT_EQ(Played("error"), 0) << "while the note plays";
  EXPECT_EQ(minigame->GetRepeated(), 1);
}

TEST_F(MiniGamePlatensGlTest, WithOneRollerEveryNoteIsThatRoller) {
  // Replaces the scene with a single roller, "walik_1", whose "wal1" lasts 0.25 s.
  game.AddSceneResource("platens",
                        "<geometry name=\"walik_1\" model=\"sequence_minigames.walik_1\" "
                        "motion=\"sequence_minigames.blink\" local=\"1 0 0 0 1 0 0 0 1 512 384 0\">"
                        "<add_motion name=\"wal1\" first=\"0\" last=\"1\" length=\"0.25\"/></geometry>");
  minigame = dynamic_cast<cMiniGamePlatens*>(CreateMiniGame("platens", game.Scene().GetDefaultCamera()));
  ASSERT_NE(minigame, nullptr);
  ASSERT_EQ(minigame->GetRollers().size(), 1u);
  Open();
  for (int32_t round = 0; round < 3; ++round) {
    const std::vector<size_t> notes = WatchDemonstration();
    // Every note is roller 0, so each one is seen only because its motion starts over after the
    // last note ends.
    EXPECT_EQ(notes.size(), size_t(cMiniGamePlatens::NotesOfRound(round))) << "each note waits for the last to end";
    EXPECT_EQ(minigame->GetSequence(), std::vector<int32_t>(size_t(cMiniGamePlatens::NotesOfRound(round)), 0));
    Repeat(notes);
  }
  EXPECT_EQ(minigame->GetRound(), 3);
}
