/*
 * Exercises the hidden-object round that the demo's panel runs with a location: listing a page's
 * items as lines and groups, finding them by clicks, crossing lines out, sparkles and flights,
 * hints, help arrows, and adding, showing and removing pages. Each test first opens a location
 * beside the panel, with OpenLocation or OpenHunt. It then opens a page and, to take finds, calls
 * EnableAndCollect before Find. The helpers share the fixture's `location` and the `documents`
 * that keep scenario and text XML alive, and they read the flags ispyCollecting and ispyPageOpen,
 * which TearDown clears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/cRenderImage.h"
#include "source/core/StringUtils.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundSet.h"
#include "sources/cGamePanel.h"
#include "sources/cHelpManager.h"
#include "source/windows/cModalWindow.h"
#include "sources/cLocationForm.h"
#include "support/DebugCapture.h"
#include "support/GamePanelFixture.h"
#include "support/HeldResource.h"
#include "support/cHeadlessGame.h"

namespace {

using cCall = cSoundSet::cCall;

// The objects of location1 that ispy_page1 lists. coin_1 and coin_2 share the text "Coin", so
// these five objects make four lines and five groups' worth of objects (a total of 5).
const std::vector<std::string> kPageItems = {"cup", "book", "candle", "coin_1", "coin_2"};
// A point of location1 with no object to find under it.
const D3DXVECTOR2 kEmptySpot = {20, 740};

// Reads the translation row of the world matrix (_41, _42, _43), which is the object's world
// position in the D3DX row-vector layout.
D3DXVECTOR3 Translation(const cGameObject& object) {
  const D3DXMATRIX& world = object.GetWorldMatrix();
  return {world._41, world._42, world._43};
}

// A line that is not a cGameText gives a marker string, so a comparison of line texts fails
// readably instead of dereferencing null.
std::string TextOf(cGameObject* object) {
  auto* text = dynamic_cast<cGameText*>(object);
  return text != nullptr ? ToUtf8(text->TextModel().GetText()) : "<no text object>";
}

// Only calls equal to a cCall with this name and all three flags false are counted, so a recorded
// call with any flag set does not add to the result.
size_t CountCalls(const std::string& sound) {
  const std::vector<cCall>& calls = GetSoundSet()->Record();
  return size_t(std::count(calls.begin(), calls.end(), cCall{sound, false, false, false}));
}

// Builds a `local` attribute: an identity 3x3 rotation followed by the translation. std::to_string
// writes six decimals, so Place(500, 400, 0) ends in "500.000000 400.000000 0.000000".
std::string Place(float x, float y, float z) {
  return "local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + "\"";
}

// The demo's panel and a top-level location beside it, both open and working.
class HiddenObjectGlTest : public cGamePanelFixture {
 protected:
  // Clears both round flags after every test, so a test that stops mid-round does not leave them
  // set.
  void TearDown() override {
    ispyCollecting = false;
    ispyPageOpen = false;
  }

  // The panel once, then the location.
  cLocationForm* OpenLocation(const std::string& name) {
    // The panel is built only on the first call, so a test that opens several hunts in a loop
    // keeps one panel and only replaces `location`.
    if (panel == nullptr) Build();
    location = BuildLocation(name);
    location->Open();
    // The panel is shown explicitly because the test needs both windows working before any page or
    // inventory step.
    location->ShowPanel(true);
    // Waits up to 2 s of game time for both windows. EXPECT rather than ASSERT lets the caller go
    // on and still receive the location.
    EXPECT_TRUE(game.RunUntil(
        [&] { return location->GetState() == cGameWindow::kWorking && panel->GetState() == cGameWindow::kWorking; },
        2));
    return location;
  }
  // A location of the demo's meshes: the scene elements and the states given.
  cLocationForm* OpenHunt(const std::string& scene, const std::string& states, const std::string& name = "hunt") {
    // The scene and its scenario document share `name`. The held document goes into `documents` so
    // it lives until the fixture is destroyed, after the location has loaded it.
    game.AddSceneResource(name, scene);
    documents.push_back(std::make_unique<cHeldResource<cResourceXml>>(name, "<scenario>" + states + "</scenario>"));
    return OpenLocation(name);
  }
  // Display texts "default\hunt\<object>".
  void AddTexts(const std::string& phrases) {
    // Nests the phrases under localization/texts/default/hunt, so a phrase named "a" becomes the
    // key default\hunt\a that the hunt's objects look up.
    documents.push_back(std::make_unique<cHeldResource<cResourceXml>>(
        "texts_hunt", "<texts><group name=\"localization\"><group name=\"texts\"><group name=\"default\"><group "
                      "name=\"hunt\">" + phrases + "</group></group></group></group></texts>"));
    // The held document must exist before AssignXmlByCString looks it up by name, which is why it
    // is pushed first.
    cXmlResourceRef document;
    AssignXmlByCString("texts_hunt", document);
    GetTextManager()->LoadTexts(document);
  }
  // AddIspyPage only posts the page, which is attached at the next scene update. The Frame lets it
  // attach before SetIspyOpen selects and opens it.
  void OpenPage(const std::string& page) {
    panel->AddIspyPage(page);
    game.Frame();
    location->SetIspyOpen(page, true);
  }
  // What the scripted round does before "collect": the candidates take clicks.
  void EnableAndCollect(const std::vector<std::string>& names) {
    // FindChild is dereferenced directly, so every name must be a child of the location.
    for (const std::string& name : names) location->FindChild(name)->SetEnabled(true);
    location->StartIspyCollect();
    ASSERT_TRUE(ispyCollecting);
    // Finds are ignored while "ispy_open" plays, so the helper returns only after the opening
    // motion has ended.
    ASSERT_TRUE(game.RunUntil([&] { return !panel->ObjectAnimation().IsMotionPlaying("ispy_open"); }, 2));
  }
  // Clicks through the game's own hit testing, so the nearest enabled candidate under the object's
  // position is what gets found, not necessarily `name`.
  void Find(const std::string& name) { game.ClickObject(location->FindChild(name)); }
  // The help manager beside the panel, open and showing nothing.
  cHelpManager* OpenHelp() {
    // A frame passes between constructing the manager and opening it.
    auto* help = new cHelpManager(target);
    game.Frame();
    help->Open();
    return help;
  }
  // A click where nothing is listed, once the arrow takes clicks.
  void DismissArrow(cHelpManager* help) {
    // Waits the dismiss delay plus a 0.05 s margin; a click any earlier does not dismiss the
    // arrow.
    game.RunFor(cHelpManager::kDismissDelay + 0.05f);
    // The group count before the click proves the click at kEmptySpot found nothing and only
    // dismissed the arrow.
    const size_t groups = location->GetIspyGroups().size();
    game.Click(kEmptySpot.x, kEmptySpot.y);
    ASSERT_FALSE(help->IsShowing());
    ASSERT_EQ(location->GetIspyGroups().size(), groups) << "the click found nothing";
  }
  // Compares only x and y of the world translations; the arrow's depth may differ from the
  // anchor's.
  void ExpectArrowAt(cHelpManager* help, cGameObject* anchor) {
    ASSERT_TRUE(help->IsShowing());
    ASSERT_NE(anchor, nullptr);
    EXPECT_FLOAT_EQ(Translation(*help->GetHelpWindow()).x, Translation(*anchor).x);
    EXPECT_FLOAT_EQ(Translation(*help->GetHelpWindow()).y, Translation(*anchor).y);
  }
  bool Enabled(const std::string& name) const { return location->FindChild(name)->IsEnabled(); }

  // Texts of the current line objects in list order, for example {"Cup", "Book", "Candle",
  // "Coinx2"} for ispy_page1.
  std::vector<std::string> LineTexts() const {
    std::vector<std::string> texts;
    for (cGameObject* line : panel->GetItemList().GetLineObjects()) texts.push_back(TextOf(line));
    return texts;
  }
  // Each group gives its text, "+", and its object count. Coin with coin_1 and coin_2 gives
  // "Coin+2", and an object without a text gives "+1".
  std::vector<std::string> GroupTexts() const {
    std::vector<std::string> texts;
    for (const cLocationForm::IspyGroup& group : location->GetIspyGroups()) {
      texts.push_back(ToUtf8(group.text) + "+" + std::to_string(group.objects.size()));
    }
    return texts;
  }
  // Where line k of the bound page shows, in world units.
  D3DXVECTOR3 HomeInWorld(size_t line) const {
    // `line` is not range-checked against the homes of the bound page.
    const D3DXVECTOR3& home = panel->GetItemList().GetHomes()[line];
    // Only translations are added, so the result is right only while the list's parent is neither
    // rotated nor scaled. Depth is set to 0.
    const D3DXVECTOR3 page = Translation(*panel->GetItemList().GetParent());
    return {page.x + home.x, page.y + home.y, 0};
  }
  // Renders a frame first so the screenshot shows the current state. The PNG goes to a
  // "screenshots" folder beside the demo data folder, created if missing.
  cRenderImage SaveScreenshot(const std::string& name) {
    game.Render();
    cRenderImage screen = game.Screenshot();
    const std::filesystem::path folder = std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    screen.WritePng((folder / (name + ".png")).string());
    return screen;
  }

  // Holders for the scenario and text documents added by OpenHunt, AddTexts and the zoom test,
  // kept until the fixture ends.
  std::vector<std::unique_ptr<cHeldResource<cResourceXml>>> documents;
  // Replaced by each OpenLocation; the panel itself comes from the base fixture.
  cLocationForm* location = nullptr;
};

}  // namespace

// Opening the page lists its pictures whose objects show; a find plays "i_spy" and counts its line
// down; the last of a line crosses it out ("complete", "crossout" once), fades it and slides the
// lines below up; collecting ends once all are found and the panel is idle.
TEST_F(HiddenObjectGlTest, TheRoundListsThePageFindsEachItemAndCrossesItsLinesOut) {
  OpenLocation("location1");
  OpenPage("ispy_page1");
  cGameObject* page = panel->GetIspyPages().at("ispy_page1");
  EXPECT_TRUE(page->IsVisible());
  // The page keyed "" is the panel's own lines page.
  EXPECT_FALSE(panel->GetIspyPages().at("")->IsVisible()) << "only the selected page shows";
  // The pictures of the items to find stay hidden on the page until their items are found.
  for (const std::string& name : kPageItems) EXPECT_FALSE(page->FindChild(name)->IsVisible()) << name;
  EXPECT_TRUE(page->FindChild("page_back")->IsVisible()) << "decoration is no item";
  // Five objects are counted although only four lines show.
  EXPECT_EQ(location->GetIspyTotal(), 5u);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Cup", "Book", "Candle", "Coinx2"}));
  EXPECT_EQ(GroupTexts(), (std::vector<std::string>{"Cup+1", "Book+1", "Candle+1", "Coin+2"}));
  EXPECT_EQ(progress.ispyPage, "ispy_page1");
  EXPECT_TRUE(ispyPageOpen);
  // Right after OpenPage the opening motion is still running, which is what the next find relies
  // on.
  ASSERT_TRUE(panel->ObjectAnimation().IsMotionPlaying("ispy_open"));

  // Candidates are enabled by hand instead of with EnableAndCollect so a click can land while the
  // page is still opening.
  for (const std::string& name : kPageItems) location->FindChild(name)->SetEnabled(true);
  location->StartIspyCollect();
  ASSERT_TRUE(ispyCollecting);
  Find("cup");
  EXPECT_TRUE(Enabled("cup")) << "nothing is found while the page opens";
  ASSERT_TRUE(game.RunUntil([&] { return !panel->ObjectAnimation().IsMotionPlaying("ispy_open"); }, 2));

  // Clearing the record makes the sound counts below cover only the following finds.
  GetSoundSet()->ClearRecord();
  Find("coin_1");
  EXPECT_FALSE(Enabled("coin_1"));
  EXPECT_EQ(CountCalls("i_spy"), 1u);
  // The first coin counts its shared line down from "Coinx2" to "Coin" without completing it.
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Cup", "Book", "Candle", "Coin"}));
  EXPECT_EQ(CountCalls("crossout"), 0u);

  Find("coin_2");
  Find("cup");
  // The line objects are taken before the list changes; after removal index 0 holds a different
  // line.
  cGameObject* cupLine = panel->GetItemList().GetLineObjects()[0];
  EXPECT_TRUE(cupLine->ModelAnimation().IsPlaying("complete"));
  // coin_2 completes the Coin line and cup completes the Cup line, hence two crossouts.
  EXPECT_EQ(CountCalls("crossout"), 2u) << "once per line";
  // Found counts completed groups, not objects: three objects found but two groups emptied gives
  // 2.
  EXPECT_EQ(location->GetIspyFound(), 2u);
  cGameObject* bookLine = panel->GetItemList().GetLineObjects()[1];
  // 0.75 s reaches the fade that follows "complete", with the line about half transparent.
  game.RunFor(0.75f);
  EXPECT_NEAR(cupLine->GetColor().a, 0.5f, 0.1f) << "fading once \"complete\" has ended";
  ASSERT_TRUE(game.RunUntil([&] { return panel->GetItemList().IsIdle(); }, 2));
  // Cup and Coin lines have gone, leaving the two lines still open.
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Book", "Candle"}));
  const D3DXVECTOR3 firstHome = HomeInWorld(0);
  EXPECT_NEAR(Translation(*bookLine).x, firstHome.x, 0.5f);
  EXPECT_NEAR(Translation(*bookLine).y, firstHome.y, 0.5f) << "the book's line slid up into the cup's place";
  EXPECT_TRUE(ispyCollecting);

  Find("book");
  Find("candle");
  // The groups empty at once, but collecting lasts until the effects of the finds end.
  EXPECT_TRUE(location->GetIspyGroups().empty());
  game.RunFor(1);
  EXPECT_TRUE(ispyCollecting) << "the found items' effects still play";
  ASSERT_TRUE(game.RunUntil([&] { return !ispyCollecting; }, 3));
  EXPECT_TRUE(panel->IsIspyIdle());
  // Four groups completed: Cup, Book, Candle and Coin.
  EXPECT_EQ(location->GetIspyFound(), 4u);
}

// A listed item's effect "ispy" plays where the item was for 2 s and flies nowhere; on a page
// without lines the find flies "diary_enable" to the item's picture in 0.8 s, the picture fading
// in over the first 0.4 s and riding along.
TEST_F(HiddenObjectGlTest, AFindWithoutALineFliesToItsPictureAndAListedFindSparklesInPlace) {
  OpenLocation("location1");
  // The page shows cup's picture at x -60, a background "back" that is no item, and chest_open,
  // whose location object is hidden.
  game.AddSceneResource("picture_page", "<geometry name=\"cup\" model=\"location1.cup\" " + Place(-60, 0, 0) +
                                            "/><geometry name=\"back\" model=\"location1.book\" background=\"true\"/>"
                                            "<geometry name=\"chest_open\" model=\"location1.chest_open\"/>");
  // chest_open's object in location1 starts hidden, which is why its picture is not counted.
  ASSERT_FALSE(location->FindChild("chest_open")->IsVisible());
  OpenPage("picture_page");
  EXPECT_EQ(location->GetIspyTotal(), 1u) << "the hidden chest's picture lists nothing";
  EXPECT_TRUE(panel->GetIspyPages().at("picture_page")->FindChild("chest_open")->IsVisible());
  EXPECT_TRUE(LineTexts().empty()) << "no lines on this page";
  cGameObject* picture = panel->GetIspyPages().at("picture_page")->FindChild("cup");
  // Both positions are read before the find, because the picture flies and the object is disabled
  // afterwards.
  const D3DXVECTOR3 home = Translation(*picture);
  const D3DXVECTOR3 cup = Translation(*location->FindChild("cup"));
  EnableAndCollect({"cup"});

  Find("cup");
  ASSERT_EQ(panel->GetFlyingItems().size(), 1u);
  const cFlyingItem& flight = panel->GetFlyingItems().front();
  EXPECT_EQ(flight.GetTarget(), picture);
  // The flight starts 100 units nearer the camera than the cup, since a smaller z is nearer.
  EXPECT_NEAR(flight.GetStart().z, cup.z - 100, 0.01f) << "moved towards the camera";
  EXPECT_NEAR(flight.GetEnd().x, home.x, 0.01f);
  EXPECT_FLOAT_EQ(flight.Effect().GetDuration(), 2.0f);
  EXPECT_TRUE(picture->IsVisible());
  const double found = game.Time();
  ASSERT_TRUE(game.RunUntil([&] { return picture->GetColor().a >= 1; }, 1));
  EXPECT_NEAR(game.Time() - found, 0.4, 0.05);
  // 0.4 + 0.5 s passes the 0.8 s flight, so the picture is back at its home.
  game.RunFor(0.5f);
  EXPECT_NEAR(Translation(*picture).x, home.x, 0.5f);
  EXPECT_NEAR(Translation(*picture).y, home.y, 0.5f);
  // The picture rides at a fixed depth while flying, and it stays there once it lands.
  EXPECT_FLOAT_EQ(Translation(*picture).z, cFlyingItem::kPictureDepth);
  ASSERT_TRUE(game.RunUntil([&] { return panel->GetFlyingItems().empty(); }, 2));
  EXPECT_NEAR(game.Time() - found, 2.0, 0.05) << "the record lasts as long as its effect";
}

// A listed item has a line to count down, so its find has no picture target and only sparkles in
// place.
TEST_F(HiddenObjectGlTest, AListedFindSparklesWhereTheItemWasForTwoSeconds) {
  OpenLocation("location1");
  OpenPage("ispy_page1");
  EnableAndCollect(kPageItems);
  const D3DXVECTOR3 book = Translation(*location->FindChild("book"));
  Find("book");
  ASSERT_EQ(panel->GetFlyingItems().size(), 1u);
  const cFlyingItem& sparkle = panel->GetFlyingItems().front();
  EXPECT_EQ(sparkle.GetTarget(), nullptr);
  EXPECT_NEAR(sparkle.GetEnd().x, book.x, 0.01f);
  EXPECT_NEAR(sparkle.GetEnd().y, book.y, 0.01f);
  // The emission shape confines the particles to the book's geometry.
  EXPECT_NE(sparkle.Effect().GetEmissionShape(), nullptr) << "the particles start inside the book";
  const double found = game.Time();
  // The record is kept until its 2 s effect ends.
  ASSERT_TRUE(game.RunUntil([&] { return panel->GetFlyingItems().empty(); }, 3));
  EXPECT_NEAR(game.Time() - found, 2.0, 0.05);
}

// Out of collecting a click goes to the scenario; its "addinventory" counts the clicked object's
// line down, and as the find has no object nothing sparkles or flies.
TEST_F(HiddenObjectGlTest, AnItemTheScenarioGivesForAClickCountsItsLineDown) {
  OpenLocation("location1");
  // The page is added and selected without SetIspyOpen, so collecting never starts and clicks go
  // to the scenario.
  panel->AddIspyPage("ispy_page1");
  game.Frame();
  panel->SelectIspyPage("ispy_page1");
  // Adding the same object twice counts its line twice: "Keyx2".
  location->AddIspyItem("key");
  location->AddIspyItem("key");
  ASSERT_EQ(LineTexts(), std::vector<std::string>{"Keyx2"});
  game.ClickObject(location->FindChild("key"));
  // The scenario's "addinventory" for the clicked key is awaited through the inventory, with count
  // 0 meaning any amount held.
  ASSERT_TRUE(game.RunUntil([&] { return panel->HasInventory("key", 0); }, 1));
  EXPECT_EQ(LineTexts(), std::vector<std::string>{"Key"});
  EXPECT_FALSE(panel->HasFlyingItems());
}

// Shared texts, repeats, empty texts, objects that cannot be listed, and a page with fewer lines
// (the default page has three) than texts.
TEST_F(HiddenObjectGlTest, ItemsShareALinePerTextAndCountEveryAddition) {
  // Phrases a and b share "Shell"; x and y get no phrase, so their text is empty.
  AddTexts(R"(<phrase name="a" text="Shell"/><phrase name="b" text="Shell"/><phrase name="c" text="Feather"/>
              <phrase name="d" text="Stone"/><phrase name="e" text="Leaf"/>)");
  std::string scene;
  for (const char* name : {"a", "b", "c", "d", "e", "x", "y"}) {
    scene += "<geometry name=\"" + std::string(name) + "\" model=\"location1.cup\" ispy=\"true\"/>";
  }
  // "hidden" has no ispy flag, and "inner" sits in an ignored object, so neither can be listed.
  scene += "<geometry name=\"hidden\" model=\"location1.cup\"/>";
  scene += "<object name=\"box\" ignore=\"true\"><geometry name=\"inner\" model=\"location1.cup\"/></object>";
  OpenHunt(scene, R"(<state name="startup"/>)");
  panel->AddIspyPage("ispy_page1");
  game.Frame();

  // Each case names the page to bind, the objects added in order, and the expected line and group
  // texts.
  struct cCase {
    std::string page;
    std::vector<std::string> added;
    std::vector<std::string> lines;
    std::vector<std::string> groups;
  };
  // The second case adds "a" twice: the line counts both additions ("Shellx2"), but the group
  // holds the object once ("Shell+1"). An empty text shows only the count, "1" or "2".
  const cCase cases[] = {
      {"ispy_page1", {"a", "b"}, {"Shellx2"}, {"Shell+2"}},
      {"ispy_page1", {"a", "a"}, {"Shellx2"}, {"Shell+1"}},
      {"ispy_page1", {"x"}, {"1"}, {"+1"}},
      {"ispy_page1", {"x", "y"}, {"2"}, {"+2"}},
      {"ispy_page1", {"hidden", "inner", "box/inner", "nothing"}, {}, {}},
      {"", {"a", "c", "d", "e"}, {"Shell", "Feather", "Stone"}, {"Shell+1", "Feather+1", "Stone+1", "Leaf+1"}},
  };
  // RunStartup runs before each case so that it starts from empty lines and groups, as every
  // expectation requires.
  for (const cCase& c : cases) {
    location->RunStartup();
    panel->SelectIspyPage(c.page);
    for (const std::string& name : c.added) location->AddIspyItem(name);
    // The last added name labels a failure so the failing case can be told apart.
    EXPECT_EQ(LineTexts(), c.lines) << c.added.back();
    EXPECT_EQ(GroupTexts(), c.groups) << c.added.back();
  }
  // Leaf was grouped but had no line on the three-line default page, and no picture exists for it.
  EXPECT_EQ(panel->GetItemList().MarkFound("e"), nullptr) << "unlisted, and no picture of it";
}

// The second removal's slide is added to the first: the lines below end two places higher.
TEST_F(HiddenObjectGlTest, TwoQuickRemovalsSlideTheLinesBelowUpTwoPlaces) {
  OpenLocation("location1");
  panel->AddIspyPage("ispy_page1");
  game.Frame();
  panel->SelectIspyPage("ispy_page1");
  cItemTextList& list = panel->GetItemList();
  // Four lines are added directly to the list, without any location objects or groups.
  for (const char* name : {"A", "B", "C", "D"}) list.AddItem(name, name);
  game.Frame();
  cGameObject* third = list.GetLineObjects()[2];
  cGameObject* fourth = list.GetLineObjects()[3];
  list.MarkFound("A");
  // B is marked 0.2 s after A, while A's slide is still under way, so the two slides overlap.
  game.RunFor(0.2f);
  list.MarkFound("B");
  ASSERT_TRUE(game.RunUntil([&] { return list.IsIdle(); }, 3));
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"C", "D"}));
  for (const auto& [line, object] : {std::pair<size_t, cGameObject*>{0, third}, {1, fourth}}) {
    EXPECT_NEAR(Translation(*object).x, HomeInWorld(line).x, 0.5f) << line;
    EXPECT_NEAR(Translation(*object).y, HomeInWorld(line).y, 0.5f) << line;
  }
  // ispy_page1's list has six line objects. Four were used and two were freed, so 6 − 4 + 2 = 4
  // are free.
  EXPECT_EQ(list.GetFreeObjects().size(), 4u);
}

// Two pictures whose objects share a text: one line "Coinx2", one group, a total of 2; the round
// ends once the group is empty although only one line was completed.
TEST_F(HiddenObjectGlTest, ObjectsSharingATextMakeOneGroupAndTheRoundEndsWhenItIsEmpty) {
  OpenLocation("location1");
  // The page has a single line object with its strike, so both coins share that one line.
  game.AddSceneResource("coins_page", "<text name=\"text_items_0\" font_id=\"0\"><geometry name=\"strike\" "
                                      "model=\"ispy_page.strike\"/></text><geometry name=\"coin_1\" "
                                      "model=\"location1.coin_1\"/><geometry name=\"coin_2\" model=\"location1.coin_2\"/>");
  OpenPage("coins_page");
  EXPECT_EQ(location->GetIspyTotal(), 2u);
  EXPECT_EQ(LineTexts(), std::vector<std::string>{"Coinx2"});
  EXPECT_EQ(GroupTexts(), std::vector<std::string>{"Coin+2"});
  EnableAndCollect({"coin_1", "coin_2"});
  Find("coin_1");
  Find("coin_2");
  ASSERT_TRUE(game.RunUntil([&] { return !ispyCollecting; }, 4));
  // Only one group was completed, so found is 1 although two objects were found.
  EXPECT_EQ(location->GetIspyFound(), 1u);
}

// While collecting, the location's scenario waits; it goes on once the round has ended.
TEST_F(HiddenObjectGlTest, TheScenarioWaitsWhileCollectingAndGoesOnAfterTheRound) {
  // The scenario's startup delays 3 s and then shows the door.
  AddTexts(R"(<phrase name="shell" text="Shell"/>)");
  OpenHunt("<geometry name=\"shell\" model=\"location1.cup\" ispy=\"true\" " + Place(500, 400, 0) +
               "/><geometry name=\"door\" model=\"location1.door\" " + Place(130, 330, 0) + "/>",
           R"(<state name="startup"><delay><item name="3"/><show><item name="door"/></show></delay></state>)");
  // Time is taken when the hunt is open, so the run below reaches 4 s after the delay started,
  // past its end.
  const double opened = game.Time();
  OpenPage("ispy_page1");
  location->AddIspyItem("shell");
  EnableAndCollect({"shell"});
  game.RunFor(float(opened + 4 - game.Time()));
  EXPECT_FALSE(location->FindChild("door")->IsVisible()) << "the delay is over, but the scenario waits";
  Find("shell");
  ASSERT_TRUE(game.RunUntil([&] { return !ispyCollecting; }, 3));
  // One extra frame lets the waiting scenario resume and run its "show".
  game.Frame();
  EXPECT_TRUE(location->FindChild("door")->IsVisible());
}

// Of the objects to find under the pointer the nearest is found; a disabled one and a light, even
// the nearest, never are.
TEST_F(HiddenObjectGlTest, AClickFindsTheNearestEnabledObjectUnderThePointerThatIsNoLight) {
  // All four are placed around x 505, y 400. Their z values are -3, -6, -9 and -12, and a smaller
  // z is nearer the camera.
  AddTexts(R"(<phrase name="far" text="Far"/><phrase name="near" text="Near"/><phrase name="off" text="Off"/>
              <phrase name="lamp" text="Lamp"/>)");
  OpenHunt("<geometry name=\"far\" model=\"location1.cup\" ispy=\"true\" " + Place(500, 400, -3) +
               "/><geometry name=\"near\" model=\"location1.cup\" ispy=\"true\" " + Place(510, 400, -6) +
               "/><geometry name=\"off\" model=\"location1.cup\" ispy=\"true\" " + Place(505, 400, -9) +
               "/><light name=\"lamp\" model=\"help_arrows.drawer_light\" ispy=\"true\" " + Place(505, 400, -12) +
               "/>",
           R"(<state name="startup"/>)");
  OpenPage("ispy_page1");
  for (const char* name : {"far", "near", "off", "lamp"}) location->AddIspyItem(name);
  ASSERT_STREQ(location->FindChild("lamp")->TypeName(), "light");
  // "off" is left disabled, so although it is nearer than far and near it is never found.
  EnableAndCollect({"far", "near", "lamp"});
  // The first click finds near (z -6): off (-9) is disabled and the lamp (-12) is a light.
  game.Click(505, 400);
  EXPECT_FALSE(Enabled("near"));
  EXPECT_TRUE(Enabled("far"));
  EXPECT_EQ(GroupTexts(), (std::vector<std::string>{"Far+1", "Off+1", "Lamp+1"}));
  game.Click(505, 400);
  EXPECT_FALSE(Enabled("far"));
  // The third click hits only the disabled off and the lamp, so nothing is found.
  game.Click(505, 400);
  EXPECT_TRUE(Enabled("lamp")) << "only the light is left under the pointer";
  EXPECT_EQ(GroupTexts(), (std::vector<std::string>{"Off+1", "Lamp+1"}));
}

// With the page open the hint points at the first object of the first group and needs no item:
// "hint_fx" there at z -1600, "hint_fx_2" out of sight, "hint" sounds once, the charge is spent.
TEST_F(HiddenObjectGlTest, WithThePageOpenTheHintPointsAtTheNextObjectToFind) {
  OpenLocation("location1");
  OpenPage("ispy_page1");
  // A full charge of 1 lets the hint fire and be spent.
  progress.hintCharge = 1;
  GetSoundSet()->ClearRecord();
  EXPECT_TRUE(location->UseHint());
  const D3DXVECTOR3 cup = Translation(*location->FindChild("cup"));
  const D3DXVECTOR3 marker = Translation(*panel->GetHintFx());
  EXPECT_FLOAT_EQ(marker.x, cup.x);
  EXPECT_FLOAT_EQ(marker.y, cup.y);
  EXPECT_FLOAT_EQ(marker.z, cGamePanel::kHintDepth);
  EXPECT_TRUE(panel->GetHintFx()->ObjectAnimation().IsMotionPlaying("hint"));
  // The second marker is parked at (-1000, -1000, 100) when no inventory slot is to be marked.
  const D3DXVECTOR3 parked = Translation(*panel->GetHintFx2());
  EXPECT_FLOAT_EQ(parked.x, -1000);
  EXPECT_FLOAT_EQ(parked.y, -1000);
  EXPECT_FLOAT_EQ(parked.z, 100);
  EXPECT_EQ(CountCalls("hint"), 1u);
  EXPECT_EQ(progress.hintCharge, 0.0f);
}

// Out of the page: the first target of the current state, sorted by kind and in scenario order
// within a kind; a target that needs an item also marks each slot showing it, else the second
// marker is parked out of sight; none on the top-level location answers and keeps the charge.
TEST_F(HiddenObjectGlTest, OutOfThePageTheHintTakesTheFirstTargetByKindThenScenarioOrder) {
  // Door and chest are both tooltip objects, so either can be a hint target.
  const std::string scene = "<geometry name=\"door\" model=\"location1.door\" tooltip=\"true\" " + Place(130, 330, 0) +
                            "/><geometry name=\"chest\" model=\"location1.chest\" tooltip=\"true\" " +
                            Place(560, 170, 0) + "/>";
  struct cCase {
    const char* name;
    std::string main;
    const char* target;
    std::string item;
  };
  // The first case lists the plain click on the chest first and the coin's click second, yet the
  // door that needs the coin is expected, because an item's use ranks before a plain click.
  const cCase cases[] = {
      {"using the coin goes first",
       R"(<click><state result="chest" name="b"/></click><click name="coin"><state result="door" name="a"/></click>)",
       "door", "coin"},
      {"door first", R"(<click><state result="door" name="a"/><state result="chest" name="b"/></click>)", "door", ""},
      {"chest first", R"(<click><state result="chest" name="b"/><state result="door" name="a"/></click>)", "chest", ""},
      {"no targets", "", nullptr, ""},
  };
  // Identity matrix used as the source of the coin gift, which is added without a flight.
  D3DXMATRIX origin;
  D3DXMatrixIdentity(&origin);
  int built = 0;
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    // Each case gets its own name, hunt0 to hunt3, so it opens its own scene and scenario on the
    // same panel. Startup moves to "main" at once.
    OpenHunt(scene,
             R"(<state name="startup"><state name="main"/></state><state name="a"/><state name="b"/><state name="main">)" +
                 entry.main + "</state>",
             "hunt" + std::to_string(built++));
    ASSERT_EQ(location->GetStateName(), "main");
    // The panel persists across cases, so the coin is given only when it is not already held.
    if (!panel->HasInventory("coin", 0)) panel->AddInventory(origin, "coin", 1, false);
    progress.hintCharge = 1;
    GetSoundSet()->ClearRecord();
    // The marker's position before the hint lets the no-target case show it did not move.
    const D3DXVECTOR3 before = Translation(*panel->GetHintFx());
    EXPECT_TRUE(location->UseHint());
    if (entry.target == nullptr) {
      EXPECT_EQ(progress.hintCharge, 1.0f);
      EXPECT_FLOAT_EQ(Translation(*panel->GetHintFx()).x, before.x);
      EXPECT_EQ(CountCalls("hint"), 0u);
      continue;
    }
    const D3DXVECTOR3 object = Translation(*location->FindChild(entry.target));
    const D3DXVECTOR3 marker = Translation(*panel->GetHintFx());
    EXPECT_FLOAT_EQ(marker.x, object.x);
    EXPECT_FLOAT_EQ(marker.y, object.y);
    EXPECT_FLOAT_EQ(marker.z, cGamePanel::kHintDepth);
    const D3DXVECTOR3 second = Translation(*panel->GetHintFx2());
    if (entry.item.empty()) {
      EXPECT_FLOAT_EQ(second.x, -1000) << "parked";
      EXPECT_FLOAT_EQ(second.y, -1000);
      EXPECT_FLOAT_EQ(second.z, 100);
    } else {
      // The coin's slot is the only used slot; the second marker goes to it at hint depth.
      ASSERT_EQ(panel->GetUsedSlots().size(), 1u);
      const D3DXVECTOR3 slot = Translation(*panel->GetUsedSlots().front());
      EXPECT_FLOAT_EQ(second.x, slot.x);
      EXPECT_FLOAT_EQ(second.y, slot.y);
      EXPECT_FLOAT_EQ(second.z, cGamePanel::kHintDepth);
      EXPECT_TRUE(panel->GetHintFx2()->ObjectAnimation().IsMotionPlaying("hint"));
    }
    EXPECT_EQ(CountCalls("hint"), 1u);
    EXPECT_EQ(progress.hintCharge, 0.0f);
  }
}

// A close-up without targets points the help arrow at its way out; without one it closes itself
// and does not answer. Neither spends the charge.
TEST_F(HiddenObjectGlTest, AZoomWithoutTargetsPointsAtItsWayOutOrClosesItself) {
  // The hunt is the top-level location from which the two close-ups below are opened as children.
  OpenHunt("<geometry name=\"door\" model=\"location1.door\" tooltip=\"true\"/>", R"(<state name="startup"/>)");
  cHelpManager* help = OpenHelp();
  for (const bool withClose : {false, true}) {
    const std::string name = withClose ? "zoom_close" : "zoom_bare";
    // zoom_bare holds only a letter; zoom_close holds a close button inside a "border" object,
    // which is the way out.
    game.AddSceneResource(name, withClose ? "<object name=\"border\" " + Place(40, 30, 0) +
                                                "><button name=\"close\" model=\"buttons.close\" " +
                                                Place(600, 500, 0) + "/></object>"
                                          : "<geometry name=\"letter\" model=\"location1_drawer.letter\"/>");
    documents.push_back(std::make_unique<cHeldResource<cResourceXml>>(name, R"(<scenario><state name="startup"/></scenario>)"));
    cLocationForm* zoom = location->GetChildLocation(name);
    location->OpenChildLocation(zoom);
    ASSERT_TRUE(game.RunUntil([&] { return zoom->GetState() == cGameWindow::kWorking; }, 1));
    progress.hintCharge = 1;
    // UseHint answers only when there is a way out to point at; the charge stays 1 in both cases.
    EXPECT_EQ(zoom->UseHint(), withClose) << name;
    EXPECT_EQ(progress.hintCharge, 1.0f);
    if (!withClose) {
      EXPECT_FALSE(help->IsShowing());
      EXPECT_EQ(zoom->GetState(), cGameWindow::kDisappear);
      // The bare close-up closes itself, so the next iteration can open the other close-up as the
      // only child.
      ASSERT_TRUE(game.RunUntil([&] { return location->GetOpenChild() == nullptr; }, 1));
      continue;
    }
    EXPECT_EQ(zoom->GetState(), cGameWindow::kWorking);
    ExpectArrowAt(help, zoom->FindChildByPath("border/close"));
  }
}

TEST_F(HiddenObjectGlTest, PagesAreAddedOnceShownOneAtATimeAndRemovedWithTheirList) {
  OpenLocation("location1");
  panel->RemoveIspyPage("ispy_page1");  // the scenario's hidden-object round has added it
  game.Frame();
  // Duplicates and "" add nothing: "" is the panel's own page. An unknown page still gets an empty
  // page, so three remain.
  for (const char* name : {"ispy_page1", "ispy_page1", "", "no_such_page"}) panel->AddIspyPage(name);
  ASSERT_EQ(panel->GetIspyPages().size(), 3u);
  cGameObject* page = panel->GetIspyPages().at("ispy_page1");
  cGameObject* lines = panel->GetIspyPages().at("");
  // The panel's own page is its lines_parent under "diary".
  EXPECT_EQ(lines, panel->FindChildByPath("diary/lines_parent"));
  EXPECT_EQ(page->GetParent(), nullptr) << "posted: attached at the next scene update";
  game.Frame();
  EXPECT_EQ(page->GetParent(), panel->FindChild("diary"));
  EXPECT_TRUE(panel->GetIspyPages().at("no_such_page")->GetChildren().empty());

  cItemTextList& list = panel->GetItemList();
  panel->SelectIspyPage("ispy_page1");
  EXPECT_TRUE(page->IsVisible());
  EXPECT_FALSE(lines->IsVisible());
  EXPECT_EQ(list.GetParent(), page);
  // Six line objects on ispy_page1, against three on the default page.
  EXPECT_EQ(list.GetAllObjects().size(), 6u);
  const std::vector<cGameObject*>* children = nullptr;
  progress.ispyPage = "ispy_page1";
  // Points the given pointer at the children of progress.ispyPage's page.
  panel->GetIspyPageObjects(children);
  EXPECT_EQ(children, &page->GetChildren());
  progress.ispyPage = "elsewhere";
  panel->GetIspyPageObjects(children);
  EXPECT_EQ(children, &page->GetChildren()) << "an unknown page leaves it alone";

  panel->SelectIspyPage("");
  EXPECT_TRUE(lines->IsVisible());
  EXPECT_FALSE(page->IsVisible());
  // Selecting "" rebinds the list to the default page, so only its three lines remain.
  EXPECT_EQ(list.GetAllObjects().size(), 3u);
  panel->SelectIspyPage("ispy_page1");
  // An item added before removal checks that removing the bound page resets the list with it.
  list.AddItem("cup", "Cup");
  panel->RemoveIspyPage("ispy_page1");
  EXPECT_EQ(list.GetParent(), nullptr) << "its list was reset";
  EXPECT_EQ(panel->FindChildByPath("diary/ispy_page1"), nullptr);
  panel->RemoveIspyPage("");
  EXPECT_EQ(panel->GetIspyPages().count(""), 1u) << "the panel's own page stays";

  // Removing a page before the frame that would attach it cancels the attachment, checked over two
  // frames.
  panel->AddIspyPage("ispy_page1");
  panel->RemoveIspyPage("ispy_page1");
  game.Frame();
  game.Frame();
  EXPECT_EQ(panel->FindChildByPath("diary/ispy_page1"), nullptr) << "removed before it was attached";
}

// A shown panel plays "ispy_close"; a hidden one takes the first pose of "ispy_open" at once.
TEST_F(HiddenObjectGlTest, ClosingThePageFadesTheDiaryOutOrPosesAHiddenPanelClosed) {
  OpenLocation("location1");
  cGameObject* diary = panel->FindChild("diary");
  OpenPage("ispy_page1");
  ASSERT_TRUE(game.RunUntil([&] { return !panel->ObjectAnimation().IsMotionPlaying("ispy_open"); }, 2));
  EXPECT_FLOAT_EQ(diary->GetColor().a, 1);
  // With the panel shown, closing plays "ispy_close", which ends with the diary fully transparent.
  location->SetIspyOpen("", false);
  EXPECT_FALSE(ispyPageOpen);
  EXPECT_TRUE(panel->ObjectAnimation().IsMotionPlaying("ispy_close"));
  ASSERT_TRUE(game.RunUntil([&] { return !panel->ObjectAnimation().IsMotionPlaying("ispy_close"); }, 2));
  EXPECT_FLOAT_EQ(diary->GetColor().a, 0);

  location->SetIspyOpen("ispy_page1", true);
  ASSERT_TRUE(game.RunUntil([&] { return diary->GetColor().a >= 1; }, 2));
  // Once the panel is closed, the close takes the first pose of "ispy_open" at once and plays no
  // motion.
  panel->ClosePanel(true);
  location->SetIspyOpen("", false);
  EXPECT_FALSE(panel->ObjectAnimation().IsMotionPlaying("ispy_open"));
  EXPECT_FLOAT_EQ(diary->GetColor().a, 0);
}

TEST_F(HiddenObjectGlTest, ScreenshotShowsThePageWithItsLinesAndALineBeingCrossedOut) {
  OpenLocation("location1");
  OpenPage("ispy_page1");
  EnableAndCollect(kPageItems);
  Find("coin_1");
  Find("coin_2");
  // 0.6 s after the coins complete their line, so the crossout is under way in the picture.
  game.RunFor(0.6f);
  const cRenderImage screen = SaveScreenshot("HiddenObjectGlTest");
  const D3DXVECTOR3 back = Translation(*panel->GetIspyPages().at("ispy_page1")->FindChild("page_back"));
  // The y coordinate is flipped for the 768-high design screen and moved 130 units below
  // page_back's origin. Opaque black there would mean no page was drawn.
  EXPECT_NE(screen.Pixel(uint32_t(back.x), uint32_t(768 - back.y - 130)), 0xFF000000u) << "the page";
}

// With the help enabled: the first collecting of a profile points at "indian"; then, while
// collecting, arrows point at the panel's "help_hint": the first 9 s after the page opened (the
// timer waits while an arrow shows), another 30 s after it, and 20 s after a find.
TEST_F(HiddenObjectGlTest, HelpArrowsPointAtTheFigureOnceThenAtTheListOnTheirTimer) {
  OpenLocation("location1");
  cHelpManager* help = OpenHelp();
  // The help must be enabled before the page opens for the timer and the figure's arrow to run.
  location->SetIspyHelpEnabled(true);
  OpenPage("ispy_page1");
  for (const std::string& name : kPageItems) location->FindChild(name)->SetEnabled(true);
  location->StartIspyCollect();
  // Starting to collect shows the figure's arrow at once.
  ExpectArrowAt(help, location->FindChild("indian"));
  EXPECT_TRUE(progress.ispyHelpShown);
  game.RunFor(2);
  // While the arrow shows, two seconds pass without the timer moving from its first value.
  EXPECT_FLOAT_EQ(location->GetIspyHelpTimer(), cLocationForm::kIspyHelpFirst) << "waits while an arrow shows";

  struct cStep {
    const char* after;
    const char* found;
    float seconds;
  };
  // Each step dismisses the last arrow, optionally finds an item, and then times the next arrow: 9
  // s, 30 s and 20 s.
  const cStep steps[] = {{"the page opened", nullptr, 9}, {"the last arrow", nullptr, 30}, {"a find", "cup", 20}};
  for (const cStep& step : steps) {
    SCOPED_TRACE(step.after);
    DismissArrow(help);
    if (step.found != nullptr) {
      Find(step.found);
      ASSERT_FALSE(Enabled(step.found));
    }
    const double from = game.Time();
    // Allows one second beyond the expected wait, then checks the wait within 0.05 s.
    ASSERT_TRUE(game.RunUntil([&] { return help->IsShowing(); }, step.seconds + 1));
    EXPECT_NEAR(game.Time() - from, step.seconds, 0.05);
    ExpectArrowAt(help, panel->FindChild(cLocationForm::kIspyArrowTarget));
  }

  DismissArrow(help);
  // The flag is reset by hand so StartIspyCollect begins a new round on the same profile, where
  // ispyHelpShown is already set.
  ispyCollecting = false;
  location->StartIspyCollect();
  EXPECT_FALSE(help->IsShowing()) << "the figure's arrow comes once per profile";
}
