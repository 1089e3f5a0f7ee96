/*
 * Tests of location input and flow commands against a headless game with a real renderer, through
 * cLocationGlFixture. That fixture supplies the game, the test panel, the progress record and the
 * AddLocation, Open, MainState, Item and Place helpers. Each test registers scene and scenario
 * XML, opens a location, drives the mouse, keys and clock frame by frame, and checks hover,
 * clicks, cursors, logs, sounds, close-ups, location changes and minigames. Tests that set globals
 * such as travelMap set them back at the end. The panel fields act as switches and counters that
 * let a test stand in for the real panel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"
#include "platform/render/cRenderImage.h"
#include "platform/input/KeyCodes.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cGameScene.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/cProfileManager.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGameConfig.h"
#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/commands/cGame.h"
#include "support/DebugCapture.h"
#include "support/FakeInput.h"
#include "support/HeldResource.h"
#include "support/cHeadlessGame.h"
#include "support/cLocationGlFixture.h"
#include "support/cMiniGameHost.h"
#include "support/cRecordingLocationLoader.h"
#include "support/cTestPanel.h"

namespace {

// "door" (x 60..200, y 210..450) and "chest" (x 480..640, y 120..220) start shown, "window" hidden.
const std::string kRoomScene = "<geometry name=\"door\" model=\"location1.door\" tooltip=\"true\" " + Place(130, 330, 0) +
                               "/><geometry name=\"window\" model=\"location1.painting\" " + Place(512, 560, 0) +
                               "/><geometry name=\"chest\" model=\"location1.chest\" tooltip=\"true\" " +
                               Place(560, 170, 0) + "/>";
// A close-up: its background covers x 192..832, y 144..624; "letter" x 412..532, y 344..424.
std::string ZoomScene(bool justClose) {
  // The background has a higher z than the letter. In the hover test the lower z ("near", -5) wins
  // over "far" (0), so the letter sits in front of the background.
  return "<geometry name=\"background\" model=\"location1_drawer.background\" background=\"true\" ignore=\"true\" " +
         std::string(justClose ? "just_close=\"true\" " : "") + Place(512, 384, -20) +
         "/><geometry name=\"letter\" model=\"location1_drawer.letter\" tooltip=\"true\" " + Place(472, 384, -22) + "/>";
}
// This point lies outside the door, the chest and the close-up background (y 144..624), so clicks
// there land on empty space.
constexpr float kOutsideX = 100, kOutsideY = 700;

class LocationGlTestBase : public cLocationGlFixture {
 protected:
  // Registers "room" with kRoomScene and a main state made from the given commands, then opens it.
  cLocationForm* OpenRoom(const std::string& commands) {
    AddLocation("room", kRoomScene, MainState(commands));
    return Open("room");
  }
  // FindChild's result is used without a null check, so the name must exist in the location.
  bool Shown(cLocationForm* location, const std::string& name) {
    return location->FindChild(name)->IsVisible();
  }
};

class LocationInputGlTest : public LocationGlTestBase {};

// Stays appearing once opened, as the travel map does while a location is expected.
class cAppearingWindow : public cGameWindow {
 public:
  using cGameWindow::cGameWindow;
  // Returning false on every step keeps the window appearing, so after a request its state stays
  // away from kHidden.
  bool AppearStep(float) override { return false; }
};
class FlowCommandsGlTest : public LocationGlTestBase {};

}  // namespace

TEST_F(LocationInputGlTest, TheNearestObjectIsHoveredAndClickedAndItsTextIsTheTooltip) {
  AddTexts("hover_room", R"(<phrase name="near" text="Near one"/><phrase name="far" text="Far one"/>)");
  AddLocation("hover_room",
              "<geometry name=\"far\" model=\"location1.door\" tooltip=\"true\" " + Place(300, 400, 0) +
                  "/><geometry name=\"near\" model=\"location1.painting\" tooltip=\"true\" " + Place(300, 400, -5) +
                  "/><geometry name=\"twin_a\" model=\"location1.chest\" tooltip=\"true\" " + Place(700, 300, 0) +
                  "/><geometry name=\"twin_b\" model=\"location1.chest_open\" tooltip=\"true\" " + Place(700, 300, 0) +
                  "/>",
              MainState("<click><hide result=\"near\">" + Item("near") + "</hide></click>"));
  cLocationForm* room = Open("hover_room");
  struct cCase {
    float x, y;
    const char* hovered;
    const char16_t* tooltip;
  };
  const cCase cases[] = {
      {300, 400, "near", u"Near one"}, {700, 300, "twin_a", u""}, {kOutsideX, kOutsideY, "", u""}};
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.hovered);
    // A marker value that shows whether the form wrote the tooltip at all.
    panel.tooltip = u"<untouched>";
    game.MoveMouse(entry.x, entry.y);
    // Two frames let the hover pass run after the move.
    game.RunFor(2 * cHeadlessGame::kFrameStep);
    EXPECT_EQ(room->GetHoverName(), entry.hovered);
    EXPECT_EQ(panel.tooltip, entry.tooltip);
  }

  // With the pointer on the panel the object under it is left alone.
  panel.pointerOnPanel = true;
  panel.tooltip = u"<untouched>";
  game.Click(300, 400);
  EXPECT_EQ(room->GetHoverName(), "");
  EXPECT_EQ(room->GetLastClickedName(), "");
  EXPECT_EQ(panel.tooltip, u"<untouched>");
  panel.pointerOnPanel = false;

  // A click that hits the panel only counts as a click: the panel lets go of its cursor item.
  panel.cursorDrops = 0;
  panel.hit = true;
  game.Click(300, 400);
  EXPECT_EQ(room->GetLastClickedName(), "");
  EXPECT_TRUE(Shown(room, "near"));
  EXPECT_EQ(panel.cursorDrops, 1);
  panel.hit = false;

  game.Click(300, 400);
  EXPECT_EQ(room->GetLastClickedName(), "near");
  EXPECT_FALSE(Shown(room, "near")) << "the scenario took the click";
  EXPECT_EQ(room->GetClickedName(), "") << "cleared by the scenario step";
  // With "near" hidden, the same point now hits "far". Clicks at 389, 395 and 399 each dropped the
  // cursor item, which gives 3; the click made with the pointer on the panel came before the
  // counter was reset.
  game.Click(300, 400);
  EXPECT_EQ(room->GetLastClickedName(), "far");
  EXPECT_EQ(panel.cursorDrops, 3);
}

// With an item on the cursor, a click that no branch takes plays a "wrong" line; on empty space,
// without an item or while a dialogue runs, nothing.
TEST_F(LocationInputGlTest, AClickThatNoBranchTakesWithAnItemOnTheCursorPlaysAWrongLine) {
  // Builds an "effect" object with "target" under "rt" and gives it to the dialogue manager that
  // plays the "wrong" lines.
  auto* pageTurn = new cGameObject("effect", game.Scene().GetDefaultCamera());
  new cGameObject("target", new cGameObject("rt", pageTurn));
  auto* dialogs = new cDialogManager(pageTurn);
  cLocationForm* room = OpenRoom("<click name=\"key\"><hide result=\"door\">" + Item("door") + "</hide></click>");
  // The clicks only start once the dialogue manager is working.
  ASSERT_TRUE(game.RunUntil([&] { return dialogs->GetState() == cGameWindow::kWorking; }, 1.0f));
  struct cCase {
    const char* name;
    const char* item;
    float x, y;
    bool wrong;
  };
  // The chest has no branch, so the rope on it plays a line. Without an item, or on empty space,
  // nothing plays. The key on the door is taken by the click branch, which hides the door as
  // checked after the loop.
  const cCase cases[] = {
      {"item on the chest", "rope", 560, 170, true},
      {"no item", "", 560, 170, false},
      {"empty space", "rope", kOutsideX, kOutsideY, false},
      {"the branch takes it", "key", 130, 330, false},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    panel.cursorItem = entry.item;
    game.Click(entry.x, entry.y);
    EXPECT_EQ(dialogs->IsActive(), entry.wrong);
    if (entry.wrong) {
      // The line is stopped and the test waits for the end, so the next row starts with no
      // dialogue active.
      dialogs->Stop();
      ASSERT_TRUE(game.RunUntil([&] { return !dialogs->IsActive(); }, 2.0f));
    }
  }
  EXPECT_FALSE(Shown(room, "door"));
}

TEST_F(LocationInputGlTest, AfterHalfASecondTheCursorShowsTheLensOverAnObjectThatOpensACloseUp) {
  AddLocation("zoom", ZoomScene(false), MainState(""));
  // A known starting cursor, so the first check shows that it has not changed yet.
  GetCursorManager()->SetCursor("hours");
  cLocationForm* room = OpenRoom("<click><sublocation result=\"door\">" + Item("zoom") + "</sublocation></click>");
  game.MoveMouse(130, 330);
  game.RunFor(0.25f);
  EXPECT_EQ(GetCursorManager()->GetCurrentName(), "hours") << "not before the first 0.5 s";
  // The two waits add up to just past 0.5 s, one frame step more than the first wait.
  game.RunFor(0.25f + cHeadlessGame::kFrameStep);
  EXPECT_EQ(GetCursorManager()->GetCurrentName(), "lens");
  EXPECT_TRUE(room->IsLensShown());
  // The chest opens no close-up, so the plain cursor comes back and the lens goes.
  game.MoveMouse(560, 170);
  game.RunFor(2 * cHeadlessGame::kFrameStep);
  EXPECT_EQ(GetCursorManager()->GetCurrentName(), "cursor");
  EXPECT_FALSE(room->IsLensShown());
}

// A click branch and two conditions name objects the room lacks: while the pointer rests on the
// door (a hint pass every frame) and the scenario runs its passes, each missing name is logged
// once, so the first real error stays in sight; the room built again logs each once more.
TEST_F(LocationInputGlTest, AnObjectTheScenarioNamesButTheRoomLacksIsLoggedOncePerBuild) {
  AddLocation("haunted", kRoomScene,
              MainState("<click><hide result=\"door\">" + Item("door") + "</hide><hide result=\"ghost\">" +
                        Item("chest") + "</hide></click><isvisible>" + Item("phantom") +
                        "<isenabled result=\"true\">" + Item("wraith") + "</isenabled></isvisible>"));
  // The next search starts one past the last match, so overlapping matches are counted too.
  const auto count = [](const std::string& text, const std::string& line) {
    size_t found = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++found;
    return found;
  };
  // Each pass has its own capture and expects one line per name, so the once-only memory is kept
  // per build and not across builds.
  for (int build = 0; build < 2; ++build) {
    SCOPED_TRACE(build);
    cDebugCapture log;
    cLocationForm* room = Open("haunted");
    game.MoveMouse(130, 330);
    game.RunFor(2);
    ASSERT_EQ(room->GetHoverName(), "door");
    EXPECT_EQ(count(log.Text(), "Error: Object: ghost not found!"), 1u) << log.Text();
    EXPECT_EQ(count(log.Text(), "Error: Location 'haunted' error. Object 'phantom' not found"), 1u)
        << log.Text();
    EXPECT_EQ(count(log.Text(), "Error: Location 'haunted' error. Object 'wraith' not found"), 1u)
        << log.Text();
    // The frame after the delete lets the game settle before the next build opens the room again.
    delete room;
    game.Frame();
  }
}

TEST_F(LocationInputGlTest, AZoomClosesOnAClickOutsideItsBackgroundOrWithJustCloseOnAnyClickOffThePanel) {
  struct cCase {
    const char* name;
    bool justClose;
    float x, y;
    bool panelHit;
    bool closes;
  };
  // Without just_close, only a click outside the background closes the close-up. With just_close,
  // any click closes it. In both cases a click that hits the panel leaves it open.
  const cCase cases[] = {
      {"outside the background", false, kOutsideX, kOutsideY, false, true},
      {"on the background", false, 700, 200, false, false},
      {"outside, on the panel", false, kOutsideX, kOutsideY, true, false},
      {"just_close, on the background", true, 700, 200, false, true},
      {"just_close, on the panel", true, 700, 200, true, false},
  };
  AddLocation("zoom", ZoomScene(false), MainState(""));
  AddLocation("just_zoom", ZoomScene(true), MainState(""));
  cLocationForm* room = OpenRoom("");
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    cLocationForm* zoom = room->GetChildLocation(entry.justClose ? "just_zoom" : "zoom");
    EXPECT_EQ(zoom->IsJustClose(), entry.justClose);
    room->OpenChildLocation(zoom);
    ASSERT_TRUE(game.RunUntil([&] { return zoom->GetState() == cGameWindow::kWorking; }, 0.5f));
    panel.hit = entry.panelHit;
    game.Click(entry.x, entry.y);
    // A close-up that closes may already be hidden, or may still be in its disappearing state.
    EXPECT_EQ(zoom->GetState() == cGameWindow::kDisappear || !zoom->IsVisible(), entry.closes);
    panel.hit = false;
    // Every row closes the close-up and waits until it is hidden, so the next row opens it again
    // from a clean state.
    zoom->Close();
    ASSERT_TRUE(game.RunUntil([&] { return !zoom->IsVisible(); }, 0.5f));
  }

  // Not in its first update after opening.
  cLocationForm* zoom = room->GetChildLocation("zoom");
  room->OpenChildLocation(zoom);
  ASSERT_TRUE(game.RunUntil([&] { return zoom->GetState() == cGameWindow::kWorking; }, 0.5f));
  game.MoveMouse(kOutsideX, kOutsideY);
  game.Frame();
  // Marks the close-up as not yet updated since opening, so the press in the next frame is
  // ignored. After a release, a full click outside closes it.
  zoom->SetUpdatedSinceOpen(false);
  game.Input().system->mouse->Press(cHeadlessGame::kLeftButton);
  game.Frame();
  EXPECT_EQ(zoom->GetState(), cGameWindow::kWorking);
  game.ReleaseLeft();
  game.Click(kOutsideX, kOutsideY);
  EXPECT_EQ(zoom->GetState(), cGameWindow::kDisappear);
}

TEST_F(LocationInputGlTest, DebugKeysF5AndF6AskForTheNeighbouringLocationOnlyInCheatMode) {
  struct cCase {
    const char* location;
    uint8_t key;
    bool cheat;
    const char* asked;
  };
  // Each row asks for location n-1 on F5 and n+1 on F6, and only when both the row's number and
  // the neighbour lie in 1..14. "location1x" counts as 1, and "room", "location" and "location-3"
  // ask for nothing. Nothing is asked without the cheat flag.
  const cCase cases[] = {
      {"location7", DIK_F5, true, "location6"},   {"location7", DIK_F6, true, "location8"},
      {"location1x", DIK_F5, true, ""},           {"location1x", DIK_F6, true, "location2"},
      {"location14", DIK_F6, true, ""},           {"location14", DIK_F5, true, "location13"},
      {"location0", DIK_F6, true, ""},            {"location-3", DIK_F6, true, ""},
      {"location", DIK_F6, true, ""},             {"room", DIK_F5, true, ""},
      {"location7", DIK_F6, false, ""},
  };
  cSingletonList profiles;
  // The profile manager holds the cheat flag that the rows switch.
  auto* manager = new cProfileManager(profiles);
  cRecordingLocationLoader loader;
  auto* map = new cAppearingWindow("map", game.Scene().GetDefaultCamera());
  // A request shows this window, and since it never finishes appearing, its state tells whether a
  // request was made.
  travelMap = map;
  cDebugCapture capture;
  for (const cCase& entry : cases) {
    SCOPED_TRACE(std::string(entry.location) + (entry.key == DIK_F5 ? " F5" : " F6"));
    manager->SetCheat(entry.cheat);
    loader.names.clear();
    // Each row starts with an empty name record, a finished loader and a hidden map.
    loader.Finish();
    map->EnterState(cGameWindow::kHidden);
    cLocationForm* location = Open(entry.location);
    game.KeyDown(entry.key);
    game.Frame();
    const std::vector<std::string> expected =
        *entry.asked ? std::vector<std::string>{entry.asked} : std::vector<std::string>{};
    EXPECT_EQ(loader.names, expected) << "asked for and changed in the same frame";
    EXPECT_EQ(map->GetState() != cGameWindow::kHidden, !expected.empty());
    // The location stays in kWorking only when nothing was asked for.
    EXPECT_EQ(location->GetState() == cGameWindow::kWorking, expected.empty());
    game.KeyUp(entry.key);
    game.Frame();
    // A location that stayed would take the next row's key too.
    location->MarkForDelete();
    game.RunFor(2 * cHeadlessGame::kFrameStep);
  }
  travelMap = nullptr;
}

TEST_F(LocationInputGlTest, DebugKeysRestartTheLocationAndFillTheHintCharge) {
  cSingletonList profiles;
  auto* manager = new cProfileManager(profiles);
  cLocationForm* room = OpenRoom("<click><hide result=\"door\">" + Item("door") + "</hide></click>");
  game.ClickObject(room->FindChild("door"));
  ASSERT_FALSE(Shown(room, "door"));
  progress.hintCharge = 0.25f;

  // Without the cheat flag, F2 and F4 change nothing.
  game.KeyPress(DIK_F2);
  game.KeyPress(DIK_F4);
  EXPECT_FALSE(Shown(room, "door")) << "not without the cheat flag";
  EXPECT_EQ(progress.hintCharge, 0.25f);
  manager->SetCheat(true);
  // F4 with the cheat flag fills the hint charge and plays the "glow" animation on the panel.
  game.KeyPress(DIK_F4);
  EXPECT_EQ(progress.hintCharge, 1.0f);
  EXPECT_EQ(panel.animations, std::vector<std::string>{"glow"});
  // F2 restarts the room: the door shows again and the state is back to "main".
  game.KeyPress(DIK_F2);
  EXPECT_TRUE(Shown(room, "door")) << "started over";
  EXPECT_EQ(room->GetStateName(), "main");
  ispyCollecting = true;
  // F3 stops an ispy collection that is running.
  game.KeyPress(DIK_F3);
  EXPECT_FALSE(ispyCollecting);
}

// Once per frame: intervals of 0.8 to 1.2 periods (one frame more, as the timer is re-armed once
// below zero); the heavier sound plays more often.
TEST_F(LocationInputGlTest, RandomSoundsComeEveryPeriodGiveOrTakeAFifthAndFavourTheHeavierWeight) {
  constexpr float kPeriod = 1.0f;
  AddLocation("room", kRoomScene, MainState(""));
  // Built directly and placed under the default camera instead of through Open, so the sounds can
  // be added before it opens.
  auto* room = new cLocationForm(nullptr, "room");
  room->SetParent(game.Scene().GetDefaultCamera(), false);
  // A weight of 3 against 1, so "vents" should play about three times as often as "keys".
  room->AddRandomSound("vents", 3.0f);
  room->AddRandomSound("keys", 1.0f);
  room->SetRandomSoundPeriod(kPeriod);
  // A fixed seed makes the random intervals and choices the same on every run.
  game.SeedRandom(7);
  room->Open();
  // Drops anything recorded before or during opening, so only the random sounds that follow are
  // counted.
  GetSoundSet()->ClearRecord();
  std::vector<double> times;
  int vents = 0, keys = 0;
  for (double opened = game.Time(); game.Time() - opened < 60;) {
    game.Frame();
    for (const cSoundSet::cCall& call : GetSoundSet()->Record()) {
      if (call.name != "vents" && call.name != "keys") continue;
      EXPECT_FALSE(call.loop);
      times.push_back(game.Time());
      // The conditional picks which counter to increment.
      ++(call.name == "vents" ? vents : keys);
    }
    GetSoundSet()->ClearRecord();
  }
  // At most 1.2 s plus a frame between sounds gives about 49 or more over 60 s, so 45 leaves some
  // room.
  ASSERT_GE(times.size(), 45u);
  for (size_t index = 1; index < times.size(); ++index) {
    EXPECT_GE(times[index] - times[index - 1], 0.8 * kPeriod - 1e-6);
    EXPECT_LE(times[index] - times[index - 1], 1.2 * kPeriod + cHeadlessGame::kFrameStep + 1e-6);
  }
  EXPECT_GT(vents, 2 * keys);
  EXPECT_GT(keys, 0);
}

TEST_F(LocationInputGlTest, ALocationCommandClosesTheTopLocationAndStartsTheLoaderInTheSameUpdate) {
  cRecordingLocationLoader loader;
  cLocationForm* room = OpenRoom("<click><location result=\"door\">" + Item("location2") + "</location></click>");
  // The press alone performs the whole change in one update: the loader is asked, the room is
  // marked as replaced and starts disappearing, and the progress record names the new location.
  game.PressLeftAt(130, 330);
  EXPECT_EQ(loader.names, std::vector<std::string>{"location2"});
  EXPECT_EQ(replacedLocation.load(), room);
  EXPECT_EQ(room->GetState(), cGameWindow::kDisappear);
  EXPECT_EQ(progress.currentLocation, "location2");
  EXPECT_TRUE(locationLoading);
  game.ReleaseLeft();
  // Once closed, the room is deleted and both globals clear. The recorder still holds one name, so
  // no second change started while loading.
  EXPECT_TRUE(game.RunUntil([&] { return topLocation.load() == nullptr; }, 1.0f)) << "deleted once closed";
  EXPECT_EQ(replacedLocation.load(), nullptr);
  EXPECT_EQ(loader.names.size(), 1u) << "no second change while one loads";
}

TEST_F(FlowCommandsGlTest, DelayWaitsItsTimeOnTheApplicationClock) {
  const double start = game.Time();
  cLocationForm* room = OpenRoom("<delay>" + Item("2.5") + "<show>" + Item("window") + "</show></delay>");
  ASSERT_TRUE(game.RunUntil([&] { return Shown(room, "window"); }, 3.0f));
  EXPECT_GE(game.Time() - start, 2.5);
  // The delay cannot end before 2.5 s, and it ends within two frame steps after that.
  EXPECT_LT(game.Time() - start, 2.5 + 2 * cHeadlessGame::kFrameStep);
}

// The press that started the delay and a button held since then do not end it; the next press
// does.
TEST_F(FlowCommandsGlTest, DelayForAClickEndsOnTheNextPressOnly) {
  cLocationForm* room = OpenRoom("<click><delay result=\"door\">" + Item("click") + "<show>" + Item("window") +
                                 "</show></delay></click>");
  game.PressLeftAt(130, 330);
  game.RunFor(0.25f);
  EXPECT_FALSE(Shown(room, "window"));
  game.ReleaseLeft();
  EXPECT_FALSE(Shown(room, "window"));
  // The next press ends the delay even on empty space.
  game.PressLeftAt(kOutsideX, kOutsideY);
  EXPECT_TRUE(Shown(room, "window")) << "any click anywhere";
}

TEST_F(FlowCommandsGlTest, SublocationOpensANonEmptyCloseUpWaitsWhileItShowsAndClosesItFromInside) {
  // Catches the error logged for the close-up that has no scene.
  cDebugCapture capture;
  AddLocation("zoom", ZoomScene(false), MainState("<click><sublocation result=\"letter\"/></click>"));
  cLocationForm* room = OpenRoom("<click><sublocation result=\"door\">" + Item("zoom") + "<show>" + Item("window") +
                                 "</show></sublocation><sublocation result=\"chest\">" + Item("no_scene") +
                                 "<hide>" + Item("door") + "</hide></sublocation></click>");
  cLocationForm* zoom = room->GetChildLocation("zoom");
  game.ClickObject(room->FindChild("door"));
  EXPECT_EQ(room->GetOpenChild(), zoom);
  ASSERT_TRUE(game.RunUntil([&] { return zoom->GetState() == cGameWindow::kWorking; }, 0.5f));
  EXPECT_FALSE(Shown(room, "window")) << "waits while the close-up shows";
  // The close-up's own click branch, a sublocation without an item, closes it from inside, and the
  // room's branch then goes on to show the window.
  game.ClickObject(zoom->FindChild("letter"));
  ASSERT_TRUE(game.RunUntil([&] { return Shown(room, "window"); }, 0.5f));
  EXPECT_FALSE(zoom->IsVisible());
  EXPECT_EQ(room->GetOpenChild(), nullptr);

  // An empty close-up is not opened, and the branch goes on at once.
  game.ClickObject(room->FindChild("chest"));
  EXPECT_FALSE(room->GetChildLocation("no_scene")->IsVisible());
  EXPECT_FALSE(Shown(room, "door"));
}

TEST_F(FlowCommandsGlTest, GameOpensTheMiniGameLastAtDepthAndPassesItsResultOn) {
  cSingletonList profiles;
  auto* manager = new cProfileManager(profiles);
  {
    cMiniGameHost host(game, "wire");
    cMiniGameForm* wire = host.MiniGame();
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->GetState(), cGameWindow::kAppear);
    // The minigame is added as the host location's last child.
    EXPECT_EQ(host.Location()->GetChildren().back(), wire);
    EXPECT_EQ(wire->GetWorldMatrix()._43, cGame::kMiniGameDepth);
    EXPECT_EQ(host.Location()->GetOpenMiniGame(), nullptr) << "a top location keeps drawing itself";
    ASSERT_TRUE(game.RunUntil([&] { return wire->GetState() == cGameWindow::kWorking; }, 2.0f));
    game.RunFor(0.5f);
    EXPECT_FALSE(host.IsFinished());
    // Closing with the border's close button ends the command with an empty result.
    game.ClickObject(wire->FindChildByPath("border/close"));
    ASSERT_TRUE(game.RunUntil([&] { return host.IsFinished(); }, 2.0f));
    EXPECT_EQ(host.Result(), "");
    host.Location()->Close();
  }
  manager->SetCheat(true);
  // A second host with its own name, after the cheat flag is set. F3 then finishes the minigame
  // with "win".
  cMiniGameHost host(game, "wire", "", "second_host");
  ASSERT_TRUE(game.RunUntil([&] { return host.MiniGame()->GetState() == cGameWindow::kWorking; }, 2.0f));
  game.KeyPress(DIK_F3);
  ASSERT_TRUE(game.RunUntil([&] { return host.IsFinished(); }, 3.0f));
  EXPECT_EQ(host.Result(), "win");
}

TEST_F(FlowCommandsGlTest, InACloseUpOnlyTheOpenMiniGameIsDrawn) {
  AddLocation("zoom", ZoomScene(false),
              MainState("<click><game result=\"letter\">" + Item("wire") + "<show result=\"win\">" + Item("letter") +
                        "</show></game></click>"));
  cLocationForm* room = OpenRoom("");
  // Made after the room's start-up, so it starts up itself.
  cLocationForm* zoom = room->GetChildLocation("zoom");
  // The close-up was made after the room's start-up, so its own start-up is run by hand before it
  // opens.
  zoom->RunStartup();
  room->OpenChildLocation(zoom);
  ASSERT_TRUE(game.RunUntil([&] { return zoom->GetState() == cGameWindow::kWorking; }, 0.5f));
  // A point of the close-up's background that the minigame leaves empty.
  const uint32_t kBackgroundX = 300, kBackgroundY = 768 - 250;
  game.Render();
  // The pixel is sampled before the minigame opens, so the test can show that the minigame later
  // covers it.
  const uint32_t background = game.Screenshot().Pixel(kBackgroundX, kBackgroundY);
  game.ClickObject(zoom->FindChild("letter"));
  auto* wire = dynamic_cast<cMiniGameForm*>(zoom->FindChild("wire"));
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(zoom->GetOpenMiniGame(), wire);
  ASSERT_TRUE(game.RunUntil([&] { return wire->GetState() == cGameWindow::kWorking; }, 2.0f));
  game.Render();
  cRenderImage image = game.Screenshot();
  // Saves the frame into a "screenshots" folder next to the parent of DEMO_DATA_DIR.
  image.WritePng(
      (std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "FlowCommandsGlTest.png").string());
  EXPECT_NE(image.Pixel(kBackgroundX, kBackgroundY), background);
  // Where the close-up's letter lies, clear of the wire and the cutter, the minigame's plain
  // backing shows as it does over the close-up's background.
  EXPECT_EQ(image.Pixel(kBackgroundX, kBackgroundY), image.Pixel(430, 768 - 352)) << "nothing of the close-up is drawn";
  game.ClickObject(wire->FindChildByPath("border/close"));
  // The close button clears the open minigame and then hides it.
  ASSERT_TRUE(game.RunUntil([&] { return zoom->GetOpenMiniGame() == nullptr; }, 2.0f));
  EXPECT_FALSE(wire->IsVisible());
}

// Without a dialogue the minigame's input comes back at its next update.
TEST_F(FlowCommandsGlTest, GameWithAnArgAsksForTheCodeBeforeTakingInput) {
  cMiniGameHost host(game, "wire", "7");
  EXPECT_EQ(host.Command()->GetArg(), "7");
  // With the arg "7", the minigame starts disabled and is not modal. One frame later it is enabled
  // and on top as the modal window.
  EXPECT_FALSE(host.MiniGame()->IsEnabled());
  EXPECT_EQ(game.Scene().GetTopModal(), nullptr);
  game.Frame();
  EXPECT_TRUE(host.MiniGame()->IsEnabled());
  EXPECT_EQ(game.Scene().GetTopModal(), host.MiniGame());
}
