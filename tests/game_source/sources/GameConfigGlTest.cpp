#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/font/cResourceFont.h"
#include "source/impl/cCursorManager.h"
#include "source/resource/cResourceManager.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "sources/CommandLine.h"
#include "sources/cGameConfig.h"
#include "sources/win32/FileFunctions.h"
#include "support/DebugCapture.h"
#include "support/HeldResource.h"
#include "support/cHeadlessGame.h"

namespace {

using cHeldXml = cHeldResource<cResourceXml>;
using cHeldFont = cHeldResource<cResourceFont>;

// A text document of the engine's form holding the phrases in the default chapter and section.
std::string TextDocument(const std::map<std::string, std::string>& phrases) {
  std::string text = "<texts><group name=\"localization\"><group name=\"texts\"><group name=\"default\">"
                     "<group name=\"default\">";
  for (const auto& [name, phrase] : phrases) text += "<phrase name=\"" + name + "\" text=\"" + phrase + "\"/>";
  return text + "</group></group></group></group></texts>";
}

// Replaces the demo's "game_config" by the document for the lifetime of the object.
std::unique_ptr<cHeldXml> GameConfig(const std::string& elements) {
  return std::make_unique<cHeldXml>("game_config", "<game_config>" + elements + "</game_config>");
}

std::string FontNameOf(int32_t id) {
  const std::map<int32_t, cResourceFont*>& fonts = CreateTextRenderer()->GetFonts();
  const auto found = fonts.find(id);
  return found != fonts.end() ? found->second->Name() : "(none)";
}

}  // namespace

// Text documents load in order, so a later one's phrase wins; a document no source holds is logged
// and skipped; only `text` children of `texts` count, and only `texts` at the top.
TEST(GameConfigGlTest, TextDocumentsLoadInOrder) {
  cHeadlessGame game;
  cHeldXml first("config_texts_1", TextDocument({{"cfg_a", "one"}, {"cfg_b", "bee"}}));
  cHeldXml second("config_texts_2", TextDocument({{"cfg_a", "two"}}));
  cHeldXml skipped("config_texts_3", TextDocument({{"cfg_c", "see"}}));
  const auto config = GameConfig(
      "<texts><text name=\"config_texts_1\"/><phrase name=\"config_texts_3\"/><text name=\"config_texts_2\"/>"
      "<text name=\"config_texts_none\"/></texts><sounds><text name=\"config_texts_3\"/></sounds>");
  cDebugCapture log;
  LoadGameConfig();
  EXPECT_EQ(GetTextManager()->Get("cfg_a"), u"two");
  EXPECT_EQ(GetTextManager()->Get("cfg_b"), u"bee");
  EXPECT_EQ(GetTextManager()->Get("cfg_c"), u"");
  EXPECT_NE(log.Text().find("Error: Document config_texts_none not found as xml"), std::string::npos) << log.Text();
}

// Each `config` writes both switches: true only for "1" or "true", so an absent attribute switches
// its feature off; without a `config` the renderer keeps its switches.
TEST(GameConfigGlTest, ConfigElementSetsBothLayoutSwitches) {
  const struct {
    const char* elements;
    bool before;
    bool invertHorizontal, skipWrap;
  } cases[] = {
      {"<config invert_horizontal=\"1\" skip_wrap=\"true\"/>", false, true, true},
      {"<config invert_horizontal=\"yes\" skip_wrap=\"TRUE\"/>", true, false, false},
      {"<config/>", true, false, false},
      {"<config invert_horizontal=\"1\" skip_wrap=\"1\"/><config skip_wrap=\"1\"/>", false, false, true},
      {"<fonts/>", true, true, true},
  };
  cHeadlessGame game;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elements);
    cDirectXGraphicsText& renderer = game.TextRenderer();
    renderer.invertHorizontal = renderer.skipWrap = c.before;
    const auto config = GameConfig(c.elements);
    LoadGameConfig();
    EXPECT_EQ(renderer.invertHorizontal, c.invertHorizontal);
    EXPECT_EQ(renderer.skipWrap, c.skipWrap);
  }
}

// A font binds its id (0 without one, the leading digits of a number) to the font of its name; a
// second binding of an id wins; no_filter turns filtering off only for "1" and "true".
TEST(GameConfigGlTest, FontsBindIdsAndFiltering) {
  const struct {
    const char* elements;
    int32_t id;
    const char* font;
    bool filtered;
  } cases[] = {
      {"<font name=\"font_a\"/>", 0, "font_a", true},
      {"<font name=\"font_a\" id=\"6\"/><font name=\"font_b\" id=\"6\"/>", 6, "font_b", true},
      {"<font name=\"font_b\" id=\"x\"/>", 0, "font_b", true},
      {"<font name=\"font_a\" id=\"22px\" no_filter=\"1\"/>", 22, "font_a", false},
      {"<font name=\"font_a\" id=\"23\" no_filter=\"true\"/>", 23, "font_a", false},
      {"<font name=\"font_a\" id=\"24\" no_filter=\"yes\"/>", 24, "font_a", true},
      {"<font name=\"font_none\" id=\"25\"/>", 25, "(none)", true},
      {"<text name=\"font_a\" id=\"26\"/>", 26, "(none)", true},
  };
  cHeadlessGame game;
  cHeldFont fontA("font_a", "");
  cHeldFont fontB("font_b", "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elements);
    fontA.resource.SetFilter(true);
    fontB.resource.SetFilter(true);
    const auto config = GameConfig(std::string("<fonts>") + c.elements + "</fonts>");
    LoadGameConfig();
    EXPECT_EQ(FontNameOf(c.id), c.font);
    EXPECT_EQ(fontA.resource.GetFilter() && fontB.resource.GetFilter(), c.filtered);
  }
}

