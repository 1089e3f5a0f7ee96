#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/render/D3dxMath.h"
#include "platform/window/Display.h"
#include "source/core/cAABB.h"
#include "source/core/cConfig.h"
#include "source/windows/EngineStartup.h"
#include "source/windows/cProfile.h"
#include "sources/cGameApp.h"
#include "sources/cGamePanel.h"
#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"
#include "sources/cMapForm.h"
#include "sources/win32/cWin32Application.h"
#include "support/ByteFixtures.h"
#include "support/ObjectProbes.h"
#include "support/OtherXClient.h"
#include "support/SdlEvents.h"
#include "support/TempFolder.h"
#include "support/cBootedGame.h"
#include "support/cWriteObstacle.h"
#include "support/cXvfbScreen.h"

// The demo in a real X window, in a child process of its own, with location1 open and its key
// taken, and an option changed, which only the end of the run saves: the display going away under
// the game (its X server killed, as at a logout or a crash of the display server), alone, during a
// frame's presentation, or milliseconds after a termination request as a logout sends it, a
// hang-up (the terminal that started it closing), the quit key, or another program destroying the
// game's window ends it by itself with 0, and the player's file then holds the location's progress
// and the configuration the option. So does a loss met by a request written to the dead
// connection, Ctrl+C or the quit key pressed twice in quick succession, and Ctrl+C or a hang-up
// when the starter ignores SIGTERM. A request the X server refuses ends it the same way, but with 1.
// When the player's file or the configuration cannot be written, the end names what it could not
// keep and ends with 1. A loss while the window is being made ends the game with 0 and nothing
// else.

namespace {

const std::u16string kPlayer = u"ann";
constexpr float kStep = 1.0f / 30;
// A death test's child runs the test again from its start: it finds the parent's folder here.
constexpr const char* kFolderVariable = "DISPLAY_LOSS_TEST_FOLDER";
// A child that runs this many frames, or this long, has not ended as it should.
constexpr long kFrameLimit = 3000;
constexpr unsigned kChildSeconds = 120;

// The signal, and again a tenth of a second later, as a quick double Ctrl+C at a terminal sends it.
void SignalTwice(int signal) {
  raise(signal);
  std::thread([signal] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(getpid(), signal);
  }).detach();
}

// How the main loop's run comes to its end.
enum class eLoopEnd { kEndsInTheLoop, kReturns, kEither };

// A file that cannot be written at the end (a folder stands where its new bytes go, as a full disk
// or a read-only folder refuses them): the end says so and ends with 1.
enum class eBlocked { kNothing, kPlayersFile, kConfiguration };

// The option the child changes, as the configuration saves it.
constexpr const char* kOption = "music_volume";
constexpr const char* kOptionValue = "0.25";
constexpr const char* kSavedOption = "id=\"music_volume\" value=\"0.250000\"";

// Where the game saves its configuration with its per-user folder in the given one.
std::string ConfigurationFileIn(const std::string& folder) { return folder + "/Gorvey's games/vt2/vt2.xml"; }

// Lines of the child's output, as regular expressions.
const std::string kProgressNotKept = "[^\n]*Error: The game ends without its progress: it could not be saved\n";
const std::string kOptionsNotKept =
    "[^\n]*Error: The game ends without its options: the configuration could not be saved\n";
const std::string kLossKept = "Warning: The display went away: the game ends, keeping its progress\n";
const std::string kWindowGoneKept =
    "Warning: Another program destroyed the game's window: the game ends, keeping its progress\n";
const std::string kWindowRefusal = "Error: The X server refused the request [^\n]*: Bad(Window|Drawable)[^\n]*\n";

struct EndCase {
  const char* name;
  // Called just before the main loop runs.
  void (*end)(cXvfbScreen& screen);
  eLoopEnd loopEnd;
  // The X server is killed at the first frame's presentation.
  bool killAtPresent = false;
  // Milliseconds after a termination request that the X server is killed; negative: not.
  int killAfterTerminate = -1;
  eBlocked blocked = eBlocked::kNothing;
  // What the child's output says of the end (a regular expression); empty: anything.
  std::string said = "";
  int exitCode = 0;
  // Another program hides the game's window before the main loop runs, and destroys it while the
  // game waits for events.
  bool hiddenThenDestroyed = false;
};

