/*
 * Tests for the demo-data generator and the data lint. The generator runs as a shell command into
 * fresh folders, and the tests compare the resulting file trees byte for byte or check that it
 * fails. The lint runs over the built demo data, and the demo font's page is decoded to check
 * every glyph cell. The remaining tests write small damaged trees and expect one exact problem
 * line from cDataLint for each. Every test reads and writes relative paths while a cTempFolder
 * lives, and the helpers below turn trees, runs and problem lists into assertions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cDataLint.h"
#include "fixtures/GSceneWriter.h"
#include "platform/image/ImageDecoding.h"
#include "source/core/cXmlDocument.h"
#include "source/directx/font/cResourceFont.h"
#include "sources/scenario/cCommandFactory.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Every file under the folder by its relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  // Keys are generic_string relative paths, so nested files read as "data/x.xml" with forward
  // slashes. Only regular files are entries, so an empty folder adds nothing.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).generic_string()] = cTempFolder::ReadFile(entry.path());
  }
  return files;
}

// Each argument is wrapped in single quotes so a path with spaces reaches the generator whole; no
// path may itself hold a single quote. The result is std::system's status, and the tests only
// compare it with 0.
int RunGenerator(const std::string& output, const std::string& source = DEMO_SOURCE_DIR) {
  const std::string command =
      std::string("'") + MAKE_DEMO_DATA + "' '" + source + "' '" + DEMO_EFFECTS_DIR + "' '" + output + "'";
  return std::system(command.c_str());
}

// Each line gets a trailing newline, so a failure message lists every problem on its own line; no
// lines give "".
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// No problem where none is expected, else exactly one, which starts with the expected line.
void ExpectOneProblem(const std::vector<std::string>& problems, const std::string& expected) {
  // An empty expected line stands for a tree with no fault.
  if (expected.empty()) {
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    return;
  }
  // An ASSERT here returns only from this helper, so a case loop in the caller goes on to its next
  // case.
  ASSERT_EQ(problems.size(), 1u) << Joined(problems);
  // This is a prefix match, so "menus/broken.xml: " accepts whatever parser text follows it. A
  // problem shorter than the expected line compares unequal.
  EXPECT_EQ(problems[0].substr(0, expected.size()), expected);
}

// The keywords the game makes commands of: the registry's table, so the check follows the
// registrations.
std::set<std::string> RegisteredKeywords() {
  // Only keywords the registry can create are kept, so a listed keyword without a registration is
  // reported by the lint as not registered.
  const cCommandFactory::cRegistry& registry = cCommandFactory::Instance()->Registry();
  std::set<std::string> keywords;
  for (const std::string& keyword : cCommandFactory::Keywords()) {
    if (registry.CanCreate(keyword)) keywords.insert(keyword);
  }
  return keywords;
}

}  // namespace

TEST(DemoDataTest, TwoGeneratorRunsGiveTheSameFiles) {
  cTempFolder folder;
  ASSERT_EQ(RunGenerator("first"), 0);
  // An earlier run's leftovers in the generator's folders go; other files stay.
  WriteTree({{"second/data/stale.xml", ""}, {"second/vt2_1.txt", "a log"}});
  ASSERT_EQ(RunGenerator("second"), 0);
  std::map<std::string, std::string> first = Tree("first"), second = Tree("second");
  EXPECT_EQ(second.erase("vt2_1.txt"), 1u);
  EXPECT_EQ(second.count("data/stale.xml"), 0u);
  // More than 100 files keeps two empty runs from passing as equal.
  EXPECT_GT(first.size(), 100u);
  ASSERT_EQ(first.size(), second.size());
  // Checking count before at avoids an exception, and a path missing from the second run fails
  // under its own name.
  for (const auto& [path, bytes] : first) {
    EXPECT_TRUE(second.count(path) != 0 && second.at(path) == bytes) << path;
  }
}

// A write the disk refuses fails the run, also for a file small enough to wait in the stream's
// buffer until it closes; /dev/full stands in for a full disk.
TEST(DemoDataTest, AWriteTheDiskRefusesFailsTheRun) {
  // Systems without /dev/full skip this test rather than fail it.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  cTempFolder folder;
  WriteTree({{"source/extra/note.txt", "a note"}});
  fs::create_directories("out/extra");
  // The generator's write of extra/note.txt lands on /dev/full, where every write fails for lack
  // of space. The six bytes of "a note" sit in the stream's buffer until it closes, so only a
  // checked flush or close can catch the failure.
  fs::create_symlink("/dev/full", "out/extra/note.txt");
  // The source is an absolute path to the one-file tree, so the generator reads it wherever it
  // runs.
  EXPECT_NE(RunGenerator("out", (fs::current_path() / "source").string()), 0);
}

TEST(DemoDataTest, TheDemoDataParsesAndNamesOnlyResourcesItHas) {
  // The lint runs with the game's real registered keywords, so any scenario keyword in the demo
  // data that has no registration shows up here.
  const std::vector<std::string> problems = cDataLint(DEMO_DATA_DIR, RegisteredKeywords()).Run();
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  // This confirms the font list exists, so the lint's empty result above covered a font.
  EXPECT_TRUE(fs::exists(std::string(DEMO_DATA_DIR) + "/data/fonts/demo_font.resource")) << "the lint saw a font list";
}

// The demo's name box takes what its font has, so every glyph of the font must show: each has ink
// in its cell of the page.
TEST(DemoDataTest, EveryGlyphOfTheDemoFontHasInk) {
  const std::string folder = std::string(DEMO_DATA_DIR) + "/data/fonts/";
  cXmlDocument document;
  ASSERT_TRUE(document.Parse(cTempFolder::ReadFile(folder + "demo_font.resource")));
  const cXmlNode* element = document.Root().FindChild("resource");
  ASSERT_NE(element, nullptr);
  cResourceFont font("demo_font", cResourceDescriptor());
  font.LoadFromXml(*element);
  // The glyph scan below reads one page, so the font must have exactly one texture.
  ASSERT_EQ(font.GetTextureNames().size(), 1u);
  const std::string png = cTempFolder::ReadFile(folder + font.GetTextureNames()[0] + ".png");
  cImage image;
  D3DXIMAGE_INFO info;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), 4096, image, info));
  ASSERT_TRUE(image.Pixels(pixels));
  // '$' must be among the glyphs.
  EXPECT_NE(font.FindGlyph(u'$'), nullptr);
  for (const auto& [code, glyph] : font.GetGlyphs()) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << code);
    // The bounds are asserted before indexing so that a rect reaching past the page fails instead
    // of reading outside pixels.
    ASSERT_LE(uint32_t(glyph.rectRight), image.Width());
    ASSERT_LE(uint32_t(glyph.rectBottom), image.Height());
    bool ink = false;
    for (int32_t y = glyph.rectTop; y < glyph.rectBottom && !ink; ++y) {
      for (int32_t x = glyph.rectLeft; x < glyph.rectRight && !ink; ++x) {
        // Pixels are row-major, at y * width + x. Ink means any nonzero top byte: 0x00FFFFFF is no
        // ink, while 0x01000000 is.
        ink = pixels[size_t(y) * image.Width() + size_t(x)] >> 24 != 0;
      }
    }
    EXPECT_TRUE(ink);
  }
}

// Each damaged tree gives one problem line naming its file and what is wrong.
TEST(DemoDataTest, LintNamesTheFileOfADocumentThatDoesNotParseOrNamesAMissingResource) {
  // The gscene holds a quad mesh "panel" textured "wall" and a key track "slide". "good" names
  // both as room.panel and room.slide.
  cGSceneWriter writer;
  cGSceneQuadLayout quad;
  quad.texture = "wall";
  AddGSceneFacingQuad(writer, "panel", quad);
  AddGSceneKeyTrack(writer, "slide", MoveKeys({0, 0, 0}, {1, 0, 0}));
  const std::string gscene = writer.Write();
  const std::string good = "<resources><resource name=\"room\" type=\"scene_resource\">"
                           "<geometry name=\"a\" model=\"room.panel\" motion=\"room.slide\"/></resource></resources>";
  // In the sound tree, a one-byte wall.png is enough for the texture to count as present. Each
  // other case breaks one name and expects the line naming its file and the missing mesh, track,
  // sound or texture.
  const struct {
    const char* name;
    std::map<std::string, std::string> files;
    std::string problem;
  } cases[] = {
      {"a sound tree", {{"room.gscene", gscene}, {"wall.png", "x"}, {"room.resource", good}}, ""},
      {"a syntax error", {{"menus/broken.xml", "<config>\n<item id=\"a\"></config>\n"}}, "menus/broken.xml: "},
      {"a missing mesh",
       {{"room.gscene", gscene}, {"wall.png", "x"}, {"list.resource", "<r><button name=\"b\" model=\"room.door\"/></r>"}},
       "list.resource: button \"b\": model \"room.door\" names no mesh"},
      {"a missing track",
       {{"room.gscene", gscene}, {"wall.png", "x"}, {"list.resource", "<r><object name=\"o\" motion=\"room.spin\"/></r>"}},
       "list.resource: object \"o\": motion \"room.spin\" names no track"},
      {"a missing sound cue",
       {{"ding.wav", ""}, {"s.xml", "<r><sound_control name=\"s\" sound1=\"0.5, ding\" sound2=\"1, dong, 1\"/></r>"}},
       "s.xml: sound_control \"s\": sound2 \"1, dong, 1\" names no sound"},
      {"a missing texture of a gscene", {{"room.gscene", gscene}}, "room.gscene: texture \"wall\" is missing"},
  };
  // Each case gets a fresh folder, so no file from one case reaches the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cTempFolder folder;
    WriteTree(c.files);
    ExpectOneProblem(cDataLint(folder.Path()).Run(), c.problem);
  }
}

// The parser's own words follow the file's name, so the place of the error is told as the parser
// tells it.
TEST(DemoDataTest, LintOfADocumentThatDoesNotParseCarriesTheParsersErrorText) {
  cTempFolder folder;
  const std::string broken = "<config>\n<item id=\"a\"></config>\n";
  WriteTree({{"broken.xml", broken}});
  cXmlDocument document;
  ASSERT_FALSE(document.Parse(broken));
  ASSERT_EQ(document.ErrorText().rfind("line 2, column ", 0), 0u) << document.ErrorText();
  // The lint's line must be the file name followed by exactly the parser's own text.
  EXPECT_EQ(cDataLint(folder.Path()).Run(), std::vector<std::string>{"broken.xml: " + document.ErrorText()});
}

// A room and its close-up, each with a scenario; each fault gives one line naming the scenario and
// what it names. Filters below `game` and the conditions are results, not objects.
TEST(DemoDataTest, LintNamesWhatAScenarioNamesThatTheDataLacks) {
  // "room" has door and border, with the button close under border; "room_zoom" has note; "puzzle"
  // is an empty scene that game and sublocation can name.
  const std::string scenes =
      "<resources><resource name=\"room\" type=\"scene_resource\"><object name=\"door\"/>"
      "<object name=\"border\"><button name=\"close\"/></object></resource>"
      "<resource name=\"room_zoom\" type=\"scene_resource\"><object name=\"note\"/></resource>"
      "<resource name=\"puzzle\" type=\"scene_resource\"/></resources>";
  // Startup shows door and border.close and moves to main. Main gets the case's commands ahead of
  // a click that opens room_zoom on door, so every case also checks that sublocation.
  const auto room = [](const std::string& main) {
    return "<scenario><state name=\"startup\"><show><item name=\"door\"/><item name=\"border.close\"/>"
           "<state name=\"main\"/></show></state><state name=\"main\">" + main +
           "<click><sublocation result=\"door\"><item name=\"room_zoom\"/></sublocation></click></state></scenario>";
  };
  // The close-up hides "parent.door", a path into the room. The sound case expects no problem, so
  // the lint resolves parent against the room.
  const std::string zoom = "<s><state name=\"main\"><click><hide result=\"note\"><item name=\"parent.door\"/>"
                           "</hide></click></state></s>";
  const struct {
    const char* name;
    std::string main;
    std::string problem;
  } cases[] = {
      {"a sound room",
       "<click><game result=\"door\"><item name=\"puzzle\"/><state result=\"win\" name=\"startup\"/></game>"
       "<isvisible result=\"border\"><item name=\"door\"/><hide result=\"true\"><item name=\"door\"/></hide>"
       "</isvisible><sublocation result=\"puzzle\"><item name=\"room_zoom\"/></sublocation></click>"
       "<sound><item name=\"ding\"/></sound><click_but><item name=\"puzzle\"/></click_but>",
       ""},
      {"a misspelt keyword", "<hid><item name=\"door\"/></hid>", "room.xml: hid: not a registered keyword"},
      {"a missing object", "<hide><item name=\"window\"/></hide>", "room.xml: hide: \"window\" names no object of \"room\""},
      {"a missing object on a path", "<enable><item name=\"border.open\"/></enable>",
       "room.xml: enable: \"border.open\" names no object"},
      {"a click filter naming no object", "<click><delay result=\"dor\"/></click>",
       "room.xml: click: \"dor\" names no object"},
      {"a missing sound", "<soundloop><item name=\"dong\"/></soundloop>", "room.xml: soundloop: \"dong\" names no sound"},
      {"a missing scene", "<game><item name=\"puzle\"/></game>", "room.xml: game: \"puzle\" names no scene"},
      {"a missing comic", "<command><item name=\"comics\" a=\"comic_one\"/></command>",
       "room.xml: command \"comics\": \"comic_one\" names no scene"},
  };
  // Only this set counts as registered, so "hid" fails as a keyword while "delay" passes.
  const std::set<std::string> keywords = {"show", "hide", "enable", "state", "click", "click_but", "game",
                                          "isvisible", "sublocation", "sound", "soundloop", "command", "delay"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cTempFolder folder;
    WriteTree({{"scenes.resource", scenes}, {"ding.wav", ""}, {"room.xml", room(c.main)}, {"room_zoom.xml", zoom}});
    ExpectOneProblem(cDataLint(folder.Path(), keywords).Run(), c.problem);
  }
}

// A scene on the design screen, its font (letters 10 x 16 with 10 between words) and a gscene of
// a 100 x 100 quad "square" and a 40 x 20 text box "slot", each centred on its origin. Each fault
// gives one line naming the scene's file, the object and what is wrong. A text may lie on a mesh
// that holds it whole, over what that mesh hides, and on a pair it names as meant to stack.
TEST(DemoDataTest, LintNamesWhatTheScenesPutOffTheScreenOrOutOfItsBox) {
  cGSceneWriter writer;
  cGSceneQuadLayout quad;
  quad.texture = "wall";
  // With left and bottom at -50 and a size of 100, the square spans -50 to 50 on both axes around
  // its origin.
  quad.left = quad.bottom = -50;
  quad.width = quad.height = 100;
  AddGSceneFacingQuad(writer, "square", quad);
  // The layout is reused, so slot spans -20 to 20 across and -10 to 10 up.
  quad.left = -20;
  quad.bottom = -10;
  quad.width = 40;
  quad.height = 20;
  AddGSceneFacingQuad(writer, "slot", quad);
  // Both symbols are 10 x 16, so a word of n letters is 10n wide. For example, "AAAA" is 40,
  // exactly the slot's width, while "AAAAA" is 50 and leaves it.
  const std::string font =
      "<resources><resource name=\"letters\" type=\"font\" space=\"10\"><texture name=\"wall\"/>"
      "<symbol char=\"65\" rect=\"0 0 10 16\"/><symbol char=\"48\" rect=\"10 0 20 16\"/></resource></resources>";
  const std::string config = "<game_config><fonts><font name=\"letters\" id=\"0\"/></fonts></game_config>";
  // Identity rotation with translation (x, y, z), with a leading space so it can follow another
  // attribute directly.
  const auto at = [](float x, float y, float z = 0) {
    return " local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + "\"";
  };
  const struct {
    const char* name;
    std::string objects;
    std::string problem;
  } cases[] = {
      {"a sound screen",
       "<geometry name=\"inside\" model=\"room.square\"" + at(50, 50) + "/>"
       "<geometry name=\"parked\" model=\"room.square\"" + at(-1000, -1000) + "/>"
       "<object name=\"slider\" offscreen=\"true\"" + at(1000, 384) + "><geometry name=\"half\" model=\"room.square\"/>"
       "<text name=\"caption\" font_id=\"0\" text=\"AAAA\"/></object>"
       "<text name=\"count\" font_id=\"0\"" + at(0, 0) + "/>"
       "<text name=\"title\" font_id=\"0\" text=\"AA\" model=\"room.slot\" alignment=\"cc\"" + at(512, 384) + "/>"
       "<geometry name=\"panel\" model=\"room.square\"" + at(300, 300) + "><text name=\"caption\" font_id=\"0\" "
       "text=\"AA\"" + at(20, -8, -1) + "/></geometry>"
       "<geometry name=\"behind\" model=\"room.slot\"" + at(350, 300, 10) + "/>"
       "<geometry name=\"badge_back\" model=\"room.slot\"" + at(600, 600) + "/>"
       "<text name=\"badge\" font_id=\"0\" text=\"A\" stacks=\"other badge_back\"" + at(600, 600) + "/>",
       ""},
      {"a text over part of another object",
       "<geometry name=\"book\" model=\"room.slot\"" + at(100, 100) + "/><text name=\"aim\" font_id=\"0\" text=\"AAAA\"" +
           at(50, 95) + "/>",
       "room.resource: text \"aim\" of \"room\": its text lies over part of geometry \"book\""},
      {"a text over part of a nearer object than the mesh it lies on",
       "<geometry name=\"panel\" model=\"room.square\"" + at(300, 300) + "><text name=\"caption\" font_id=\"0\" "
       "text=\"AA\"" + at(20, -8, -1) + "/></geometry><geometry name=\"knob\" model=\"room.slot\"" + at(350, 300, -5) + "/>",
       "room.resource: text \"caption\" of \"room\": its text lies over part of geometry \"knob\""},
      {"an object partly off the screen", "<geometry name=\"door\" model=\"room.square\"" + at(1000, 384) + "/>",
       "room.resource: geometry \"door\" of \"room\": partly off the screen"},
      {"a child partly off the screen",
       "<object name=\"shelf\"" + at(20, 300) + "><geometry name=\"book\" model=\"room.square\"/></object>",
       "room.resource: geometry \"book\" of \"room\": partly off the screen"},
      {"a word wider than its box", "<text name=\"label\" font_id=\"0\" text=\"AAAAA\" model=\"room.slot\"" + at(512, 384) + "/>",
       "room.resource: text \"label\" of \"room\": its text leaves its box"},
      {"lines taller than their box",
       "<text name=\"label\" font_id=\"0\" text=\"AA AA\" model=\"room.slot\" alignment=\"lt\"" + at(512, 384) + "/>",
       "room.resource: text \"label\" of \"room\": its text leaves its box"},
      {"a text running off the screen", "<text name=\"line\" font_id=\"0\" text=\"AAAA\"" + at(1000, 300) + "/>",
       "room.resource: text \"line\" of \"room\": its text leaves the screen"},
      {"a text the game fills in below the screen", "<text name=\"count\" font_id=\"0\"" + at(500, -10) + "/>",
       "room.resource: text \"count\" of \"room\": its text leaves the screen"},
  };
  // Each case gets a fresh folder and a freshly written gscene, so nothing carries over between
  // cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cTempFolder folder;
    WriteTree({{"room.gscene", writer.Write()},
               {"wall.png", "x"},
               {"letters.resource", font},
               {"game_config.xml", config},
               {"room.resource", "<resources><resource name=\"room\" type=\"scene_resource\">" + c.objects +
                                     "</resource></resources>"}});
    ExpectOneProblem(cDataLint(folder.Path()).Run(), c.problem);
  }
}
