/*
 * Tests cMouseThread in two ways: by calling Step and TakeFrame directly on a thread that is never
 * resumed, and through the full cFakeInput harness with the thread running. Step reads the device
 * only while active with the cursor inside, and signals readSignal whenever active. TakeFrame
 * hands over the latched buttons and the gathered movement once and then clears them. The harness
 * tests check clicks between frames, held buttons, clicks while inactive, movement summed across
 * the thread and the frame, and that Stop ends a long device wait.
 */
#include <gtest/gtest.h>

#include "support/FakeInput.h"
#include "source/input/cMouseThread.h"

namespace {

constexpr int kMouse = cInputManager::kMouseBlock;

// A mouse thread that is never resumed: the test runs its steps itself.
struct cSteppedThread {
  // The members are built in declaration order, so mouse and readSignal exist before the thread's
  // constructor receives them.
  cSteppedThread() : thread(readSignal, mouse) {}

  cFakeMouse mouse;
  cEvent readSignal{false, true};
  cMouseThread thread;
};

}  // namespace

// Step returns true in every case. Inactive means no read and no signal; active with the cursor
// outside means a signal but no read. Wait(0) checks the signal without blocking.
TEST(MouseThreadTest, StepReadsOnlyWhileActiveAndInside) {
  struct Case {
    const char* name;
    bool paused;
    bool inside;
    bool reads;
    bool signals;
  };
  const Case cases[] = {
      {"active, cursor inside", false, true, true, true},
      {"active, cursor outside", false, false, false, true},
      {"inactive", true, true, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cSteppedThread stepped;
    stepped.thread.SetPaused(test.paused);
    stepped.mouse.inside = test.inside;
    stepped.mouse.Press(0);
    stepped.mouse.Release(0);
    EXPECT_TRUE(stepped.thread.Step());
    EXPECT_EQ(stepped.mouse.Reads(), test.reads ? 1 : 0);
    EXPECT_EQ(stepped.readSignal.Wait(0), test.signals);
  }
}

// Button 1 is pressed and released before the step, yet the first frame still shows it down: the
// step latched it. The move of (1, 1) made after the step still reaches the frame, so x is 3 + 1 =
// 4 and y is 4 + 1 = 5. The second TakeFrame finds everything cleared.
TEST(MouseThreadTest, LatchedClickAndGatheredMovementAreTakenOnce) {
  cSteppedThread stepped;
  stepped.mouse.Press(1);
  stepped.mouse.Move(3, 4, 120);
  stepped.mouse.Release(1);
  stepped.thread.Step();
  stepped.mouse.Move(1, 1);

  cMouseThread::cFrame frame = stepped.thread.TakeFrame();
  EXPECT_TRUE(frame.buttons[1]);
  EXPECT_FALSE(frame.buttons[0]);
  EXPECT_EQ(frame.x, 4);
  EXPECT_EQ(frame.y, 5);
  EXPECT_EQ(frame.wheel, 120);
  EXPECT_TRUE(frame.threadWheel);

  frame = stepped.thread.TakeFrame();
  EXPECT_FALSE(frame.buttons[1]);
  EXPECT_EQ(frame.x, 0);
  EXPECT_EQ(frame.wheel, 0);
  EXPECT_FALSE(frame.threadWheel);
}

// Movement gathered while the cursor was inside is still handed over after it leaves, and only
// once.
TEST(MouseThreadTest, MovementGatheredBeforeTheCursorLeftCountsOnce) {
  cSteppedThread stepped;
  stepped.mouse.Move(5, -2);
  stepped.thread.Step();
  stepped.mouse.inside = false;
  EXPECT_EQ(stepped.thread.TakeFrame().x, 5);
  EXPECT_EQ(stepped.thread.TakeFrame().x, 0);
}

// The limit is five acquisitions. "acquired on the fifth try" makes 5 attempts and then one good
// read, for 2 reads. "never acquired" stops after the first read. "acquired but never readable"
// makes the first read plus one after each of the 5 acquisitions, for 6 reads.
TEST(MouseThreadTest, FailedReadsGiveUpAfterFiveFailedAcquisitions) {
  struct Case {
    const char* name;
    int failedReads;
    int failedAcquisitions;
    int reads;
    int acquisitions;
  };
  const Case cases[] = {
      {"lost once", 1, 0, 2, 1},
      {"acquired on the fifth try", 1, 4, 2, 5},
      {"never acquired", 100, 100, 1, 5},
      {"acquired but never readable", 100, 0, 6, 5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cSteppedThread stepped;
    stepped.mouse.FailReads(test.failedReads, test.failedAcquisitions);
    stepped.mouse.Move(1, 0);
    stepped.thread.Step();
    EXPECT_EQ(stepped.mouse.Reads(), test.reads);
    EXPECT_EQ(stepped.mouse.Acquisitions(), test.acquisitions);
  }
}

TEST(MouseThreadTest, ClickBetweenFramesIsPressedThenReleased) {
  // Whether the running thread woke for the click before the frame or not, the frame sees it.
  for (bool threadWoke : {true, false}) {
    // In the first case the test waits until the thread has read the click; in the second the
    // frame may be the one that reads it.
    SCOPED_TRACE(threadWoke ? "thread read the click" : "frame read the click");
    cFakeInput input;
    ASSERT_TRUE(input.initialised);
    cFakeMouse& mouse = *input.system->mouse;
    const int reads = mouse.Reads();
    mouse.Press(0);
    mouse.Release(0);
    if (threadWoke) mouse.WaitForReadsAbove(reads);
    input.Frame();
    const cStateBlock& block = input.Block(kMouse);
    EXPECT_TRUE(block.IsPressed(0));
    // Only button 0 was used, so button 1 must stay up.
    EXPECT_FALSE(block.IsDown(1));
    input.Frame();
    EXPECT_TRUE(block.IsReleased(0));
  }
}

TEST(MouseThreadTest, HeldButtonStaysDown) {
  cFakeInput input;
  cFakeMouse& mouse = *input.system->mouse;
  mouse.Press(2);
  for (int frame = 0; frame < 4; ++frame) {
    input.Frame();
    EXPECT_TRUE(input.Block(kMouse).IsDown(2)) << "frame " << frame;
    EXPECT_EQ(input.Block(kMouse).IsPressed(2), frame == 0);
  }
  // The last frame latched the held button for the next one, so the release shows a frame later.
  mouse.Release(2);
  input.Frame();
  EXPECT_TRUE(input.Block(kMouse).IsDown(2));
  input.Frame();
  EXPECT_TRUE(input.Block(kMouse).IsReleased(2));
}

// A click made while the host is inactive is not latched for a later frame, even after the host
// becomes active again. A fresh press after activation is seen as a new press.
TEST(MouseThreadTest, ClicksWhileInactiveAreNotLatched) {
  cFakeInput input;
  cFakeMouse& mouse = *input.system->mouse;
  input.host->Activate(false);
  mouse.Press(0);
  mouse.Release(0);
  input.Frame();
  EXPECT_FALSE(input.Block(kMouse).IsDown(0));
  input.host->Activate(true);
  input.Frame();
  EXPECT_FALSE(input.Block(kMouse).IsDown(0));
  mouse.Press(0);
  input.Frame();
  EXPECT_TRUE(input.Block(kMouse).IsPressed(0));
}

TEST(MouseThreadTest, FrameMovementIsTheDeviceMovementPlusWhatTheThreadGathered) {
  cFakeInput input;
  cFakeMouse& mouse = *input.system->mouse;
  const int reads = mouse.Reads();
  // The thread reads this first move before the frame; the later (2, 2) is left for the frame
  // itself. That gives x = 10 + 2 = 12, y = -3 + 2 = -1, and the wheel's 240 as z.
  mouse.Move(10, -3, 240);
  mouse.WaitForReadsAbove(reads);
  mouse.Move(2, 2);
  input.Frame();
  const D3DXVECTOR3& movement = input.manager->GetMovement(kMouse);
  EXPECT_EQ(movement.x, 12);
  EXPECT_EQ(movement.y, -1);
  EXPECT_EQ(movement.z, 240);
  // The next frame has no new movement, so every component returns to 0.
  input.Frame();
  EXPECT_EQ(movement.x, 0);
  EXPECT_EQ(movement.z, 0);
}

TEST(MouseThreadTest, AStopWakesTheThreadWaitingForTheDevice) {
  // A wait the test would hang on: only the stop can end it.
  cFakeMouse mouse;
  cEvent readSignal(false, true);
  // The third argument is the long wait the comment above describes; the test would time out if
  // Stop did not cut it short.
  cMouseThread thread(readSignal, mouse, 60'000);
  thread.Resume();
  mouse.Move(1, 0);
  // The thread has read the move and goes back to waiting for the device.
  ASSERT_TRUE(readSignal.Wait());
  thread.Stop();
  EXPECT_FALSE(thread.IsRunning());
}
