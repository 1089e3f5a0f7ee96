/*
 * Tests how cWin32Application handles window messages, feeding them one at a time through
 * WindowProc on a cScriptedLoop, plus one full run of the loop for activation listeners. cRecorder
 * appends to the loop's own call list. Handler calls, posted quits and the loop's activation
 * notices therefore land in a single ordered list that is compared as a whole.
 * CenteredWindowOrigin is checked on its own as plain arithmetic.
 */
#include <gtest/gtest.h>

#include "sources/win32/ScriptedApplication.h"

namespace {

using Calls = std::vector<std::string>;

// Holds a reference to the list it appends to, so it must not outlive that list; each method tags
// its entry so that the order of different handlers shows.
struct cRecorder {
  void Record(bool value) { calls.push_back(std::string("bool ") + (value ? "true" : "false")); }
  void RecordOther(bool value) { calls.push_back(std::string("other ") + (value ? "true" : "false")); }
  void RecordPoint(cPoint point) { calls.push_back("point " + std::to_string(point.x) + "," + std::to_string(point.y)); }
  void RecordButton(int button) { calls.push_back("button " + std::to_string(button)); }
  Calls& calls;
};

}  // namespace

TEST(WindowProcTest, ActivationMessagesChangeTheActiveFlag) {
  struct Case {
    uint32_t message;
    uint64_t wParam;
    bool activeBefore;
    bool activeAfter;
  };
  // Bit 16 of wParam, which is the high word of WM_ACTIVATE and marks a minimised window.
  constexpr uint64_t kMinimised = 1u << 16;
  // WM_ACTIVATE makes the application active for any nonzero low word unless the minimised bit is
  // set; that bit leaves it inactive even when it was active before. WM_ACTIVATEAPP counts as
  // active only for wParam 1, so 2 counts as inactive.
  const Case cases[] = {
      {WM_ACTIVATE, WA_ACTIVE, false, true},
      {WM_ACTIVATE, 2, false, true},  // activated by a click
      {WM_ACTIVATE, WA_ACTIVE | kMinimised, false, false},
      {WM_ACTIVATE, WA_INACTIVE, true, false},
      {WM_ACTIVATE, WA_ACTIVE | kMinimised, true, false},
      {WM_ACTIVATE, WA_ACTIVE, true, true},
      {WM_ACTIVATEAPP, 1, false, true},
      {WM_ACTIVATEAPP, 0, true, false},
      {WM_ACTIVATEAPP, 2, true, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "message " << test.message << " wParam " << test.wParam << " active "
                                    << test.activeBefore);
    // The script is empty and Run is never called, so only WindowProc changes the flag.
    cScriptedLoop loop({});
    loop.application->SetActive(test.activeBefore);
    loop.application->WindowProc({test.message, test.wParam, 0});
    EXPECT_EQ(loop.application->IsActive(), test.activeAfter);
  }
}

TEST(WindowProcTest, ActivationListenersAreListedOnceAndKeepTheirOrder) {
  // The one scripted WM_ACTIVATEAPP with wParam 0 tells each listener that the application became
  // inactive; after that the script is empty and the pump hands out WM_QUIT.
  cScriptedLoop loop({cWindowMessage{WM_ACTIVATEAPP, 0, 0}});
  cRecorder recorder{loop.calls};
  cWin32Application& application = *loop.application;
  // Adding Record a second time lists it only once. Removing the loop's own OnActivation and
  // adding it again moves it to the end, after the recorder's two.
  application.AddActivationListener(MakeDelegate(&recorder, &cRecorder::Record));
  application.AddActivationListener(MakeDelegate(&recorder, &cRecorder::RecordOther));
  application.AddActivationListener(MakeDelegate(&recorder, &cRecorder::Record));
  application.RemoveActivationListener(MakeDelegate(&loop, &cScriptedLoop::OnActivation));
  application.AddActivationListener(MakeDelegate(&loop, &cScriptedLoop::OnActivation));

  loop.Run();

  EXPECT_EQ(loop.calls, (Calls{"bool false", "other false", "told inactive"}));
}

