#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/system/DebugOutput.h"
#include "platform/window/cDisplayFaultGuard.h"
#include "source/core/cConfig.h"
#include "source/core/cLog.h"
#include "support/TempFolder.h"
#include "support/cXvfbScreen.h"

namespace {

// DISPLAY as given while it lives; the guard reads it when made.
class cDisplayVariable {
 public:
  explicit cDisplayVariable(const std::string& value) {
    if (const char* old = std::getenv("DISPLAY")) mOld = old;
    setenv("DISPLAY", value.c_str(), 1);
  }
  ~cDisplayVariable() {
    if (mOld) {
      setenv("DISPLAY", mOld->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }

 private:
  std::optional<std::string> mOld;
};

bool AnswersUnderGuard() {
  const cDisplayFaultGuard guard;
  return cDisplayFaultGuard::ServerAnswers();
}

// A real fault, as the GL driver makes one: a write to a page that may not be written (not a null
// pointer, which the undefined-behaviour checks would catch first).
void FaultUnderGuard() {
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) _exit(4);
  const cDisplayFaultGuard guard;
  *static_cast<volatile char*>(page) = 1;
  _exit(5);
}

// Another thread writes to the log and never comes back from its debugger output, holding the
// log's lock, as a thread stopped in the middle of a line would.
void HoldTheLogOnAnotherThread() {
  static std::atomic<bool> holding{false};
  const std::thread::id faulting = std::this_thread::get_id();
  SetDebugOutputSink([faulting](std::string_view) {
    if (std::this_thread::get_id() == faulting) return;
    holding = true;
    for (;;) pause();
  });
  std::thread([] { LogAt(cLog::kInfo, "", 0, "a line that never ends"); }).detach();
  while (!holding) std::this_thread::yield();
}

void StandInCrashReport(int) {
  constexpr char kLine[] = "the crash report\n";
  (void)!write(STDERR_FILENO, kLine, sizeof(kLine) - 1);
  _exit(7);
}

}  // namespace

// Only a local server that no longer takes connections counts as gone: a fault of the GL driver
// then is the display's loss, any other stays a crash.
TEST(DisplayFaultGuardTest, ALocalServerThatEndedNoLongerAnswers) {
  cXvfbScreen screen{320, 200};
  ASSERT_FALSE(screen.Display().empty()) << screen.Error();
  const std::string number = screen.Display().substr(1);
  struct Case {
    const char* name;
    std::string display;
    bool answers;
  };
  const Case whileRunning[] = {
      {"the running server", ":" + number, true},
      {"its screen", ":" + number + ".0", true},
      {"its number with a leading zero, as Xlib reads it", ":0" + number, true},
      {"its unix form", "unix:" + number, true},
      {"a display number no server has", ":9173", false},
      {"a server over the network, not judged", "example.invalid:0", true},
  };
  for (const Case& test : whileRunning) {
    SCOPED_TRACE(test.name);
    const cDisplayVariable display(test.display);
    EXPECT_EQ(AnswersUnderGuard(), test.answers);
  }
  screen.KillServer();
  const cDisplayVariable display(":" + number);
  EXPECT_FALSE(AnswersUnderGuard()) << "the server ended";
}

// A fault of the GL driver while the window is made on a display that has gone ends the game with
// 0 and the display's line, on the terminal and in the log's file, written from the fault's handler
// alone: the faulting thread may hold any lock, and here another holds the log's. With the server
// still there (named as Xlib names it, also with a leading zero), the fault reaches the handler
// that was there before, the crash report.
TEST(DisplayFaultGuardTest, AFaultOnAGoneDisplayEndsTheGameFromTheHandlerAlone) {
  GTEST_FLAG_SET(death_test_style, "fast");
  cTempFolder folder;
  EXPECT_EXIT(
      {
        alarm(20);
        GetConfig()->Set("short_name", "fault");
        GetLog()->Open();
        HoldTheLogOnAnotherThread();
        const cDisplayVariable display(":9173");
        FaultUnderGuard();
      },
      testing::ExitedWithCode(0), "^Warning: The display went away: the game ends\n$");
  EXPECT_NE(cTempFolder::ReadFile("fault_0.txt").find("\nWarning: The display went away: the game ends!\n"),
            std::string::npos)
      << cTempFolder::ReadFile("fault_0.txt");

  cXvfbScreen screen{320, 200};
  ASSERT_FALSE(screen.Display().empty()) << screen.Error();
  for (const std::string& name : {screen.Display(), ":0" + screen.Display().substr(1)}) {
    SCOPED_TRACE(name);
    EXPECT_EXIT(
        {
          alarm(20);
          signal(SIGSEGV, StandInCrashReport);
          const cDisplayVariable display(name);
          FaultUnderGuard();
        },
        testing::ExitedWithCode(7), "the crash report");
  }
}
