#pragma once
// The engine's one window and its clock: single instance, the window and its placement,
// window messages turned into activation changes and handler calls, and the main loop that
// drives a frame listener with a frame step measured by the performance counter.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/cPerformanceCounter.h"
#include "platform/system/cSingleInstanceLock.h"
#include "platform/window/Cursor.h"
#include "platform/window/DisplayConnection.h"
#include "platform/window/cMessagePump.h"
#include "platform/window/cSdlWindow.h"
#include "source/core/cDelegate.h"
#include "source/core/cSingleton.h"
#include "sources/win32/cFrameListener.h"
#include "sources/win32/cStartupInfo.h"

class cWin32Application : public cSingletonService<cWin32Application> {
 public:
  // The real application: SDL messages and the monotonic clock.
  cWin32Application();
  // Driven by the given pump and clock (tests script both), listed on the given exit list. One on a
  // list other than the process's (a test's) is what GetApplication gives while it lives.
  cWin32Application(cSingletonList& list, std::unique_ptr<cMessagePump> pump,
                    std::unique_ptr<cPerformanceCounter> counter);
  ~cWin32Application() override;

  // False when another instance runs or the window cannot be made.
  bool Create(const cStartupInfo& startupInfo, const std::string& className, const std::string& title);
  // Whether the last Create found another instance running (which it asked to show its window).
  bool FoundAnotherInstance() const { return mFoundAnotherInstance; }
  bool SetMode(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen);
  // The picture the window shows after a mode switch: the largest of the given proportions that
  // the client area holds (the whole client area for empty proportions), centred between black
  // bars; window points map onto it. Returns its size, the back buffer's.
  cPoint FitPicture(cPoint proportions);
  // Returns the parameter of the last message taken (the quit code after WM_QUIT), else 0.
  int Run(cFrameListener& listener);
  // Ends the loop once that many frames (an update and its render) have run; 0 or less: no
  // limit. The loop runs on until the window closes or Quit is called.
  void SetFrameLimit(long frames) { mFrameLimit = frames; }
  // The frames the last or current Run has run.
  long GetFrameCount() const { return mFrameCount; }
  void Quit() { mQuit = true; }
  // Whether Quit was called (or the loop was told to end): the loop ends after the current pass.
  bool IsQuitRequested() const { return mQuit; }
  // Seconds since construction. Safe from any thread.
  double GetTime() const;

  void SetCursor(HCURSOR cursor);
  // The cursor given to SetCursor last; null while the cursor is hidden.
  HCURSOR GetCursor() const { return mCurrentCursor; }
  // Shows or hides the window; the state is kept also without a window (a test's application).
  void ShowWindow(bool show);
  // Whether the window was last shown (by ShowWindow, the start or a mode change) or hidden.
  bool IsWindowShown() const { return mWindowShown; }
  void SetTitle(const std::string& title);
  void SetTitleW(const std::u16string& title);
  // The title last set (at creation or by SetTitle), kept also without a window.
  const std::string& GetTitle() const { return mTitle; }

  // Runs, with the current quit flag, in place of closing the window; empty restores closing.
  void SetCloseHandler(const cDelegateRef<bool>& handler) { mCloseHandler = handler; }
  // What came of a save at the end of a run.
  enum class eKept { kNothingToKeep, kKept, kNotKept };
  static eKept KeptIf(bool saved) { return saved ? eKept::kKept : eKept::kNotKept; }
  // What the end of a run keeps: the progress (the open locations') and the configuration.
  struct cKeptAtEnd {
    eKept progress = eKept::kNothingToKeep;
    eKept configuration = eKept::kNothingToKeep;
    bool AllKept() const { return progress != eKept::kNotKept && configuration != eKept::kNotKept; }
  };
  // The exit code of a run that could not do what it was started for: no window to show the game
  // in, progress or a configuration that could not be saved at its end, or a display that failed.
  static constexpr int kFailedRunExitCode = 1;

