#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/window/DisplayConnection.h"
#include "source/core/cThread.h"
#include "support/DebugCapture.h"

#include "sources/win32/ScriptedApplication.h"

namespace {

using Script = std::deque<std::optional<cWindowMessage>>;
const std::optional<cWindowMessage> kIdle;
const std::optional<cWindowMessage> kFocusLost = cWindowMessage{WM_ACTIVATEAPP, 0, 0};
const std::optional<cWindowMessage> kFocusGained = cWindowMessage{WM_ACTIVATEAPP, 1, 0};
const std::optional<cWindowMessage> kMouseMove = cWindowMessage{WM_MOUSEMOVE, 0, MakeLParam(5, 6)};

using Calls = std::vector<std::string>;

}  // namespace

TEST(MainLoopTest, PassesFollowMessagesActivationAndReadiness) {
  struct Case {
    const char* name;
    Script script;
    std::deque<bool> readiness;
    size_t updatesBeforeStop;
    Calls expected;
    long frameLimit = 0;
  };
  const Case cases[] = {
      {"frames while active", {kIdle, kIdle}, {true}, 0, {"update", "render", "update", "render"}},
      {"a message pass runs no frame", {kMouseMove, kIdle}, {true}, 0, {"update", "render"}},
      {"Update false renders once more, then ends", {kIdle, kIdle, kIdle}, {true}, 2,
       {"update", "render", "update", "render"}},
      {"deactivation and reactivation with the device ready",
       {kFocusLost, kIdle, kIdle, kFocusGained, kIdle},
       {true},
       0,
       {"told inactive", "inactive", "render", "wait", "inactive", "render", "wait", "told active", "update",
        "render"}},
      {"inactive and not ready: no render",
       {kFocusLost, kIdle},
       {false},
       0,
       {"told inactive", "inactive", "wait"}},
      {"reactivation not ready: three retries, the fourth pass ends the loop",
       {kFocusLost, kIdle, kFocusGained, kIdle, kIdle, kIdle, kIdle, kIdle, kIdle},
       {false},
       0,
       {"told inactive", "inactive", "wait", "told active", "told active", "told active", "told active"}},
      {"device back during the retries: frames go on",
       {kFocusLost, kIdle, kFocusGained, kIdle, kIdle},
       {false, false, true},
       0,
       {"told inactive", "inactive", "wait", "told active", "told active", "update", "render"}},
      {"a frame limit ends the loop after that many frames; message passes do not count",
       {kIdle, kMouseMove, kIdle, kIdle},
       {true},
       0,
       {"update", "render", "update", "render"},
       2},
      {"Update false before the limit ends the loop as without one", {kIdle, kIdle, kIdle}, {true}, 1,
       {"update", "render"}, 3},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cScriptedLoop loop(test.script);
    loop.listener.SetReadiness(test.readiness);
    loop.listener.updatesBeforeStop = test.updatesBeforeStop;
    loop.application->SetFrameLimit(test.frameLimit);
    loop.Run();
    EXPECT_EQ(loop.calls, test.expected);
    EXPECT_EQ(loop.application->GetFrameCount(), std::count(test.expected.begin(), test.expected.end(), "update"));
  }
}

TEST(MainLoopTest, UnreadyPassesLeaveTheRestOfTheScript) {
  cScriptedLoop loop({kFocusLost, kIdle, kFocusGained, kIdle, kIdle, kIdle, kIdle, kIdle, kIdle});
  loop.listener.SetReadiness({false});
  loop.Run();
  EXPECT_EQ(loop.pump->PassesLeft(), 2u);
}

TEST(MainLoopTest, QuitMessageEndsTheLoopWithItsCodeAndListenersAreDropped) {
  cScriptedLoop loop({kIdle, cWindowMessage{WM_QUIT, 7, 0}, kIdle});
  EXPECT_EQ(loop.Run(), 7);
  EXPECT_EQ(loop.calls, (Calls{"update", "render"}));

  loop.calls.clear();
  loop.application->SetActive(false);
  EXPECT_TRUE(loop.calls.empty());
}