// Another program, with a connection of its own to the game's screen, acting on the game's window.
void AsAnotherProgram(int (*act)(Display*, Window)) {
  AsAnotherProgram(X11WindowOf(GetApplication()->GetWindow()).window, act);
}

void DestroyTheWindow(cXvfbScreen&) { AsAnotherProgram(XDestroyWindow); }

// Hidden, the game waits for its events rather than draw frames; the destruction comes while it
// waits.
std::thread HideThenDestroyTheWindow() {
  AsAnotherProgram(XUnmapWindow);
  return std::thread([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    AsAnotherProgram(XDestroyWindow);
  });
}

// A request on the game's own connection naming a pixmap that does not exist.
void RefuseARequest(cXvfbScreen&) { XFreePixmap(X11WindowOf(GetApplication()->GetWindow()).display, 0x3fffff); }

const EndCase kCases[] = {
    {"the X server killed", [](cXvfbScreen& screen) { screen.KillServer(); }, eLoopEnd::kEndsInTheLoop},
    {"a hang-up", [](cXvfbScreen&) { raise(SIGHUP); }, eLoopEnd::kReturns},
    {"a quit key (SIGQUIT)", [](cXvfbScreen&) { raise(SIGQUIT); }, eLoopEnd::kReturns},
    {"the X server killed while a frame is presented", [](cXvfbScreen&) {}, eLoopEnd::kEndsInTheLoop, true},
    {"the X server killed, then a request written to it", [](cXvfbScreen& screen) {
       screen.KillServer();
       GetApplication()->SetTitle("written to a dead connection");
     }, eLoopEnd::kEndsInTheLoop},
    {"a logout: SIGTERM, the X server killed at once", [](cXvfbScreen&) {}, eLoopEnd::kEither, false, 0},
    {"a logout: SIGTERM, the X server killed 10 ms later", [](cXvfbScreen&) {}, eLoopEnd::kEither, false, 10},
    {"a logout: SIGTERM, the X server killed 30 ms later", [](cXvfbScreen&) {}, eLoopEnd::kEither, false, 30},
    {"a logout: SIGTERM, the X server killed 100 ms later", [](cXvfbScreen&) {}, eLoopEnd::kEither, false, 100},
    {"the X server killed, the player's file not writable", [](cXvfbScreen& screen) { screen.KillServer(); },
     eLoopEnd::kEndsInTheLoop, false, -1, eBlocked::kPlayersFile,
     "Warning: The display went away: the game ends\n" + kProgressNotKept, cWin32Application::kFailedRunExitCode},
    {"a hang-up, the player's file not writable", [](cXvfbScreen&) { raise(SIGHUP); }, eLoopEnd::kReturns, false, -1,
     eBlocked::kPlayersFile, kProgressNotKept, cWin32Application::kFailedRunExitCode},
    // The line before the configuration's names what went wrong with the save: no line blaming the
    // progress stands between.
    {"the X server killed, the configuration not writable", [](cXvfbScreen& screen) { screen.KillServer(); },
     eLoopEnd::kEndsInTheLoop, false, -1, eBlocked::kConfiguration, kLossKept + kOptionsNotKept,
     cWin32Application::kFailedRunExitCode},
    {"a hang-up, the configuration not writable", [](cXvfbScreen&) { raise(SIGHUP); }, eLoopEnd::kReturns, false, -1,
     eBlocked::kConfiguration, "Could not save the configuration to [^\n]*\n" + kOptionsNotKept,
     cWin32Application::kFailedRunExitCode},
    {"the window destroyed by another program", DestroyTheWindow, eLoopEnd::kEndsInTheLoop, false, -1,
     eBlocked::kNothing, kWindowRefusal + ".*" + kWindowGoneKept},
    {"the window hidden, then destroyed by another program", [](cXvfbScreen&) {}, eLoopEnd::kEndsInTheLoop, false,
     -1, eBlocked::kNothing, kWindowGoneKept, 0, true},
    {"the window destroyed by another program, the configuration not writable", DestroyTheWindow,
     eLoopEnd::kEndsInTheLoop, false, -1, eBlocked::kConfiguration, kWindowGoneKept + kOptionsNotKept,
     cWin32Application::kFailedRunExitCode},
    {"a request the X server refuses", RefuseARequest, eLoopEnd::kEndsInTheLoop, false, -1, eBlocked::kNothing,
     "Error: The X server refused the request 54.0 \\(X_FreePixmap\\) on 0x3fffff: BadPixmap[^\n]*\n.*"
     "Error: The X server refused a request of the game's: the game ends, keeping its progress\n",
     cWin32Application::kFailedRunExitCode},
    {"Ctrl+C twice, 0.1 s apart", [](cXvfbScreen&) { SignalTwice(SIGINT); }, eLoopEnd::kReturns},
    {"the quit key twice, 0.1 s apart", [](cXvfbScreen&) { SignalTwice(SIGQUIT); }, eLoopEnd::kReturns},
    {"Ctrl+C, SIGTERM ignored by the starter", [](cXvfbScreen&) {
       signal(SIGTERM, SIG_IGN);
       raise(SIGINT);
     }, eLoopEnd::kReturns},
    {"a hang-up, SIGTERM ignored by the starter", [](cXvfbScreen&) {
       signal(SIGTERM, SIG_IGN);
       raise(SIGHUP);
     }, eLoopEnd::kReturns},
};

