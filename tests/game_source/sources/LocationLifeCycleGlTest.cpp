/*
 * Tests how a location form opens, closes and draws in a headless game. It covers a top-level
 * location inside its page-turn window, a close with and without a pending location change, and
 * child locations that fade in and out. It also covers pop-ups kept by name, drawing limited to an
 * open mini-game, and the demo room's scenario. In SetUp the fixture points the global
 * currentProgress at its own record. Each test builds locations from the room scene and a scenario
 * whose "main" state holds the given commands, drives time with RunFor or RunUntil, then checks
 * states, colours, sound calls and the test panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/cRenderImage.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cDrawList.h"
#include "source/impl/cGameScene.h"
#include "source/resource/cResourceXml.h"
#include "source/sound/cSoundSet.h"
#include "sources/cComicsForm.h"
#include "sources/cGameConfig.h"
#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"
#include "sources/cMovieForm.h"
#include "sources/scenario/cScenarioCommand.h"
#include "support/DebugCapture.h"
#include "support/HeldResource.h"
#include "support/MathExpect.h"
#include "support/ObjectProbes.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

namespace {

using cCall = cSoundSet::cCall;

// The "door" and "window" objects take tooltips, and "border" holds the location's "close" button;
// "door" is the object the scenarios hide and fade.
constexpr const char* kRoomScene = R"(<object name="door" tooltip="true"/><object name="window" tooltip="true"/>
    <object name="border" ignore="true"><button name="close"/></object>)";

// Linear search with cCall's equality, so a call counts wherever it appears in the record,
// regardless of order.
bool Contains(const std::vector<cCall>& calls, const cCall& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Only the translation row (_41, _42, _43) of a copy of the world matrix changes; rotation and
// scale are kept when the copy is set back.
void SetTranslation(cGameObject& object, float x, float y, float z) {
  D3DXMATRIX world = object.GetWorldMatrix();
  world._41 = x;
  world._42 = y;
  world._43 = z;
  object.SetWorldMatrix(world);
}

class LocationLifeCycleGlTest : public testing::Test {
 protected:
  // The global currentProgress must point at this fixture's record before any location is built,
  // since locations read and save their play through it.
  void SetUp() override {
    LoadGameConfig();
    currentProgress = &progress;
  }

  // The page-turn window as the game screen makes it: "effect" with the child "rt/target" that
  // top-level locations live under; its model answers for "disappear".
  cGameWindow* MakePageTurn() {
    auto* window = new cGameWindow("effect", game.Scene().GetDefaultCamera());
    window->SetModel(&pageTurnModel);
    // Each object is created with its parent, so the path "rt/target" under the window resolves
    // for FindChildByPath.
    new cGameObject("target", new cGameObject("rt", window));
    return window;
  }
  // A location of the room scene whose state "main" holds the commands.
  cLocationForm* Build(const std::string& name, cLocationForm* parent = nullptr, const std::string& main = "") {
    // The scene and the scenario are registered under the location's name before any form is
    // created, since both are looked up by that name.
    game.AddSceneResource(name, kRoomScene);
    // The holder is kept in documents so the scenario lives as long as the test; for example, main
    // "<hide><item name=\"door\"/></hide>" gives a "main" state that hides the door.
    documents.push_back(std::make_unique<cHeldResource<cResourceXml>>(
        name, "<scenario><state name=\"main\">" + main + "</state></scenario>"));
    // A child is made by its parent's GetChildLocation, which returns the same form when asked
    // again for the same name; it gets no state here.
    if (parent != nullptr) return parent->GetChildLocation(name);
    auto* location = new cLocationForm(nullptr, name);
    // The document has no start-up state, so the top-level location is put in "main" with the
    // state itself as the command to run.
    location->SetState("main");
    location->SetCurrentCommand(location->GetCurrentState());
    return location;
  }
  // A top-level location in its page-turn window, opened and working.
  cLocationForm* OpenInPageTurn(const std::string& main = "") {
    pageTurn = MakePageTurn();
    cLocationForm* location = Build("room", nullptr, main);
    location->SetParent(pageTurn->FindChildByPath(cLocationForm::kPageTurnTargetPath), false);
    location->Open();
    // The page has turned.
    pageTurnModel.playing = false;
    game.RunFor(0.1f);
    return location;
  }

  cCountingModel pageTurnModel;
  cCountingModel locationModel;
  cTestPanel panel;
  cGameProgress progress;
  std::vector<std::unique_ptr<cHeldResource<cResourceXml>>> documents;
  // Declared last, so it is destroyed first, before the documents, progress, panel and models
  // declared above it.
  cHeadlessGame game;
  cGameWindow* pageTurn = nullptr;
};

}  // namespace

TEST_F(LocationLifeCycleGlTest, TopLevelOpenStopsSoundsOpensThePageTurnAtTheOriginAndStartsTheRecordedSounds) {
  // Cleared so that the later check shows Open allowing hints again.
  panel.hintAllowed = false;
  pageTurn = MakePageTurn();
  // Moved to (5, 6, 7) so the check after Open shows the window put back at the origin.
  SetTranslation(*pageTurn, 5, 6, 7);
  cLocationForm* location = Build("room", nullptr, "<hide><item name=\"door\"/></hide>");
  EXPECT_EQ(panel.detached, std::vector<cGameObject*>{nullptr}) << "the build releases what the cursor carried";
  // The start-up run emptied the record's sounds. (A music track would outlive the resource manager
  // at the test's exit, so the record names none: its call goes through PlayMusic unchanged.)
  progress.loopedSounds = {"vents", "no_such_sound"};
  location->SetParent(pageTurn->FindChildByPath(cLocationForm::kPageTurnTargetPath), false);
  EXPECT_EQ(location->FindPageTurnWindow(), pageTurn);
  // A looping click started and then cleared from the record means the record holds only Open's
  // calls, and Open must stop this sound.
  cSoundResourceRef click;
  AssignSoundByName(click, "click");
  GetSoundSet()->Play(click, true, 0);
  GetSoundSet()->ClearRecord();

  location->Open();
  const std::vector<cCall>& calls = GetSoundSet()->Record();
  ASSERT_GE(calls.size(), 2u);
  // The first recorded call has an empty name and only its last flag set.
  EXPECT_EQ(calls[0], (cCall{"", false, false, true})) << "every sound stops first";
  // "vents" comes from the record's looped sounds; "no_such_sound" is listed too and is not
  // checked.
  EXPECT_TRUE(Contains(calls, {"vents", true, false, false}));
  EXPECT_FALSE(GetSoundSet()->IsPlaying(click));
  EXPECT_FALSE(location->GetMusic());
  ExpectVectorNear(D3DXVECTOR3{pageTurn->GetWorldMatrix()._41, pageTurn->GetWorldMatrix()._42,
                               pageTurn->GetWorldMatrix()._43},
                   D3DXVECTOR3{0, 0, 0});
  EXPECT_EQ(pageTurn->GetState(), cGameWindow::kAppear);
  EXPECT_TRUE(panel.hintAllowed);
  EXPECT_TRUE(location->IsJustOpened());
  EXPECT_EQ(location->GetHoverDelay(), cLocationForm::kHoverDelay);
  EXPECT_FALSE(location->FindChild("door")->IsVisible()) << "the scenario ran once";
  // Shown at once, and working once the window's appear step has run.
  EXPECT_EQ(location->GetColor().a, 1.0f);
  EXPECT_TRUE(game.RunUntil([&] { return location->GetState() == cGameWindow::kWorking; }, 0.1f));
}

TEST_F(LocationLifeCycleGlTest, ClosingWithoutAChangeLeavesWithThePageTurnWindowAndCompletesFades) {
  cLocationForm* location = OpenInPageTurn();
  cGameObject* door = location->FindChild("door");
  // The door starts fading out; Close must finish the fade at once instead of leaving it to the
  // update.
  location->StartFade(door, false);
  location->Close();
  EXPECT_EQ(replacedLocation.load(), location);
  EXPECT_FALSE(location->IsJustOpened());
  EXPECT_TRUE(location->GetFades().empty());
  EXPECT_FALSE(door->IsVisible());
  EXPECT_EQ(door->GetColor().a, 0.0f);
  EXPECT_EQ(pageTurn->GetState(), cGameWindow::kDisappear);
  EXPECT_EQ(location->GetState(), cGameWindow::kDisappear);
  ASSERT_TRUE(pageTurnModel.IsPlayingName("disappear"));

  // The location stays while the page turns.
  game.RunFor(0.25f);
  EXPECT_FALSE(location->IsClosed());
  EXPECT_TRUE(panel.closes.empty());
  pageTurnModel.playing = false;
  EXPECT_TRUE(game.RunUntil([&] { return location->IsClosed(); }, 0.1f));
  EXPECT_EQ(panel.closes, std::vector<bool>{true}) << "the panel closes and hides at once";
  // The location's own alpha is back to 1 once closed.
  EXPECT_EQ(location->GetColor().a, 1.0f);
}

TEST_F(LocationLifeCycleGlTest, ClosingForALocationChangeTurnsTheLocationBlackAndClosesThePanel) {
  cLocationForm* location = OpenInPageTurn();
  // Global flag; it is reset at the end. EXPECT failures do not end the test, so that reset always
  // runs.
  locationChangePending = true;
  location->Close();
  const cColor& colour = location->GetColor();
  // All four channels are 0, not only alpha.
  EXPECT_EQ(std::vector<float>({colour.r, colour.g, colour.b, colour.a}), std::vector<float>({0, 0, 0, 0}));
  EXPECT_EQ(panel.closes, std::vector<bool>{false});
  EXPECT_EQ(pageTurn->GetState(), cGameWindow::kWorking);
  EXPECT_EQ(location->GetState(), cGameWindow::kDisappear);
  EXPECT_TRUE(game.RunUntil([&] { return location->IsClosed(); }, 0.1f));
  EXPECT_EQ(panel.closes, (std::vector<bool>{false, true}));
  locationChangePending = false;
}

TEST_F(LocationLifeCycleGlTest, EnteringTheStateTheFormIsInChangesNothing) {
  cLocationForm* location = OpenInPageTurn();
  location->SetModel(&locationModel);
  location->EnterState(cGameWindow::kAppear);
  location->EnterState(cGameWindow::kWorking);
  EXPECT_EQ(locationModel.current, "main");
  // Changing the model's current name shows whether a second kWorking would restart "main".
  locationModel.current = "other";
  location->EnterState(cGameWindow::kWorking);
  EXPECT_EQ(locationModel.current, "other") << "\"main\" is not restarted";
  location->SetModel(nullptr);
}

TEST_F(LocationLifeCycleGlTest, AChildLocationFadesInAndOutAndClosesOnlyWithoutAnOpenChildOfItsOwn) {
  cLocationForm* room = Build("room");
  progress.loopedSounds = {"vents"};
  // Placed under the default camera, not a page-turn window.
  room->SetParent(game.Scene().GetDefaultCamera(), false);
  room->Open();
  cLocationForm* zoom = Build("zoom", room);
  EXPECT_EQ(room->GetChildLocation("zoom"), zoom);
  EXPECT_EQ(room->GetChildLocations().size(), 1u) << "built once";
  EXPECT_EQ(zoom->GetParent(), room);
  cLocationForm* closeUp = Build("close_up", zoom);
  game.RunFor(0.1f);
  GetSoundSet()->ClearRecord();
  // Set so the check after opening the child shows the cursor reset to "cursor".
  GetCursorManager()->SetCursor("hours");

  room->OpenChildLocation(zoom);
  EXPECT_EQ(room->GetOpenChild(), zoom);
  EXPECT_EQ(panel.tooltip, u"");
  EXPECT_EQ(GetCursorManager()->GetCurrentName(), "cursor");
  EXPECT_FALSE(Contains(GetSoundSet()->Record(), {"vents", true, false, false})) << "looped sounds play already";
  EXPECT_EQ(zoom->GetColor().a, 0.0f);
  const double opened = game.Time();
  game.RunFor(0.125f);
  // After 0.125 s the fade-in has run part of the way: alpha is above 0.75 and below 1.
  EXPECT_GT(zoom->GetColor().a, 0.75f);
  EXPECT_LT(zoom->GetColor().a, 1.0f);
  EXPECT_EQ(zoom->GetState(), cGameWindow::kAppear);
  EXPECT_TRUE(game.RunUntil([&] { return zoom->GetState() == cGameWindow::kWorking; }, 0.1f));
  EXPECT_GE(game.Time() - opened, cLocationForm::kChildFadeTime);
  EXPECT_EQ(zoom->GetColor().a, 1.0f);

  // Its close button's click.
  zoom->FindChildByPath(cLocationForm::kCloseButtonPath)->FireEvent("on_click");
  const double closed = game.Time();
  game.RunFor(0.125f);
  // Mirror of the fade-in: after 0.125 s alpha is between 0 and 0.25.
  EXPECT_GT(zoom->GetColor().a, 0.0f);
  EXPECT_LT(zoom->GetColor().a, 0.25f);
  EXPECT_TRUE(game.RunUntil([&] { return !zoom->IsVisible(); }, 0.1f));
  EXPECT_GE(game.Time() - closed, cLocationForm::kChildFadeTime);
  EXPECT_EQ(zoom->GetState(), cGameWindow::kDone) << "hidden: the parent no longer updates it";
  EXPECT_FALSE(zoom->IsClosed()) << "only the top-level location counts as closed";
  EXPECT_EQ(replacedLocation.load(), nullptr);

  // The close button does nothing while a child of the location is open.
  room->OnCloseClick(nullptr);
  EXPECT_EQ(room->GetState(), cGameWindow::kWorking);
  // Zoom is opened again directly so that it can hold an open child of its own.
  zoom->Open();
  zoom->OpenChildLocation(closeUp);
  game.RunFor(0.25f);
  zoom->FindChildByPath(cLocationForm::kCloseButtonPath)->FireEvent("on_click");
  EXPECT_EQ(zoom->GetState(), cGameWindow::kWorking);
  closeUp->FindChildByPath(cLocationForm::kCloseButtonPath)->FireEvent("on_click");
  EXPECT_EQ(closeUp->GetState(), cGameWindow::kDisappear);
}

TEST_F(LocationLifeCycleGlTest, PopUpsAreMadeOncePerNameAndShownOnlyWhenMade) {
  cLocationForm* room = Build("room");
  room->SetParent(game.Scene().GetDefaultCamera(), false);
  // The first call makes the comics form under the room; the second returns that same form.
  cComicsForm* comics = room->GetComics("comic_intro");
  EXPECT_EQ(room->GetComics("comic_intro"), comics);
  EXPECT_EQ(comics->GetParent(), room);
  cMovieForm* movie = room->GetMovie("movie_intro");
  EXPECT_EQ(room->GetMovie("movie_intro"), movie);

  // A tooltip is set so the checks below show it cleared by the two calls that return null.
  panel.tooltip = u"door";
  // "comic_outro" was never made, so there is nothing to show.
  EXPECT_EQ(room->ShowComics("comic_outro"), nullptr);
  EXPECT_EQ(room->ShowMovie("comic_intro"), nullptr) << "comics and movies are kept apart";
  EXPECT_EQ(panel.tooltip, u"");
  EXPECT_EQ(room->ShowComics("comic_intro"), comics);
  EXPECT_EQ(comics->GetState(), cGameWindow::kAppear);
  EXPECT_EQ(room->ShowMovie("movie_intro"), movie);
  EXPECT_EQ(movie->GetState(), cGameWindow::kAppear);
}

TEST_F(LocationLifeCycleGlTest, AnOpenMiniGameIsAllThatIsDrawnOfTheLocation) {
  cLocationForm* room = Build("room");
  room->SetParent(game.Scene().GetDefaultCamera(), false);
  room->Open();
  room->FindChild("door")->SetCollectWithoutModel(true);
  auto* miniGame = new cGameObject("wire", room);
  miniGame->SetCollectWithoutModel(true);
  // Names in the order CollectForDrawing adds them; the camera pointer is passed by reference and
  // starts as null.
  auto collected = [&] {
    cDrawList list;
    cCamera* camera = nullptr;
    room->CollectForDrawing(list, camera);
    std::vector<std::string> names;
    for (const cDrawEntry& entry : list) names.push_back(entry.object->GetName());
    return names;
  };
  EXPECT_EQ(collected(), (std::vector<std::string>{"door", "close", "wire"}));
  // With a mini-game set, only it is collected; clearing it gives back all three names.
  room->SetOpenMiniGame(miniGame);
  EXPECT_EQ(collected(), std::vector<std::string>{"wire"});
  room->SetOpenMiniGame(nullptr);
  EXPECT_EQ(collected().size(), 3u);
}

// The demo's room: its click branches, and the drawer's close-up opened in front of it, closed
// by its close button.
TEST_F(LocationLifeCycleGlTest, TheDemoRoomTakesClicksAndOpensTheDrawerCloseUp) {
  // Captures debug output; the last check wants it empty, so the whole run logged nothing.
  cDebugCapture capture;
  auto* room = new cLocationForm(nullptr, "location1");
  room->SetParent(game.Scene().GetDefaultCamera(), false);
  // The drawer close-up is made and its start-up run before the room opens, so its background and
  // "letter" are ready.
  cLocationForm* drawer = room->GetChildLocation("location1_drawer");
  drawer->RunStartup();
  room->Open();
  game.RunFor(0.1f);
  room->SetState("main");
  // One click through the scenario: the clicked name is set and marked unconsumed, the scenario
  // runs from the current state, the command it returns becomes current, and the name is cleared.
  auto pass = [&](const std::string& clicked) {
    room->SetClickedName(clicked);
    room->SetClickConsumed(false);
    room->SetCurrentCommand(RunScenario(room->GetCurrentState()));
    room->SetClickedName("");
  };
  // The objects with fades in progress, in the order the room holds them.
  auto fading = [&] {
    std::vector<std::string> names;
    for (const cLocationFade& fade : room->GetFades()) names.push_back(fade.object->GetName());
    return names;
  };

  // The shut door and the locked chest only draw the heroine's remarks: no branch fades anything.
  for (const char* shut : {"door", "chest"}) {
    pass(shut);
    EXPECT_TRUE(room->IsClickConsumed()) << shut;
    EXPECT_TRUE(fading().empty()) << shut;
  }
  // The key held on the chest unlocks it: the lock fades away.
  panel.cursorItem = "key";
  pass("chest");
  EXPECT_TRUE(room->IsClickConsumed());
  EXPECT_EQ(fading(), std::vector<std::string>{"lock"});
  panel.cursorItem = "";
  EXPECT_TRUE(game.RunUntil([&] { return !room->IsBusy(); }, 1.0f));
  // What the solved chest puzzle leads to: the chest opens, then the room goes back to "main".
  room->SetState("open_chest");
  room->SetCurrentCommand(RunScenario(room->GetCurrentState()));
  EXPECT_EQ(fading(), (std::vector<std::string>{"chest", "chest_open"}));
  EXPECT_TRUE(game.RunUntil([&] { return room->GetStateName() == "main"; }, 1.0f));
  EXPECT_FALSE(room->IsBusy());
  pass("painting");
  EXPECT_TRUE(room->IsClickConsumed());
  EXPECT_EQ(fading(), std::vector<std::string>{"painting"});
  EXPECT_TRUE(game.RunUntil([&] { return !room->IsBusy(); }, 1.0f));
  EXPECT_FALSE(room->FindChild("lock")->IsVisible());
  EXPECT_FALSE(room->FindChild("painting")->IsVisible());
  EXPECT_TRUE(room->FindChild("door")->IsVisible()) << "the way on stays";

  EXPECT_TRUE(drawer->GetBackground() != nullptr);
  EXPECT_TRUE(drawer->FindChild("letter")->IsVisible());
  room->OpenChildLocation(drawer);
  EXPECT_TRUE(game.RunUntil([&] { return drawer->GetState() == cGameWindow::kWorking; }, 0.5f));
  game.Render();
  cRenderImage image = game.Screenshot();
  // The screenshot is written to a "screenshots" folder beside the demo data folder.
  image.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "LocationLifeCycleGlTest.png")
                     .string());
  // The close-up covers the room's middle; the room shows at its edge.
  const uint32_t middle = image.Pixel(512, 768 - 384);
  const uint32_t letter = image.Pixel(512 - 40, 768 - 384);
  EXPECT_EQ(middle >> 24, 0xFFu);
  // The middle must differ from a point near the room's edge, and the pixel left of the middle
  // from one outside the close-up.
  EXPECT_NE(middle, image.Pixel(100, 768 - 700));
  EXPECT_NE(letter, image.Pixel(512 - 280, 768 - 384 + 200));

  // Clicked like a player, through the game, not by firing the event.
  game.ClickObject(drawer->FindChildByPath(cLocationForm::kCloseButtonPath));
  EXPECT_TRUE(game.RunUntil([&] { return !drawer->IsVisible(); }, 0.5f));
  EXPECT_EQ(capture.Text(), "");
}
