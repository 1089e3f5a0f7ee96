#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/D3dxMath.h"
#include "source/core/cAABB.h"
#include "source/windows/cProfile.h"
#include "sources/cGameApp.h"
#include "sources/cGamePanel.h"
#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"
#include "sources/cMapForm.h"
#include "sources/win32/cWin32Application.h"
#include "support/ByteFixtures.h"
#include "support/ObjectProbes.h"
#include "support/SdlEvents.h"
#include "support/TempFolder.h"
#include "support/cBootedGame.h"
#include "support/cXvfbScreen.h"

// The demo in a real X window, in a child process of its own, with location1 open and its key
// taken, which only the end of the run saves: the display going away under the game (its X
// server killed, as at a logout or a crash of the display server) or a hang-up (the terminal that
// started it closing) ends it by itself, and the player's file then holds the location's progress.

namespace {

const std::u16string kPlayer = u"ann";
constexpr float kStep = 1.0f / 30;
// A death test's child runs the test again from its start: it finds the parent's folder here.
constexpr const char* kFolderVariable = "DISPLAY_LOSS_TEST_FOLDER";

struct EndCase {
  const char* name;
  void (*end)(cXvfbScreen& screen);
  // Whether the main loop returns to the entry, which then ends the run as usual.
  bool loopReturns;
};

const EndCase kCases[] = {
    {"the X server killed", [](cXvfbScreen& screen) { screen.KillServer(); }, false},
    {"a hang-up", [](cXvfbScreen&) { raise(SIGHUP); }, true},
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

// The game's run in the child: its files in the folder, then the play, the end, and the main loop.
// The process ends here, with 0 once the run has ended as the game's does.
[[noreturn]] void RunUntilEnded(const EndCase& test, const std::string& folder) {
  std::filesystem::current_path(folder);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  cXvfbScreen screen{int(cHeadlessGame::kScreenWidth), int(cHeadlessGame::kScreenHeight)};
  Require(!screen.Display().empty(), "an X screen");
  sScreen = &screen;
  auto booted = std::make_unique<cBootedGame>(cBootedGame::kManualSteps, cHeadlessGame::eWindow::kRealWindow);
  booted->folder.Use(folder);
  booted->startup.StartProfiles();
  booted->startup.RegisterObjectKinds();
  booted->startup.Start();
  Require(booted->profiles->Create(kPlayer) && booted->profiles->Select(kPlayer), "the player");
  PlayIntoLocation(*booted);
  Require(cTempFolder::ReadFile(booted->folder.FileOf(kPlayer)).find("location1") == std::string::npos,
          "location1 not saved before the end");

  test.end(screen);
  GetApplication()->Run(*booted->startup.GetApp());
  Require(test.loopReturns, "the process ending in the loop");
  // The end of the program: the scene goes before the profiles, and the open location saves itself.
  booted->startup.Finish();
  booted->game.DeleteScene();
  booted.reset();
  screen.KillServer();
  _exit(0);
}

}  // namespace

TEST(DisplayLossGlTest, TheGameEndsByItselfKeepingTheOpenLocationsProgress) {
  std::string base;
  if (const char* inherited = std::getenv(kFolderVariable)) {
    base = inherited;
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "display_loss_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base = pattern;
    setenv(kFolderVariable, base.c_str(), 1);
  }
  for (const EndCase& test : kCases) {
    SCOPED_TRACE(test.name);
    const std::string folder = base + "/" + std::to_string(&test - kCases);
    std::filesystem::create_directories(folder);
    EXPECT_EXIT(RunUntilEnded(test, folder), testing::ExitedWithCode(0), "");

    cGameProgress progress;
    const std::string bytes = cTempFolder::ReadFile(folder + "/" + cProfile::EncodeName(kPlayer) + ".profile");
    cMemoryStream stream = MemoryStreamOf(bytes);
    stream.Seek(0, cStream::kBegin);
    ASSERT_TRUE(progress.Read(stream));
    const LocationRecord* record = progress.FindLocation("location1");
    ASSERT_NE(record, nullptr) << "no progress of location1 saved";
    EXPECT_EQ(record->stateName, "main");
    const auto& objects = record->root.children;
    const auto key = std::find_if(objects.begin(), objects.end(), [](const ObjectRecord& o) { return o.name == "key"; });
    ASSERT_NE(key, objects.end());
    EXPECT_FALSE(key->visible);
    EXPECT_TRUE(std::any_of(progress.inventory.begin(), progress.inventory.end(),
                            [](const cProgressData::InventoryEntry& entry) { return entry.item == "key"; }));
  }
  unsetenv(kFolderVariable);
  std::error_code ignored;
  std::filesystem::remove_all(base, ignored);
}
