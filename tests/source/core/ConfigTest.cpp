/*
 * Checks the configuration's load and save cycle in a temporary application-data folder. The
 * fixture points XDG_DATA_HOME there and makes a cConfig with short_name "vt2"; Load reads stored
 * items as text, BindKey ties a key to a variable and hands it the text held for that key, and
 * Save writes only the bound keys, in binding order, with their variables' current values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "source/core/cConfig.h"
#include "source/core/cVariableProperty.h"
#include "support/DebugCapture.h"
#include "support/TempFolder.h"

namespace {

const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A configuration of its own over a temporary application-data folder.
class ConfigTest : public testing::Test {
 protected:
  // The previous XDG_DATA_HOME is kept so TearDown can restore it; short_name is set before any
  // Load, as the expected folder and file carry that name.
  void SetUp() override {
    const char* previous = std::getenv("XDG_DATA_HOME");
    if (previous) mPreviousDataHome = previous;
    setenv("XDG_DATA_HOME", mTemp.Path().c_str(), 1);
    mConfig = new cConfig(mServices);
    mConfig->Set("short_name", "vt2");
  }
  void TearDown() override {
    // An empty previous value is treated as unset.
    if (mPreviousDataHome.empty()) {
      unsetenv("XDG_DATA_HOME");
    } else {
      setenv("XDG_DATA_HOME", mPreviousDataHome.c_str(), 1);
    }
  }

  std::string FolderPath() const { return mTemp.Path() + "/Gorvey's games/vt2"; }
  std::string FilePath() const { return FolderPath() + "/vt2.xml"; }
  void WriteStoredFile(const std::string& bytes) const {
    std::filesystem::create_directories(FolderPath());
    cTempFolder::WriteFile(FilePath(), bytes);
  }
  // Builds the exact saved text: header, outer and inner config elements, and the items, each
  // already prefixed by a newline and two tabs.
  static std::string Items(const std::string& lines) {
    return kHeader + "<config>\n\t<config>" + lines + "\n\t</config>\n</config>";
  }

  cTempFolder mTemp;
  std::string mPreviousDataHome;
  cSingletonList mServices;
  cConfig* mConfig = nullptr;
};

}  // namespace

TEST_F(ConfigTest, FirstStartMakesTheFolderAndSavesTheBoundKeysInBindOrder) {
  cDebugCapture capture;
  // With no file yet, Load logs that it could not open one but still makes the folder.
  mConfig->Load();
  EXPECT_TRUE(std::filesystem::is_directory(FolderPath()));
  EXPECT_NE(capture.Text().find("Could not open file"), std::string::npos);
  EXPECT_EQ(mConfig->GetLogDirectory(), mConfig->Folder());
  EXPECT_EQ(mConfig->Get("engine_directory"), mConfig->Folder());
  EXPECT_EQ(mConfig->Get("music_volume"), "1.0");
  EXPECT_EQ(mConfig->Get("log"), "true");

  int x = 10, y = 20, width = 1024, height = 768, bpp = 32;
  bool window = true;
  float music = 0.25f, sound = 1.0f;
  const std::pair<const char*, int*> ints[] = {
      {"video.x", &x}, {"video.y", &y}, {"video.width", &width}, {"video.height", &height}, {"video.bpp", &bpp}};
  for (const auto& [key, variable] : ints) mConfig->BindKey(key, cPropertyRef(new cIntProperty(variable)));
  mConfig->BindKey("video.window", cPropertyRef(new cBoolProperty(&window)));
  mConfig->BindKey("music_volume", cPropertyRef(new cFloatProperty(&music)));
  mConfig->BindKey("sound_volume", cPropertyRef(new cFloatProperty(&sound)));
  // Binding gave the variable the text already held for the key, the default "1.0".
  EXPECT_FLOAT_EQ(music, 1.0f);  // the default text reached the bound variable
  music = 0.25f;

  mConfig->Save();
  // "log" is absent though it has a default, as it was never bound; floats are written with six
  // decimals, 0.25 as 0.250000.
  EXPECT_EQ(cTempFolder::ReadFile(FilePath()),
            Items("\n\t\t<item id=\"video.x\" value=\"10\"/>"
                  "\n\t\t<item id=\"video.y\" value=\"20\"/>"
                  "\n\t\t<item id=\"video.width\" value=\"1024\"/>"
                  "\n\t\t<item id=\"video.height\" value=\"768\"/>"
                  "\n\t\t<item id=\"video.bpp\" value=\"32\"/>"
                  "\n\t\t<item id=\"video.window\" value=\"true\"/>"
                  "\n\t\t<item id=\"music_volume\" value=\"0.250000\"/>"
                  "\n\t\t<item id=\"sound_volume\" value=\"1.000000\"/>"));
  // Only the one file remains, so the save leaves no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FolderPath()), {}), 1);
}

TEST_F(ConfigTest, LoadedValuesReachLaterBindingsAndUnboundKeysAreDropped) {
  WriteStoredFile(kHeader +
                  "<config>\n<config>\n"
                  "<item id=\"music_volume\" value=\"0.5\"/>\n"
                  "<item id=\"extra\" value=\"kept as text\"/>\n"
                  "<item value=\"no id\"/>\n"
                  "<item id=\"no_value\"/>\n"
                  "<other id=\"video.x\" value=\"7\"/>\n"
                  "</config>\n</config>");
  mConfig->Load();
  // A loaded key never bound stays readable as text, yet Save drops it.
  EXPECT_EQ(mConfig->Get("extra"), "kept as text");
  EXPECT_FALSE(mConfig->Properties().Has("no_value"));

  float music = 1.0f;
  int x = 0;
  mConfig->BindKey("music_volume", cPropertyRef(new cFloatProperty(&music)));
  mConfig->BindKey("video.x", cPropertyRef(new cIntProperty(&x)));
  EXPECT_FLOAT_EQ(music, 0.5f);
  // The entry under the tag other still set video.x, so the tag's name is not checked.
  EXPECT_EQ(x, 7);

  mConfig->Save();
  EXPECT_EQ(cTempFolder::ReadFile(FilePath()), Items("\n\t\t<item id=\"music_volume\" value=\"0.500000\"/>"
                                                     "\n\t\t<item id=\"video.x\" value=\"7\"/>"));
}

TEST_F(ConfigTest, BindingAKeyTwiceListsItOnceAndCarriesTheText) {
  mConfig->Load();
  int first = 0, second = 0;
  mConfig->Set("video.bpp", "16");
  mConfig->BindKey("video.bpp", cPropertyRef(new cIntProperty(&first)));
  first = 24;
  mConfig->BindKey("video.bpp", cPropertyRef(new cIntProperty(&second)));
  // The second binding takes the first variable's value at that moment, 24, not the "16" set
  // earlier.
  EXPECT_EQ(second, 24);

  mConfig->Save();
  EXPECT_EQ(cTempFolder::ReadFile(FilePath()), Items("\n\t\t<item id=\"video.bpp\" value=\"24\"/>"));
}

TEST_F(ConfigTest, StoredFileSurvivesRunsThatCannotOrNeedNotSave) {
  const std::string stored = Items("\n\t\t<item id=\"video.x\" value=\"5\"/>");
  WriteStoredFile(stored);
  mConfig->Load();
  mConfig->Save();  // nothing bound
  // With nothing bound, Save leaves the stored file byte for byte.
  EXPECT_EQ(cTempFolder::ReadFile(FilePath()), stored);

  // A folder where the temporary file would go makes the save fail before the old file is touched.
  std::filesystem::create_directories(FilePath() + ".tmp");
  int x = 9;
  mConfig->BindKey("video.x", cPropertyRef(new cIntProperty(&x)));
  cDebugCapture capture;
  mConfig->Save();
  EXPECT_NE(capture.Text().find("Could not save the configuration"), std::string::npos);
  EXPECT_EQ(cTempFolder::ReadFile(FilePath()), stored);
}

TEST_F(ConfigTest, DamagedFilesKeepTheDefaults) {
  // Text that is not XML, items missing the inner config level, and a mismatched closing tag.
  const std::string files[] = {"not xml at all", kHeader + "<config><item id=\"log\" value=\"false\"/></config>",
                               kHeader + "<config>\n<config>\n<item id=\"log\" value=\"x\"/>\n</c> "};
  for (const std::string& bytes : files) {
    SCOPED_TRACE(bytes);
    WriteStoredFile(bytes);
    cConfig* config = new cConfig(mServices);
    config->Set("short_name", "vt2");
    config->Load();
    EXPECT_EQ(config->Get("log"), "true");
    EXPECT_EQ(config->Get("music_volume"), "1.0");
  }
}

// A configuration a test builds on its own list answers GetConfig until it goes, so code that
// reads the configuration through the accessor reads the test's, even when an earlier test of the
// process made the process's one; that one answers again afterwards.
TEST_F(ConfigTest, ConfigurationOnItsOwnListIsTheProcessConfigurationWhileItLives) {
  EXPECT_EQ(GetConfig(), mConfig);
  EXPECT_EQ(GetConfig()->Get("short_name"), "vt2");
  const cConfig* own = mConfig;
  mServices.DeleteSingletons();
  // In a process of its own no configuration is left alive; else the process's one answers.
  if (cConfig::IsAlive()) {
    EXPECT_NE(GetConfig(), own);
  }
}