TEST(WindowProcTest, MouseMessagesReachTheirHandlers) {
  cScriptedLoop loop({});
  cRecorder recorder{loop.calls};
  cWin32Application& application = *loop.application;
  application.SetMouseMoveHandler(MakeDelegate(&recorder, &cRecorder::RecordPoint));
  application.SetLeftButtonDownHandler(MakeDelegate(&recorder, &cRecorder::RecordPoint));
  application.SetLeftButtonUpHandler(MakeDelegate(&recorder, &cRecorder::RecordPoint));
  for (int button = 0; button < 3; ++button) {
    application.SetDoubleClickHandler(button, MakeDelegate(&recorder, &cRecorder::RecordButton));
  }

  // MakeLParam(0xFFFF, 3) gives x 65535 rather than -1, so coordinates are read as unsigned words.
  // Double clicks map the right button to 2, the left to 0 and the middle to 1.
  const cWindowMessage messages[] = {
      {WM_MOUSEMOVE, 0, MakeLParam(0xFFFF, 3)},  // both words unsigned
      {WM_LBUTTONDOWN, 0, MakeLParam(10, 20)},
      {WM_LBUTTONUP, 0, MakeLParam(11, 21)},
      {WM_RBUTTONDBLCLK, 0, 0},
      {WM_LBUTTONDBLCLK, 0, 0},
      {WM_MBUTTONDBLCLK, 0, 0},
  };
  for (const cWindowMessage& message : messages) application.WindowProc(message);

  EXPECT_EQ(loop.calls,
            (Calls{"point 65535,3", "point 10,20", "point 11,21", "button 2", "button 0", "button 1"}));
  EXPECT_EQ(application.GetMousePosition().x, 65535);
  EXPECT_EQ(application.GetMousePosition().y, 3);
}

TEST(WindowProcTest, CloseCommandRunsTheCloseHandlerInsteadOfQuitting) {
  cScriptedLoop loop({});
  cRecorder recorder{loop.calls};
  loop.application->SetCloseHandler(MakeDelegate(&recorder, &cRecorder::Record));
  // Quit adds no call of its own. SC_CLOSE then goes to the close handler, which receives true,
  // and no quit is posted while a handler is set.
  loop.application->Quit();
  loop.application->WindowProc({WM_SYSCOMMAND, SC_CLOSE, 0});
  EXPECT_EQ(loop.calls, (Calls{"bool true"}));

  // With an empty handler, SC_CLOSE falls back to posting a quit with exit code 0.
  loop.application->SetCloseHandler({});
  loop.application->WindowProc({WM_SYSCOMMAND, SC_CLOSE, 0});
  EXPECT_EQ(loop.calls, (Calls{"bool true", "quit posted 0"}));
}

TEST(WindowProcTest, WindowIsCentredInTheWorkArea) {
  struct Case {
    cRect workArea;
    int32_t outerWidth;
    int32_t outerHeight;
    int32_t left;
    int32_t top;
  };
  // Each coordinate is half the difference between the area's size and the window's size,
  // truncated. For example, (1920-1030)/2 = 445 and (1080-797)/2 = 141; a top of 40 makes the
  // height 1040, so (1040-797)/2 = 121. For a larger window, (1000-1101)/2 truncates -50.5 to -50
  // and (700-803)/2 truncates -51.5 to -51.
  const Case cases[] = {
      {{0, 0, 1920, 1080}, 1030, 797, 445, 141},
      // Only the area's size counts, not where it lies.
      {{0, 40, 1920, 1080}, 1030, 797, 445, 121},
      // Larger than the area: halves round toward zero.
      {{0, 0, 1000, 700}, 1101, 803, -50, -51},
  };
  for (const Case& test : cases) {
    const cPoint origin = CenteredWindowOrigin(test.workArea, test.outerWidth, test.outerHeight);
    EXPECT_EQ(origin.x, test.left);
    EXPECT_EQ(origin.y, test.top);
  }
}