// A cursor draws its model; its offset, when not empty, is the hot spot, numbers it lacks 0; an
// empty offset leaves the hot spot as the cursor manager has it.
TEST(GameConfigGlTest, CursorsRegisterModelsAndHotSpots) {
  cHeadlessGame game;
  const auto config = GameConfig(
      "<cursors><cursor name=\"plain\" model=\"cursors.cursor\" offset=\"\"/>"
      "<cursor name=\"one\" model=\"cursors.hours\" offset=\"5\"/>"
      "<cursor name=\"all\" model=\"cursors.lens\" offset=\"1 2.5 3\"/>"
      "<sprite name=\"other\" model=\"cursors.dialog\"/></cursors>");
  LoadGameConfig();
  cCursorManager& cursors = game.Cursors();
  const struct {
    const char* name;
    D3DXVECTOR3 hotSpot;
  } cases[] = {{"plain", {0, 0, 0}}, {"one", {5, 0, 0}}, {"all", {1, 2.5f, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cursors.SetCursor(c.name);
    ASSERT_NE(cursors.GetCurrentMesh(), nullptr);
    EXPECT_EQ(cursors.GetCurrentHotSpot().x, c.hotSpot.x);
    EXPECT_EQ(cursors.GetCurrentHotSpot().y, c.hotSpot.y);
    EXPECT_EQ(cursors.GetCurrentHotSpot().z, c.hotSpot.z);
  }
  const cMesh* before = cursors.GetCurrentMesh();
  cursors.SetCursor("other");
  EXPECT_EQ(cursors.GetCurrentMesh(), before) << "a sprite element is no cursor";
}

// Without a readable "game_config" the log names it (a syntax error with its line) and nothing is
// loaded; play goes on.
TEST(GameConfigGlTest, MissingOrBrokenDocumentIsLoggedAndLoadsNothing) {
  const struct {
    const char* name;
    const char* document;
    const char* logged;
  } cases[] = {
      {"missing", nullptr, "Error: Document game_config not found as xml"},
      {"broken",
       "<game_config>\n<fonts>\n<font name=\"demo_font\"/>\n</cursors>\n<cursors><cursor name=\"cursor\" "
       "model=\"cursors.cursor\"/></cursors></game_config>",
       "Error: The document game_config does not parse: line 4, column"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cHeadlessGame game;
    std::unique_ptr<cHeldXml> held;
    if (c.document != nullptr) {
      held = std::make_unique<cHeldXml>("game_config", c.document);
    } else if (cResource* demo = cResourceXml::LookupResource("game_config")) {
      demo->Unregister();
    }
    cDebugCapture log;
    LoadGameConfig();
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
    EXPECT_TRUE(game.TextRenderer().GetFonts().empty());
    game.Cursors().SetCursor("cursor");
    EXPECT_EQ(game.Cursors().GetCurrentMesh(), nullptr);
  }
}

// The demo's configuration: its texts, fonts 0, 6 and 22 and its four cursors; "-loc test" adds
// the test language's folder, whose titles win while the other texts stay.
TEST(GameConfigGlTest, DemoConfigurationAndTheTestLanguage) {
  cHeadlessGame game;
  cDebugCapture log;
  LoadGameConfig();
  EXPECT_EQ(log.Text().find("Error"), std::string::npos) << log.Text();
  EXPECT_EQ(GetTextManager()->Get("game_title"), u"Demo Adventure");
  EXPECT_EQ(GetTextManager()->Get("player"), u"Player");
  for (int32_t id : {0, 6, 22}) EXPECT_EQ(FontNameOf(id), "demo_font") << id;
  for (const char* cursor : {"cursor", "hours", "lens", "dialog"}) {
    game.Cursors().SetCursor(cursor);
    EXPECT_NE(game.Cursors().GetCurrentMesh(), nullptr) << cursor;
  }
  game.Cursors().SetCursor("hours");
  EXPECT_EQ(game.Cursors().GetCurrentHotSpot().x, -16);
  EXPECT_EQ(game.Cursors().GetCurrentHotSpot().y, 16);

  ASSERT_TRUE(PushDirectory(DEMO_DATA_DIR));
  int exitCode = -1;
  EXPECT_TRUE(HandleCommandLine("-loc test", exitCode));
  LoadGameConfig();
  EXPECT_EQ(GetTextManager()->Get("game_title"), u"Demo Adventure (test language)");
  EXPECT_EQ(GetTextManager()->Get("player"), u"Player");
  GetResourceManager()->RemoveSource("localization.test");
  PopDirectory();
}
