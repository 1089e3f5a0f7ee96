#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "source/sound/cFadingVoice.h"
#include "source/sound/cSoundSet.h"
#include "source/sound/cSoundVoice.h"
#include "sources/cKeptMusic.h"
#include "support/DebugCapture.h"
#include "support/cLocationGlFixture.h"

namespace {

// "cat" plays the model animation "idle" (1 s, once); "slider" has the motions "slide" (0.5 s) and
// "spin" (0.5 s, looping); "flag" starts hidden.
const std::string kStage =
    "<geometry name=\"cat\" model=\"location1.cat_b\" tooltip=\"true\" " + Place(200, 200, 0) +
    "/><geometry name=\"slider\" model=\"location1.key\" tooltip=\"true\" motion=\"tracks.move\" " +
    Place(600, 200, 0) +
    "><add_motion name=\"slide\" first=\"0\" last=\"1\" length=\"0.5\"/>"
    "<add_motion name=\"spin\" first=\"0\" last=\"1\" length=\"0.5\" loop=\"true\"/></geometry>"
    "<geometry name=\"flag\" model=\"location1.book\" " +
    Place(400, 500, 0) + "/>";

std::string Command(const std::string& keyword, const std::string& items, const std::string& then = "") {
  return "<" + keyword + ">" + items + then + "</" + keyword + ">";
}
std::string Delay(const std::string& time, const std::string& then) {
  return Command("delay", Item(time), then);
}
// The end of every scenario here: waits for a click that never comes.
const std::string kWaitForever = Delay("click", "");
// A plain "delay", then "flag" shows.
const std::string kFlagAfterPlainDelay = Command("delay", "", Command("show", Item("flag"), kWaitForever));

class AnimationSoundCommandsGlTest : public cLocationGlFixture {
 protected:
  // A new room whose "main" holds the commands; the scenario starts as it opens.
  cLocationForm* OpenStage(const std::string& commands) {
    const std::string name = "stage_" + std::to_string(++mRooms);
    AddLocation(name, kStage, MainState(commands));
    return Open(name);
  }
  static int VoicesOf(const std::string& sound) {
    const std::vector<cSoundVoice*>& voices = GetSoundSet()->SoundVoices();
    return int(std::count_if(voices.begin(), voices.end(),
                             [&](cSoundVoice* voice) { return voice->Sound()->Name() == sound; }));
  }

 private:
  int mRooms = 0;
};

}  // namespace

// What "animation" and "sound" start is tracked, so a plain "delay" after them waits for it: not a
// looping motion, not what an earlier "animation" started, not a motion or sound nobody has.
TEST_F(AnimationSoundCommandsGlTest, APlainDelayWaitsForWhatTheLastAnimationOrSoundStarted) {
  struct cCase {
    const char* name;
    std::string commands;
    float earliest, latest;
  };
  const cCase cases[] = {
      {"a model animation", Command("animation", Item("idle"), kFlagAfterPlainDelay), 1.0f, 1.1f},
      {"a looping motion", Command("animation", Item("spin"), kFlagAfterPlainDelay), 0, 0.1f},
      {"the second animation",
       Command("animation", Item("idle"), Command("animation", Item("slide"), kFlagAfterPlainDelay)), 0.5f,
       0.6f},
      {"a motion nobody has", Command("animation", Item("nothing"), kFlagAfterPlainDelay), 0, 0.1f},
      {"a sound", Command("sound", Item("victory"), kFlagAfterPlainDelay), 0.5f, 0.6f},
      {"no such sound", Command("sound", Item("no_such_sound"), kFlagAfterPlainDelay), 0, 0.1f},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    const double start = game.Time();
    cLocationForm* room = OpenStage(entry.commands);
    cGameObject* flag = room->FindChild("flag");
    ASSERT_TRUE(game.RunUntil([&] { return flag->IsVisible(); }, 2.0f));
    EXPECT_GE(game.Time() - start, entry.earliest);
    EXPECT_LE(game.Time() - start, entry.latest);
    if (std::string(entry.name) == "the second animation") {
      EXPECT_TRUE(room->ModelAnimation().IsPlaying("idle")) << "the first animation goes on";
    }
    room->MarkForDelete();
    game.Frame();
  }
}

// "animation_loop" keeps the motion going and tracks nothing; "animation_stop" stops it by name,
// and without a name it stops everything.
TEST_F(AnimationSoundCommandsGlTest, LoopedAnimationsRunUntilStoppedByNameOrAll) {
  for (const char* stop : {"slide", ""}) {
    SCOPED_TRACE(stop);
    const std::string items = *stop != '\0' ? Item(stop) : "";
    cLocationForm* room = OpenStage(
        Command("animation_loop", Item("slide"), Delay("1", Command("animation_stop", items, kWaitForever))));
    game.RunFor(0.75f);
    EXPECT_TRUE(room->ObjectAnimation().IsMotionPlaying("slide")) << "past its length";
    EXPECT_TRUE(room->ObjectAnimation().IsMotionLooping("slide"));
    EXPECT_FALSE(room->IsBusy());
    EXPECT_TRUE(game.RunUntil([&] { return !room->ObjectAnimation().IsMotionPlaying("slide"); }, 0.5f));
    room->MarkForDelete();
    game.Frame();
  }
}