TEST(MainLoopTest, QuitEndsTheLoopAfterTheCurrentPass) {
  struct cQuittingListener : cRecordingListener {
    using cRecordingListener::cRecordingListener;
    bool Update(float dt) override {
      GetQuitTarget()->Quit();
      return cRecordingListener::Update(dt);
    }
    cWin32Application* (*GetQuitTarget)() = nullptr;
  };
  static cWin32Application* target = nullptr;
  cScriptedLoop loop({kIdle, kIdle, kIdle});
  target = loop.application;
  cQuittingListener listener(loop.calls);
  listener.GetQuitTarget = [] { return target; };
  EXPECT_EQ(loop.application->Run(listener), 0);
  EXPECT_EQ(loop.calls, (Calls{"update", "render"}));
}

TEST(MainLoopTest, ListenersAreToldOnlyWhileRunning) {
  cScriptedLoop loop({kIdle});
  loop.application->SetActive(true);
  loop.application->SetActive(false);
  EXPECT_TRUE(loop.calls.empty());
}

TEST(MainLoopTest, FrameStepsFollowTheClock) {
  struct Case {
    const char* name;
    int64_t frequency;
    std::vector<int64_t> counts;  // construction, loop start, then one per frame
    std::vector<float> expected;
  };
  const Case cases[] = {
      {"first frame right after the start is about 0", 1000, {0, 0, 0}, {0.0f}},
      {"a stall is cut to 0.1", 4, {0, 0, 1, 2}, {0.1f, 0.1f}},
      {"time running backwards counts 0 and is not taken back", 1000, {0, 0, 50, 30, 60}, {0.05f, 0.0f, 0.01f}},
      {"steps are measured from the application's construction", 1000, {100, 120, 150}, {0.03f}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Script frames(test.expected.size(), kIdle);
    cScriptedLoop loop(frames, test.frequency, test.counts);
    loop.Run();
    ASSERT_EQ(loop.listener.steps.size(), test.expected.size());
    for (size_t i = 0; i < test.expected.size(); ++i) EXPECT_NEAR(loop.listener.steps[i], test.expected[i], 1e-6);
  }
}

// 1/60 s is not a float; the rounding of each step is carried into the next, so the steps add
// up to the elapsed time where the float steps alone would drift.
TEST(MainLoopTest, FrameStepsAddUpToTheElapsedTime) {
  constexpr int kFrames = 6000;
  std::vector<int64_t> counts = {0, 0};
  for (int frame = 1; frame <= kFrames; ++frame) counts.push_back(frame);
  cScriptedLoop loop(Script(kFrames, kIdle), 60, counts);
  loop.Run();

  ASSERT_EQ(loop.listener.steps.size(), static_cast<size_t>(kFrames));
  double sum = 0;
  for (float step : loop.listener.steps) sum += step;
  EXPECT_NEAR(sum, kFrames / 60.0, 1e-8);
}

TEST(MainLoopThreadTest, RunStopsEveryThreadAtItsEnd) {
  struct cStepper : cThread {
    bool Step() override {
      ++steps;
      std::this_thread::yield();
      return true;
    }
    std::atomic<int> steps{0};
  } stepper;
  stepper.Resume();
  while (stepper.steps == 0) std::this_thread::yield();

  cScriptedLoop loop({kIdle});
  loop.Run();

  EXPECT_FALSE(stepper.IsRunning());
  EXPECT_TRUE(cThread::Threads().empty());
}

// An application a test builds on its own list answers GetApplication until it goes, so the
// services that read its clock read the test's, even when an earlier test of the process made the
// process's one; that one answers again afterwards.
TEST(MainLoopTest, ApplicationOnItsOwnListIsTheProcessApplicationWhileItLives) {
  const bool processApplicationAlive = cWin32Application::IsAlive();
  {
    cScriptedLoop loop({}, 1000, {0, 2500});
    EXPECT_EQ(GetApplication(), loop.application);
    EXPECT_EQ(GetApplication()->GetTime(), 2.5);
  }
  EXPECT_EQ(cWin32Application::IsAlive(), processApplicationAlive);
}

// However the loop ends, the progress is kept once, before the window is hidden (the teardown
// that follows could meet a display that has gone), and asking again keeps nothing more.
TEST(MainLoopTest, ProgressIsKeptOnceBeforeTheWindowGoesHoweverTheLoopEnds) {
  struct Case {
    const char* name;
    Script script;
    size_t updatesBeforeStop;
    long frameLimit;
  };
  const Case cases[] = {
      {"the close button", {kIdle, cWindowMessage{WM_SYSCOMMAND, SC_CLOSE, 0}, kIdle}, 0, 0},
      {"a quit message", {kIdle, cWindowMessage{WM_QUIT, 0, 0}}, 0, 0},
      {"the game's update ends it", {kIdle, kIdle, kIdle}, 1, 0},
      {"the frame limit", {kIdle, kIdle, kIdle}, 0, 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cScriptedLoop loop(test.script);
    loop.listener.updatesBeforeStop = test.updatesBeforeStop;
    loop.application->SetFrameLimit(test.frameLimit);
    loop.application->ShowWindow(true);
    cWin32Application* application = loop.application;
    loop.application->SetProgressKeeper([&loop, application] {
      loop.calls.push_back(application->IsWindowShown() ? "kept, window shown" : "kept, window hidden");
      return cWin32Application::cKeptAtEnd{cWin32Application::eKept::kKept, cWin32Application::eKept::kKept};
    });
    loop.Run();
    EXPECT_EQ(std::count(loop.calls.begin(), loop.calls.end(), "kept, window shown"), 1);
    EXPECT_EQ(loop.calls.back(), "kept, window shown");
    EXPECT_FALSE(loop.application->IsWindowShown());
    EXPECT_TRUE(loop.application->KeepProgress().AllKept());
    EXPECT_EQ(std::count(loop.calls.begin(), loop.calls.end(), "kept, window shown"), 1);
  }
}

// A save of the end that fails is reported by what the game ends without: its progress, its
// options (the configuration), or both; what the application answers makes the program's exit code
// a failure's. Without a keeper there is nothing to keep.
TEST(MainLoopTest, ASaveThatFailsAtTheEndIsReportedByWhatWasNotKept) {
  using eKept = cWin32Application::eKept;
  constexpr const char* kProgressLine = "Error: The game ends without its progress: it could not be saved";
  constexpr const char* kOptionsLine =
      "Error: The game ends without its options: the configuration could not be saved";
  struct Case {
    const char* name;
    std::function<cWin32Application::cKeptAtEnd()> keeper;
    bool allKept;
    bool progressLine;
    bool optionsLine;
  };
  const Case cases[] = {
      {"every save went through", [] { return cWin32Application::cKeptAtEnd{eKept::kKept, eKept::kKept}; }, true,
       false, false},
      {"the progress could not be written", [] { return cWin32Application::cKeptAtEnd{eKept::kNotKept, eKept::kKept}; },
       false, true, false},
      {"the configuration could not be written",
       [] { return cWin32Application::cKeptAtEnd{eKept::kKept, eKept::kNotKept}; }, false, false, true},
      {"neither could be written", [] { return cWin32Application::cKeptAtEnd{eKept::kNotKept, eKept::kNotKept}; },
       false, true, true},
      {"no keeper", nullptr, true, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cDebugCapture capture;
    cScriptedLoop loop({kIdle});
    loop.application->SetProgressKeeper(test.keeper);
    loop.Run();
    EXPECT_EQ(loop.application->KeepProgress().AllKept(), test.allKept);
    EXPECT_EQ(capture.Text().find(kProgressLine) != std::string::npos, test.progressLine) << capture.Text();
    EXPECT_EQ(capture.Text().find(kOptionsLine) != std::string::npos, test.optionsLine) << capture.Text();
  }
}

// The display ends the run under the game (its X server gone, the window destroyed by another
// program, a request the server refused): the X call that meets it does not return. The threads
// stop, the progress is kept unless the end of the loop kept it already, the line naming the end
// follows the save, with a line for each save that failed, the log closes, and the process ends at
// once, with 0 unless a save failed or a request was refused: its exit handlers (here one that
// would change the exit code) never run.
TEST(MainLoopTest, TheDisplaysEndEndsTheProcessRightThereKeepingTheProgressOnce) {
  using eKept = cWin32Application::eKept;
  using cKeptAtEnd = cWin32Application::cKeptAtEnd;
  constexpr cKeptAtEnd kAllKept{eKept::kKept, eKept::kKept};
  struct Case {
    const char* name;
    eDisplayEnd why;
    bool inTheFrame;  // else in the teardown after the loop
    std::optional<cKeptAtEnd> kept;  // none: no keeper
    const char* expected;
    int exitCode = 0;
  };
  const Case cases[] = {
      {"lost while presenting a frame", eDisplayEnd::kLost, true, kAllKept,
       "kept, threads stopped: 1\n.*The display went away: the game ends, keeping its progress"},
      {"lost in the teardown, after the loop kept the progress", eDisplayEnd::kLost, false, kAllKept,
       "kept, threads stopped: 1\n.*Main loop ended.*The display went away: the game ends, keeping its progress"},
      {"lost before there is any progress to keep", eDisplayEnd::kLost, true, std::nullopt,
       "The display went away: the game ends\n"},
      {"lost, and the progress cannot be written", eDisplayEnd::kLost, true, cKeptAtEnd{eKept::kNotKept, eKept::kKept},
       "kept, threads stopped: 1\n.*Warning: The display went away: the game ends\n"
       "[^\n]*Error: The game ends without its progress: it could not be saved\n",
       cWin32Application::kFailedRunExitCode},
      {"lost, and only the configuration cannot be written", eDisplayEnd::kLost, true,
       cKeptAtEnd{eKept::kKept, eKept::kNotKept},
       "kept, threads stopped: 1\n.*The display went away: the game ends, keeping its progress\n"
       "[^\n]*Error: The game ends without its options: the configuration could not be saved\n",
       cWin32Application::kFailedRunExitCode},
      {"the window destroyed by another program", eDisplayEnd::kWindowGone, true, kAllKept,
       "kept, threads stopped: 1\n.*Warning: Another program destroyed the game's window: the game ends, keeping "
       "its progress"},
      {"a request refused", eDisplayEnd::kRefusedRequest, true, kAllKept,
       "kept, threads stopped: 1\n.*Error: The X server refused a request of the game's: the game ends, keeping "
       "its progress",
       cWin32Application::kFailedRunExitCode},
  };
  struct cMeetingEndListener : cRecordingListener {
    cMeetingEndListener(Calls& calls, eDisplayEnd why) : cRecordingListener(calls), why(why) {}
    void Render() override { EndForDisplay(why); }
    eDisplayEnd why;
  };
  struct cStepper : cThread {
    bool Step() override {
      std::this_thread::yield();
      return true;
    }
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EXIT(
        {
          std::atexit([] { _exit(5); });
          cScriptedLoop loop({kIdle, kIdle});
          cStepper stepper;
          stepper.Resume();
          if (test.kept) {
            loop.application->SetProgressKeeper([kept = *test.kept] {
              std::fprintf(stderr, "kept, threads stopped: %d\n", cThread::Threads().empty() ? 1 : 0);
              return kept;
            });
          }
          cMeetingEndListener meeting(loop.calls, test.why);
          if (test.inTheFrame) {
            loop.application->Run(meeting);
          } else {
            loop.Run();
          }
          EndForDisplay(test.why);
        },
        testing::ExitedWithCode(test.exitCode), test.expected);
  }
}
