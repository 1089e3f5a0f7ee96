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
    _exit(created ? 1 : second.application->GetWindow() != nullptr ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(first.application->GetWindow(), nullptr);

  cScriptedLoop unguarded({});
  EXPECT_TRUE(unguarded.application->Create(cStartupInfo{nullptr, SW_SHOWNORMAL, nullptr, "", false}, className,
                                            "unguarded"));
}
