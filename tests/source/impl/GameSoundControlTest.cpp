#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "source/core/cConfig.h"
#include "source/core/cMemoryStream.h"
#include "source/impl/cGameSoundControl.h"
#include "source/sound/cSoundManager.h"
#include "source/sound/cSoundSet.h"
#include "source/sound/cSoundVoice.h"
#include "sources/win32/cWin32Application.h"
#include "support/HeldScene.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"
#include "support/ObjectProbes.h"

namespace {

// "moves.keys": key times 0, 0.5, 1, 1.5 and 2 s.
std::string KeyScene() {
  cGSceneWriter writer;
  GSceneTrack track;
  track.name = writer.Name("keys");
  track.keyTimes = writer.Append(writer.content.keyTimes, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f});
  track.translations = writer.Append(writer.content.values3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  writer.content.tracks.push_back(track);
  return writer.Write();
}

// The sounds "door" and "hum", short tones over memory. Made before the sound manager, so the
// exit list deletes them after the manager has deleted the voices that read them.
class cCueSounds : public cSingletonService<cCueSounds> {
 public:
  cCueSounds() {
    for (const char* name : {"door", "hum"}) {
      cWaveLayout layout;
      layout.channels = 1;
      layout.rate = 8000;
      layout.data = PcmBytes(MakeTone(1, 8000, 0.5));
      const std::string bytes = MakeWave(layout);
      auto* data = new cMemoryStream;
      data->Write(bytes.data(), uint32_t(bytes.size()));
      cResourceDescriptor descriptor;
      descriptor.SetStream(data);
      mSounds.push_back(std::make_unique<cResourceSound>(name, descriptor));
      mSounds.back()->Register();
    }
  }

 private:
  std::vector<std::unique_ptr<cResourceSound>> mSounds;
};

// The engine's sound services start fresh in each test's process, as the game entry makes them.
class GameSoundControlTest : public cSceneObjectTest {
 protected:
  void SetUp() override {
    cSceneObjectTest::SetUp();
    setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);
    GetResourceManager();
    GetApplication();
    GetConfig()->Set("short_name", "cuetest");
    cCueSounds::Instance();
    GetSoundManager();
  }

  static std::vector<std::string> PlayedSounds() {
    std::vector<std::string> names;
    for (const cSoundVoice* voice : GetSoundSet()->SoundVoices()) names.push_back(voice->Sound()->Name());
    return names;
  }

  cTempFolder dataHome;
};

}  // namespace

TEST_F(GameSoundControlTest, CueTextsGiveTimeSoundAndLoop) {
  cCueSounds::Instance();
  const struct {
    const char* text;
    float time;
    const char* sound;
    bool loop;
  } cases[] = {
      {"0.5, door", 0.5f, "door", false},
      {"1.0, hum, loop", 1.0f, "hum", true},
      {" 2 ,  hum,  loop ", 2.0f, "hum", true},
      {"1, hum, Loop", 1.0f, "hum", false},
      {"1, hum, loop, again", 1.0f, "hum", false},
      {"3, nowhere", 3.0f, "", false},
      {"door", 0.0f, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const cGameSoundControl::cCue cue = cGameSoundControl::ParseCue(c.text);
    EXPECT_EQ(cue.time, c.time);
    EXPECT_EQ(cue.sound ? cue.sound->Name() : std::string(), c.sound);
    EXPECT_EQ(cue.loop, c.loop);
  }
}

// The cues are read up to the first missing number. The first update after loading plays
// nothing; later ones play each cue whose time the current key passed since the update before.
TEST_F(GameSoundControlTest, CuesPlayAsTheMotionsCurrentKeyPassesTheirTimes) {
  cHeldScene held("moves", KeyScene());
  cGameSoundControl control("control", nullptr);
  control.SetString("sound1", "0.5, door");
  control.SetString("sound2", "1.0, hum, loop");
  control.SetString("sound4", "0.25, door");
  control.OnLoaded();
  ASSERT_EQ(control.GetCues().size(), 2u);
  EXPECT_TRUE(control.GetCues()[1].loop);

  control.ObjectAnimation().SetTrack("moves.keys");
  control.ObjectAnimation().GetPlayer()->AddMotion("open", {0, 2, 2, false});
  control.ObjectAnimation().PlayMotion("open");
  const struct {
    float dt;
    std::vector<std::string> played;
  } steps[] = {
      {0.1f, {}},  // the current key is at 0.5 already, but the first update is skipped
      {0.1f, {"door"}},
      {0.2f, {"door"}},  // still the key at 0.5
      {0.4f, {"door", "hum"}},
      {0.5f, {"door", "hum"}},
  };
  for (size_t index = 0; index < std::size(steps); ++index) {
    SCOPED_TRACE(index);
    control.Update(steps[index].dt);
    EXPECT_EQ(PlayedSounds(), steps[index].played);
  }
}