  // Saves what the end of a run keeps, touching no window or device, and tells what of it was
  // saved. It runs once, before the window and the device are torn down, however the run ends: at
  // the end of the main loop (a quit, the close button, SIGTERM, SIGHUP or SIGQUIT), or when the
  // display ends it (the X server gone, the window destroyed by another program, a request the
  // server refused).
  void SetProgressKeeper(std::function<cKeptAtEnd()> keeper) { mProgressKeeper = std::move(keeper); }
  // Runs the progress keeper unless it has run; what came of it, now or before (nothing to keep
  // without a keeper).
  cKeptAtEnd KeepProgress();
  // Logs an error line for each save of the end that failed, naming what the game ends without.
  static void ReportNotKept(const cKeptAtEnd& kept);
  void AddActivationListener(const cDelegateRef<bool>& listener);
  void RemoveActivationListener(const cDelegateRef<bool>& listener);
  void SetLeftButtonDownHandler(const cDelegateRef<cPoint>& handler) { mLeftButtonDownHandler = handler; }
  void SetLeftButtonUpHandler(const cDelegateRef<cPoint>& handler) { mLeftButtonUpHandler = handler; }
  void SetMouseMoveHandler(const cDelegateRef<cPoint>& handler) { mMouseMoveHandler = handler; }
  // Button 0 left, 1 middle, 2 right; the handler gets the button number.
  void SetDoubleClickHandler(int button, const cDelegateRef<int>& handler);

  void SetActive(bool active);
  int64_t WindowProc(const cWindowMessage& message);

  SDL_Window* GetWindow() const { return mWindow.Handle(); }
  int32_t GetScreenWidth() const { return mScreenWidth; }
  int32_t GetScreenHeight() const { return mScreenHeight; }
  const cRect& GetClientRect() const { return mClientRect; }
  bool IsFullScreen() const { return mFullScreen; }
  bool IsActive() const { return mActive; }
  cPoint GetMousePosition() const { return mMousePosition; }
  HCURSOR GetArrowCursor() const { return mArrowCursor; }

  static constexpr int kMaxUnreadyPasses = 3;
  static constexpr float kMaxFrameStep = 0.1f;

 private:
  float TakeFrameStep();
  void NotifyActivationListeners(bool active);
  void Close();
  void ApplyWindowChangesOfUpdate();
  // The end when the display ends the run (see DisplayConnection.h): the threads stop, the
  // progress is kept, and the process ends before any teardown could reach the display.
  [[noreturn]] static void EndForDisplay(eDisplayEnd why);
  bool OpenWindow(const std::string& title);

  bool mQuit = false;
  bool mRunning = false;
  // While the listener updates, the game's state may be half changed: cursor and title changes
  // wait for the update's end, so that no X call (and no loss of the display met by one) falls
  // in the middle of it.
  bool mInUpdate = false;
  bool mCursorPending = false;
  bool mTitlePending = false;
  std::optional<cKeptAtEnd> mKeptAtEnd;
  long mFrameLimit = 0;
  long mFrameCount = 0;
  bool mActive = false;
  cStartupInfo mStartupInfo;
  std::unique_ptr<cMessagePump> mPump;
  std::unique_ptr<cPerformanceCounter> mCounter;
  cSdlWindow mWindow;
  bool mVideoStarted = false;
  bool mFoundAnotherInstance = false;
  cSingleInstanceLock mInstanceLock;
  HCURSOR mCurrentCursor = nullptr;
  HCURSOR mArrowCursor = nullptr;
  cRect mClientRect;
  int32_t mScreenWidth = 0;
  int32_t mScreenHeight = 0;
  bool mFullScreen = false;
  bool mWindowShown = false;
  std::string mTitle;
  cPoint mMousePosition;
  int64_t mFrequency = 1;
  int64_t mStartCount = 0;
  // The frame clock: the time of the last frame and the rounding carried into the next step.
  double mLastFrameTime = 0;
  double mCarry = 0;
  std::vector<cDelegateRef<bool>> mActivationListeners;
  cDelegateRef<bool> mCloseHandler;
  std::function<cKeptAtEnd()> mProgressKeeper;
  cDelegateRef<cPoint> mLeftButtonDownHandler;
  cDelegateRef<cPoint> mMouseMoveHandler;
  cDelegateRef<cPoint> mLeftButtonUpHandler;
  cDelegateRef<int> mDoubleClickHandlers[3];
};

inline cWin32Application* GetApplication() { return cWin32Application::Instance(); }

// Where a window of the given outer size goes in the work area: centred on the area's size
// (not its position), halves rounded toward zero.
cPoint CenteredWindowOrigin(const cRect& workArea, int32_t outerWidth, int32_t outerHeight);