// Each "soundloop" starts a voice, the name is stored once; "soundstop" stops every voice of it and
// takes the name away. A name no sound has does nothing.
TEST_F(AnimationSoundCommandsGlTest, LoopedSoundsAreStoredOnceAndStoppedTogether) {
  struct cCase {
    const char* sound;
    int voices;
  };
  for (const cCase& entry : {cCase{"vents", 2}, cCase{"no_such_sound", 0}}) {
    SCOPED_TRACE(entry.sound);
    cLocationForm* room =
        OpenStage(Command("soundloop", Item(entry.sound),
                          Command("soundloop", Item(entry.sound),
                                  Delay("1", Command("soundstop", Item(entry.sound), kWaitForever)))));
    game.RunFor(0.5f);
    EXPECT_EQ(VoicesOf(entry.sound), entry.voices) << "looping past the sound's length";
    EXPECT_EQ(progress.loopedSounds,
              entry.voices != 0 ? std::vector<std::string>{entry.sound} : std::vector<std::string>{});
    game.RunFor(0.75f);
    EXPECT_EQ(VoicesOf(entry.sound), 0);
    EXPECT_TRUE(progress.loopedSounds.empty());
    room->MarkForDelete();
    game.Frame();
  }
}

// "music" makes the track the record's and plays it; the same track again leaves it undisturbed;
// without a track the music fades out over 1.1 s and the record has none.
TEST_F(AnimationSoundCommandsGlTest, MusicSetsTheRecordsTrackOrFadesOut) {
  OpenStage(Command(
      "music", Item("track01"),
      Delay("1.5", Command("music", Item("track01"), Delay("0.5", Command("music", "", kWaitForever))))));
  const auto& music = GetSoundSet()->MusicEntries();
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(progress.musicTrack, "track01");
  cSoundVoice* track = music.front().voice;
  EXPECT_EQ(track->Sound()->Name(), "track01");
  const auto& kept = cKeptMusic::Instance()->Tracks();
  EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                          [](const cSoundResourceRef& sound) { return sound->Name() == "track01"; }));

  // Once faded in, the same track again goes on undisturbed.
  game.RunFor(1.75f);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music.front().voice, track);
  EXPECT_FALSE(music.front().fadingOut);
  EXPECT_EQ(progress.musicTrack, "track01");

  game.RunFor(0.5f);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_TRUE(music.front().fadingOut);
  EXPECT_EQ(track->GetState(), cFadingVoice::kFadingOut);
  EXPECT_FLOAT_EQ(track->FadeDuration(), 1.1f);
  EXPECT_EQ(progress.musicTrack, "");
}

// "sound_effects" works while the scenario loads: the first item is the period (180 s without a
// name), the others sounds whose "arg" is their weight (1 without one). A period of 0 or less plays
// no ambient sound, nor does one that is not a number, which the log names.
TEST_F(AnimationSoundCommandsGlTest, SoundEffectsSetThePeriodAndTheWeights) {
  struct cCase {
    const char* first;
    float period;
    bool plays;
    bool logged;
  };
  const cCase cases[] = {{"<item/>", 180, false, false},
                         {"<item name=\"30\"/>", 30, false, false},
                         {"<item name=\" 0.5 \"/>", 0.5f, true, false},
                         {"<item name=\"0\"/>", 0, false, false},
                         {"<item name=\"-2\"/>", -2, false, false},
                         {"<item name=\"often\"/>", 0, false, true},
                         {"<item name=\"\"/>", 0, false, true},
                         {"<item name=\"nan\"/>", 0, false, true}};
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.first);
    const std::string effects =
        Command("sound_effects",
                std::string(entry.first) + "<item name=\"ambient1\" arg=\"3\"/><item name=\"ambient2\"/>");
    cDebugCapture log;
    cLocationForm* room = OpenStage(kWaitForever + "</state><state name=\"never\">" + effects);
    EXPECT_EQ(room->GetRandomSoundPeriod(), entry.period);
    const auto& sounds = room->GetRandomSounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].sound->Name(), "ambient1");
    EXPECT_EQ(sounds[0].weight, 3.0f);
    EXPECT_EQ(sounds[1].weight, 1.0f);
    EXPECT_EQ(room->GetRandomSoundWeightSum(), 4.0f);
    EXPECT_EQ(log.Text().find("the sound_effects period") != std::string::npos, entry.logged) << log.Text();

    GetSoundSet()->ClearRecord();
    game.RunFor(2);
    const std::vector<cSoundSet::cCall>& calls = GetSoundSet()->Record();
    const auto ambient = std::count_if(calls.begin(), calls.end(), [](const cSoundSet::cCall& call) {
      return call.name == "ambient1" || call.name == "ambient2";
    });
    if (entry.plays) {
      EXPECT_GE(ambient, 2);
      EXPECT_LE(ambient, 5);
    } else {
      EXPECT_EQ(ambient, 0);
    }
    room->MarkForDelete();
    game.Frame();
  }
}
