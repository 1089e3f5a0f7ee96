#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "source/core/cThread.h"

#include "sources/win32/ScriptedApplication.h"

namespace {

using Script = std::deque<std::optional<cWindowMessage>>;
const std::optional<cWindowMessage> kIdle;
const std::optional<cWindowMessage> kFocusLost = cWindowMessage{WM_ACTIVATEAPP, 0, 0};
const std::optional<cWindowMessage> kFocusGained = cWindowMessage{WM_ACTIVATEAPP, 1, 0};
const std::optional<cWindowMessage> kMouseMove = cWindowMessage{WM_MOUSEMOVE, 0, MakeLParam(5, 6)};

using Calls = std::vector<std::string>;

// The calls of the loop whose session ends below; a close handler is a plain function.
Calls* sEndingCalls = nullptr;
void KeepWindowOpen(bool) { sEndingCalls->push_back("close handler"); }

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

// The session ends under the game (its display went away): the close runs as for a quit request,
// here a close handler that keeps the window open as a quit dialog would; the loop ends all the
// same after that pass, the session-end handler runs once every thread has stopped, and then the
// process ends at once: its exit handlers (here one that would change the exit code) never run,
// and the loop never returns.
TEST(MainLoopTest, EndOfTheSessionEndsTheProcessAfterItsHandler) {
  EXPECT_EXIT(
      {
        std::atexit([] { _exit(5); });
        cScriptedLoop loop({kIdle, cWindowMessage{WM_ENDSESSION, 1, 0}, kIdle, kIdle});
        sEndingCalls = &loop.calls;
        loop.application->SetCloseHandler(MakeDelegate(&KeepWindowOpen));
        loop.application->SetSessionEndHandler([&loop] {
          std::string text;
          for (const std::string& call : loop.calls) text += call + ";";
          std::fprintf(stderr, "kept after %s\n", text.c_str());
        });
        loop.Run();
        _exit(1);
      },
      testing::ExitedWithCode(0), "kept after update;render;close handler;\n");
}