// The child's X screen, which a failed step ends with the child.
cXvfbScreen* sScreen = nullptr;

// A step of the child's play that did not come about ends it with a code the parent reports.
void Require(bool held, const char* step) {
  if (held) return;
  std::fprintf(stderr, "the play failed: %s\n", step);
  if (sScreen != nullptr) sScreen->KillServer();
  _exit(2);
}

bool Working(const cGameWindow* window) { return window != nullptr && window->GetState() == cGameWindow::kWorking; }

// A player's click: the window is full screen on a screen of the design size, so its points are
// the design screen's pixels (world y up).
void ClickOn(cHeadlessGame& game, cGameObject* object) {
  RefreshTransforms(object);
  object->UpdateWorldBounds();
  const D3DXVECTOR3 centre = GetBoxCenter(object->GetWorldBox());
  const cPoint at{int32_t(std::lround(centre.x)), int32_t(std::lround(cHeadlessGame::kScreenHeight - centre.y))};
  SDL_Window* window = game.Application().GetWindow();
  // The pointer itself goes there: a location reads where it is.
  SDL_WarpMouseInWindow(window, at.x, at.y);
  PushMotion(window, at);
  game.RunFor(0.1f, kStep);
  PushLeftButton(window, SDL_MOUSEBUTTONDOWN, at);
  game.RunFor(0.1f, kStep);
  PushLeftButton(window, SDL_MOUSEBUTTONUP, at);
  game.RunFor(0.1f, kStep);
}

// From the main menu through the travel map into location1, whose key goes into the inventory.
void PlayIntoLocation(cBootedGame& booted) {
  cHeadlessGame& game = booted.game;
  const auto until = [&](const std::function<bool()>& condition, float timeout) {
    return game.RunUntil(condition, timeout, kStep);
  };
  Require(booted.RunUntilMainMenu(), "the main menu");
  ClickOn(game, booted.MainMenu()->FindChildRecursive("start"));
  Require(until([] { return travelMap.load() != nullptr; }, 3), "the travel map");
  auto* map = dynamic_cast<cMapForm*>(travelMap.load());
  Require(map != nullptr && booted.RunUntilMapLocationReady(map), "location1 built");
  cLocationForm* location = locationToOpen.load();
  ClickOn(game, map->FindChild("close"));
  Require(until([&] {
    return Working(location) && location->GetStateName() == "main" && location->GetEffectiveColor().a >= 1;
  }, 5), "location1 open");
  cGameObject* key = location->FindChild("key");
  ClickOn(game, key);
  Require(until([&] { return !key->IsVisible(); }, 5), "the key taken");
  Require(until([] { return !GetGamePanel()->IsInventoryFlying(); }, 5), "the key in the inventory");
}

