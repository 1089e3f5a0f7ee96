// The application over a real SDL window (the offscreen video driver, set by the test entry).

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/DebugCapture.h"
#include "sources/win32/ScriptedApplication.h"

namespace {

// A class name no other test process uses, so parallel runs do not share the instance lock.
std::string UniqueClassName(const char* name) { return std::string(name) + "_" + std::to_string(getpid()); }

// A loop pass with no message waiting: a frame.
const std::optional<cWindowMessage> kIdleMessage;

class cVideoDriverOverride {
 public:
  explicit cVideoDriverOverride(const char* driver) {
    if (const char* previous = std::getenv("SDL_VIDEODRIVER")) mPrevious = previous;
    setenv("SDL_VIDEODRIVER", driver, 1);
  }
  ~cVideoDriverOverride() { setenv("SDL_VIDEODRIVER", mPrevious.c_str(), 1); }

 private:
  std::string mPrevious = "offscreen";
};

}  // namespace

TEST(ApplicationWindowTest, WindowIsMadePlacedAndClosed) {
  cScriptedLoop loop({});
  cWin32Application& application = *loop.application;
  ASSERT_TRUE(application.Create(cStartupInfo{nullptr, SW_SHOWNORMAL, nullptr, "", true},
                                 UniqueClassName("WindowIsMade"), "Loading..."));
  ASSERT_NE(application.GetWindow(), nullptr);
  EXPECT_EQ(application.GetTitle(), "Loading...");
  EXPECT_STREQ(SDL_GetWindowTitle(application.GetWindow()), "Loading...");
  application.SetTitleW(u"Gr\u00fc\u00dfe");
  EXPECT_EQ(application.GetTitle(), "Gr\xC3\xBC\xC3\x9F" "e");
  EXPECT_STREQ(SDL_GetWindowTitle(application.GetWindow()), application.GetTitle().c_str());

  EXPECT_TRUE(application.SetMode(30, 40, 800, 600, false));
  EXPECT_FALSE(application.IsFullScreen());
  EXPECT_EQ(application.GetClientRect().right, 800);
  EXPECT_EQ(application.GetClientRect().bottom, 600);
  EXPECT_TRUE(application.SetMode(0, 0, 1024, 768, true));
  EXPECT_TRUE(application.IsFullScreen());
  EXPECT_EQ(application.GetClientRect().right, 1024);

  application.WindowProc({WM_SYSCOMMAND, SC_CLOSE, 0});
  EXPECT_EQ(application.GetWindow(), nullptr);
  EXPECT_EQ(loop.calls, (std::vector<std::string>{"quit posted 0"}));
}

TEST(ApplicationWindowTest, FailuresToMakeTheWindowAreLogged) {
  struct Case {
    const char* driver;
    const char* logLine;
  };
  const Case cases[] = {
      {"no_such_driver", "sources\\win32\\cWin32Application(328): Error: Class registering failed. HR: "},
      // The dummy driver makes no OpenGL windows.
      {"dummy", "sources\\win32\\cWin32Application(352): Error: Creation window failed. HR: "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.driver);
    cVideoDriverOverride driver(test.driver);
    cDebugCapture capture;
    cScriptedLoop loop({});
    EXPECT_FALSE(loop.application->Create(cStartupInfo{}, UniqueClassName("Failures"), "title"));
    EXPECT_EQ(loop.application->GetWindow(), nullptr);
    EXPECT_NE(capture.Text().find(test.logLine), std::string::npos) << capture.Text();
  }
}

// The second instance runs in a child process: it must refuse to start and make no window,
// while the first keeps its window.
TEST(ApplicationWindowTest, SecondInstanceMakesNoWindow) {
  const std::string className = UniqueClassName("SecondInstance");
  cScriptedLoop first({});
  ASSERT_TRUE(first.application->Create(cStartupInfo{}, className, "first"));

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    cScriptedLoop second({});
    const bool created = second.application->Create(cStartupInfo{}, className, "second");
    if (created) _exit(1);
    _exit(second.application->GetWindow() != nullptr ? 2 : !second.application->FoundAnotherInstance() ? 3 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(first.application->GetWindow(), nullptr);
  EXPECT_FALSE(first.application->FoundAnotherInstance());

  cScriptedLoop unguarded({});
  EXPECT_TRUE(unguarded.application->Create(cStartupInfo{nullptr, SW_SHOWNORMAL, nullptr, "", false}, className,
                                            "unguarded"));
}

// While the game updates, its state may be half changed: a cursor or title change asked for then
// reaches the window only once the update has returned, so no X call (and no loss of the display
// met by one) falls in the middle of it. Outside an update, changes reach the window at once.
TEST(ApplicationWindowTest, CursorAndTitleChangesOfAnUpdateReachTheWindowAfterIt) {
  struct cChangingListener : cRecordingListener {
    using cRecordingListener::cRecordingListener;
    bool Update(float dt) override {
      application->SetCursor(nullptr);
      application->SetTitle("changed in the update");
      seenInUpdate = Seen();
      return cRecordingListener::Update(dt);
    }
    void Render() override { seenAfterUpdate = Seen(); }
    std::string Seen() const {
      return std::string(SDL_GetWindowTitle(application->GetWindow())) +
             (SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE ? ", cursor shown" : ", cursor hidden");
    }
    cWin32Application* application = nullptr;
    std::string seenInUpdate, seenAfterUpdate;
  };
  cScriptedLoop loop({kIdleMessage});
  cWin32Application& application = *loop.application;
  ASSERT_TRUE(application.Create(cStartupInfo{}, UniqueClassName("UpdateChanges"), "before"));
  // The offscreen driver makes no cursors, but it keeps whether the cursor is shown.
  ASSERT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

  cChangingListener listener(loop.calls);
  listener.application = &application;
  application.Run(listener);
  EXPECT_EQ(listener.seenInUpdate, "before, cursor shown");
  EXPECT_EQ(listener.seenAfterUpdate, "changed in the update, cursor hidden");
  EXPECT_EQ(application.GetCursor(), nullptr);

  application.SetTitle("outside an update");
  EXPECT_STREQ(SDL_GetWindowTitle(application.GetWindow()), "outside an update");
}