// The game application, whose first presentation meets a display that has just gone.
class cKillingAtPresent : public cFrameListener {
 public:
  cKillingAtPresent(cFrameListener& game, cXvfbScreen& screen) : mGame(game), mScreen(screen) {}
  bool IsReady() override { return mGame.IsReady(); }
  bool Update(float dt) override { return mGame.Update(dt); }
  void OnInactive() override { mGame.OnInactive(); }
  void Render() override {
    mScreen.KillServer();
    mGame.Render();
  }

 private:
  cFrameListener& mGame;
  cXvfbScreen& mScreen;
};

std::thread KillServerAfter(cXvfbScreen& screen, int milliseconds) {
  return std::thread([&screen, milliseconds] {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    screen.KillServer();
  });
}

// A request to end, then the X server's end a few milliseconds later, as a logout sends them.
std::thread LogOut(cXvfbScreen& screen, int killAfterMilliseconds) {
  raise(SIGTERM);
  return KillServerAfter(screen, killAfterMilliseconds);
}

// The child works in the folder and ends by itself; a hang is cut short by the alarm's default
// action. A hang-up has its default answer whatever the test's starter left (nohup).
void EnterChild(const std::string& folder) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  signal(SIGHUP, SIG_DFL);
  signal(SIGALRM, SIG_DFL);
  alarm(kChildSeconds);
  std::filesystem::current_path(folder);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
}

// The game's run in the child: its files in the folder, then the play, the end, and the main loop.
// The process ends here, with 0 once the run has ended as the game's does.
[[noreturn]] void RunUntilEnded(const EndCase& test, const std::string& folder) {
  EnterChild(folder);
  cXvfbScreen screen{int(cHeadlessGame::kScreenWidth), int(cHeadlessGame::kScreenHeight)};
  Require(!screen.Display().empty(), "an X screen");
  sScreen = &screen;
  auto booted = std::make_unique<cBootedGame>(cBootedGame::kManualSteps, cHeadlessGame::eWindow::kRealWindow);
  // The configuration is saved where the game saves it, in the child's folder.
  GetConfig()->Load();
  booted->folder.Use(folder);
  booted->startup.StartProfiles();
  booted->startup.RegisterObjectKinds();
  booted->startup.Start();
  Require(booted->profiles->Create(kPlayer) && booted->profiles->Select(kPlayer), "the player");
  PlayIntoLocation(*booted);
  Require(cTempFolder::ReadFile(booted->folder.FileOf(kPlayer)).find("location1") == std::string::npos,
          "location1 not saved before the end");

  GetConfig()->Set(kOption, kOptionValue);

  // Ends with the process, which never runs its destructor.
  std::optional<cWriteObstacle> saveObstacle;
  if (test.blocked == eBlocked::kPlayersFile) saveObstacle.emplace(booted->folder.Path() + "/temp_file");
  if (test.blocked == eBlocked::kConfiguration) saveObstacle.emplace(ConfigurationFileIn(folder) + ".tmp");
  test.end(screen);
  std::thread later;
  if (test.killAfterTerminate >= 0) later = LogOut(screen, test.killAfterTerminate);
  if (test.hiddenThenDestroyed) later = HideThenDestroyTheWindow();
  cWin32Application* application = GetApplication();
  application->SetFrameLimit(kFrameLimit);
  cKillingAtPresent killing(*booted->startup.GetApp(), screen);
  if (test.killAtPresent) {
    application->Run(killing);
  } else {
    application->Run(*booted->startup.GetApp());
  }
  Require(test.loopEnd != eLoopEnd::kEndsInTheLoop, "the process ending in the loop");
  Require(application->GetFrameCount() < kFrameLimit, "the loop ending before its frame limit");
  // The end of the program: the scene goes before the profiles; a display that goes away meanwhile
  // ends the process there.
  if (later.joinable()) later.join();
  booted->startup.Finish();
  const int exitCode = FinishEngineRun(true);
  booted->game.DeleteScene();
  booted.reset();
  screen.KillServer();
  _exit(exitCode);
}

// The window made as the X server ends: the game ends with 0 wherever the loss is met, in the
// window's making, its device's, or in the first frames.
[[noreturn]] void StartWhileTheServerEnds(int killAfterMilliseconds, const std::string& folder) {
  EnterChild(folder);
  cXvfbScreen screen{int(cHeadlessGame::kScreenWidth), int(cHeadlessGame::kScreenHeight)};
  Require(!screen.Display().empty(), "an X screen");
  // The connection is open from here: the server ends while the window and its device are made.
  Require(StartVideo() == 0, "the video system");
  std::thread killer = KillServerAfter(screen, killAfterMilliseconds);
  cBootedGame booted(cBootedGame::kAllSteps, cHeadlessGame::eWindow::kRealWindow);
  killer.join();
  GetApplication()->SetFrameLimit(kFrameLimit);
  GetApplication()->Run(*booted.startup.GetApp());
  _exit(3);
}

// The files of a test's children, under one folder that the children find again.
std::string TestFolder() {
  if (const char* inherited = std::getenv(kFolderVariable)) return inherited;
  std::string pattern = (std::filesystem::temp_directory_path() / "display_loss_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  setenv(kFolderVariable, pattern.c_str(), 1);
  return pattern;
}

void RemoveTestFolder(const std::string& base) {
  unsetenv(kFolderVariable);
  std::error_code ignored;
  std::filesystem::remove_all(base, ignored);
}

}  // namespace

TEST(DisplayLossGlTest, TheGameEndsByItselfKeepingTheOpenLocationsProgress) {
  const std::string base = TestFolder();
  ASSERT_FALSE(base.empty());
  for (const EndCase& test : kCases) {
    SCOPED_TRACE(test.name);
    const std::string folder = base + "/" + std::to_string(&test - kCases);
    std::filesystem::create_directories(folder);
    EXPECT_EXIT(RunUntilEnded(test, folder), testing::ExitedWithCode(test.exitCode), test.said);

    const bool optionSaved = cTempFolder::ReadFile(ConfigurationFileIn(folder)).find(kSavedOption) != std::string::npos;
    EXPECT_EQ(optionSaved, test.blocked != eBlocked::kConfiguration);
    cGameProgress progress;
    const std::string bytes = cTempFolder::ReadFile(folder + "/" + cProfile::EncodeName(kPlayer) + ".profile");
    cMemoryStream stream = MemoryStreamOf(bytes);
    stream.Seek(0, cStream::kBegin);
    ASSERT_TRUE(progress.Read(stream));
    const LocationRecord* record = progress.FindLocation("location1");
    if (test.blocked == eBlocked::kPlayersFile) {
      EXPECT_EQ(record, nullptr) << "the player's file changed although it could not be written";
      continue;
    }
    ASSERT_NE(record, nullptr) << "no progress of location1 saved";
    EXPECT_EQ(record->stateName, "main");
    const auto& objects = record->root.children;
    const auto key = std::find_if(objects.begin(), objects.end(), [](const ObjectRecord& o) { return o.name == "key"; });
    ASSERT_NE(key, objects.end());
    EXPECT_FALSE(key->visible);
    EXPECT_TRUE(std::any_of(progress.inventory.begin(), progress.inventory.end(),
                            [](const cProgressData::InventoryEntry& entry) { return entry.item == "key"; }));
  }
  RemoveTestFolder(base);
}

TEST(DisplayLossGlTest, ALossWhileTheWindowIsMadeEndsTheGame) {
  const std::string base = TestFolder();
  ASSERT_FALSE(base.empty());
  for (const int killAfterMilliseconds : {0, 5, 20, 50, 100, 200}) {
    SCOPED_TRACE(killAfterMilliseconds);
    const std::string folder = base + "/" + std::to_string(killAfterMilliseconds);
    std::filesystem::create_directories(folder);
    EXPECT_EXIT(StartWhileTheServerEnds(killAfterMilliseconds, folder), testing::ExitedWithCode(0),
                "The display went away: the game ends");
  }
  RemoveTestFolder(base);
}
