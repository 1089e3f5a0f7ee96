#include "sources/win32/cWin32Application.h"

#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <utility>

#include "platform/input/CursorPosition.h"
#include "platform/window/Display.h"
#include "platform/window/DisplayConnection.h"
#include "platform/window/PictureFit.h"
#include "platform/system/ProcessEnd.h"
#include "platform/window/cSdlMessagePump.h"
#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "source/core/cThread.h"

namespace {
constexpr const char* kSourceFile = "sources\\win32\\cWin32Application";
constexpr const char* kInstanceSuffix = "my_project";
// How long the threads get to stop when the display has gone.
constexpr std::chrono::seconds kThreadStopLimit{3};

// One that has not stopped by then waits on something the interrupted frame holds (the scene's
// lock, taken during an update), and is left to the process's end.
void StopThreadsWithin(std::chrono::milliseconds limit) {
  auto stopped = std::make_shared<std::promise<void>>();
  std::future<void> done = stopped->get_future();
  std::thread([stopped] {
    cThread::StopAllThreads();
    stopped->set_value();
  }).detach();
  done.wait_for(limit);
}
}  // namespace

cWin32Application::cWin32Application()
    : cWin32Application(cSingletonList::Process(), std::make_unique<cSdlMessagePump>(),
                        std::make_unique<cPerformanceCounter>()) {}

cWin32Application::cWin32Application(cSingletonList& list, std::unique_ptr<cMessagePump> pump,
                                     std::unique_ptr<cPerformanceCounter> counter)
    : cSingletonService<cWin32Application>(list), mPump(std::move(pump)), mCounter(std::move(counter)) {
  mFrequency = mCounter->Frequency();
  mStartCount = mCounter->Count();
  if (&list != &cSingletonList::Process()) StandIn(this);
  SetDisplayEnd(&cWin32Application::EndForDisplay);
}

cWin32Application::~cWin32Application() {
  mWindow.Destroy();
  DestroyCursor(mArrowCursor);
  if (mVideoStarted) StopVideo();
  StandDown(this);
}

bool cWin32Application::Create(const cStartupInfo& startupInfo, const std::string& className,
                               const std::string& title) {
  mStartupInfo = startupInfo;
  mFoundAnotherInstance = mStartupInfo.singleInstance && !mInstanceLock.Acquire(className + kInstanceSuffix);
  if (mFoundAnotherInstance) {
    LogAt(cLog::kInfo, kSourceFile, 0, "Another instance of %s is running", className.c_str());
    return false;
  }
  const int videoResult = StartVideo();
  if (videoResult != 0) {
    LogAt(cLog::kError, kSourceFile, 328, "Class registering failed. HR: %x", static_cast<unsigned>(videoResult));
    LogAt(cLog::kInfo, kSourceFile, 0, "%s", VideoError().c_str());
    return false;
  }
  mVideoStarted = true;
  const cPoint screen = DesktopSize();
  mScreenWidth = screen.x;
  mScreenHeight = screen.y;
  mArrowCursor = LoadArrowCursor();
  return OpenWindow(title);
}

bool cWin32Application::OpenWindow(const std::string& title) {
  mTitle = title;
  if (!mWindow.Create(title)) {
    LogAt(cLog::kError, kSourceFile, 352, "Creation window failed. HR: %x", static_cast<unsigned>(errno));
    LogAt(cLog::kInfo, kSourceFile, 0, "%s", VideoError().c_str());
    return false;
  }
  // Shown now, a start in full screen would first show a framed window of the initial size: the
  // first mode switch shows the window, in its mode and size.
  mWindowShown = mStartupInfo.showCommand != SW_HIDE;
  return true;
}

// The client rectangle is what the window really got: a full-screen window covers the screen,
// whatever size was asked for, and a window system may refuse a size. Without a window (a test's
// application) it is the size asked for.
bool cWin32Application::SetMode(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen) {
  cPoint client;
  if (fullScreen) {
    client = mWindow.SetFullScreen();
  } else {
    // The given corner only shifts the rectangle; the window is centred in the work area.
    const cRect frame = mWindow.FrameSize();
    const cRect outer{x - frame.left, y - frame.top, x + width + frame.right, y + height + frame.bottom};
    const cPoint origin = CenteredWindowOrigin(WorkArea(), outer.right - outer.left, outer.bottom - outer.top);
    client = mWindow.SetWindowed(origin, width, height);
  }
  if (client.x <= 0 || client.y <= 0) client = {width, height};
  // Both placements show the window.
  mWindowShown = true;
  mFullScreen = fullScreen;
  mClientRect = {0, 0, client.x, client.y};
  return true;
}

// The pointer has not moved, but what lies under it has: it is read again, so what it is over
// lights and a click without a move lands there.
cPoint cWin32Application::FitPicture(cPoint proportions) {
  const cPoint picture = FitPictureSize(proportions, {mClientRect.right, mClientRect.bottom});
  mWindow.SetPictureSize(picture);
  if (mWindow.Handle() != nullptr) mMousePosition = CursorClientPosition(mWindow.Handle());
  return picture;
}

cPoint CenteredWindowOrigin(const cRect& workArea, int32_t outerWidth, int32_t outerHeight) {
  return {(workArea.right - workArea.left - outerWidth) / 2, (workArea.bottom - workArea.top - outerHeight) / 2};
}

double cWin32Application::GetTime() const {
  return static_cast<double>(mCounter->Count() - mStartCount) / static_cast<double>(mFrequency);
}

// The step is measured in double and handed out as float; what the float cannot hold is carried
// into the next step, so the steps add up to the elapsed time. Time running backwards is not
// counted, and a stall is cut to the largest step.
float cWin32Application::TakeFrameStep() {
  const double now = GetTime();
  const double raw = now - mLastFrameTime + mCarry;
  float dt = static_cast<float>(raw);
  if (dt >= kMaxFrameStep) {
    dt = kMaxFrameStep;
    mCarry = 0;
    mLastFrameTime = now;
  } else if (dt < 0) {
    dt = 0;
  } else {
    mCarry = raw - dt;
    mLastFrameTime = now;
  }
  return dt;
}

int cWin32Application::Run(cFrameListener& listener) {
  mRunning = true;
  mActive = true;
  mKeptAtEnd.reset();
  mLastFrameTime = GetTime();
  mCarry = 0;
  mFrameCount = 0;
  bool wasInactive = false;
  int unreadyPasses = 0;
  uint64_t lastParameter = 0;
  while (!mQuit) {
    if (mPump->PeekMessage()) {
      const cWindowMessage message = mPump->GetMessage();
      lastParameter = message.wParam;
      if (message.message == WM_QUIT) break;
      WindowProc(message);
    } else if (!mActive) {
      unreadyPasses = 0;
      wasInactive = true;
      listener.OnInactive();
      if (listener.IsReady()) listener.Render();
      mPump->WaitMessage();
    } else if (!wasInactive || listener.IsReady()) {
      wasInactive = false;
      mInUpdate = true;
      const bool goesOn = listener.Update(TakeFrameStep());
      mInUpdate = false;
      ApplyWindowChangesOfUpdate();
      if (!goesOn) mQuit = true;
      if (++mFrameCount == mFrameLimit) mQuit = true;
      listener.Render();
    } else {
      // Active again, but the device has not come back: give it a few passes.
      if (++unreadyPasses > kMaxUnreadyPasses) break;
      NotifyActivationListeners(true);
    }
  }
  mActivationListeners.clear();
  cThread::StopAllThreads();
  // Before the window goes: nothing its teardown meets can lose the progress.
  ReportNotKept(KeepProgress());
  ShowWindow(false);
  LogAt(cLog::kInfo, kSourceFile, 0, "Main loop ended after %ld frames", mFrameCount);
  return static_cast<int>(lastParameter);
}

cWin32Application::cKeptAtEnd cWin32Application::KeepProgress() {
  if (!mKeptAtEnd && mProgressKeeper) {
    // Set before the keeper runs: a display lost during the save ends the process without a second.
    mKeptAtEnd = cKeptAtEnd{eKept::kNotKept, eKept::kNotKept};
    mKeptAtEnd = mProgressKeeper();
  }
  return mKeptAtEnd.value_or(cKeptAtEnd{});
}

void cWin32Application::ReportNotKept(const cKeptAtEnd& kept) {
  if (kept.progress == eKept::kNotKept) {
    LogAt(cLog::kError, kSourceFile, 0, "The game ends without its progress: it could not be saved");
  }
  if (kept.configuration == eKept::kNotKept) {
    LogAt(cLog::kError, kSourceFile, 0, "The game ends without its options: the configuration could not be saved");
  }
}

void cWin32Application::ApplyWindowChangesOfUpdate() {
  if (std::exchange(mCursorPending, false)) ApplyCursor(mCurrentCursor);
  if (std::exchange(mTitlePending, false)) mWindow.SetTitle(mTitle);
}

void cWin32Application::SetCursor(HCURSOR cursor) {
  mCurrentCursor = cursor;
  if (mInUpdate) {
    mCursorPending = true;
    return;
  }
  ApplyCursor(cursor);
}

void cWin32Application::ShowWindow(bool show) {
  if (show) {
    mWindow.Show();
  } else {
    mWindow.Hide();
  }
  mWindowShown = show;
}

void cWin32Application::SetTitle(const std::string& title) {
  mTitle = title;
  if (mInUpdate) {
    mTitlePending = true;
    return;
  }
  mWindow.SetTitle(title);
}

void cWin32Application::SetTitleW(const std::u16string& title) { SetTitle(ToUtf8(title)); }

void cWin32Application::AddActivationListener(const cDelegateRef<bool>& listener) {
  AddListener(mActivationListeners, listener);
}

void cWin32Application::RemoveActivationListener(const cDelegateRef<bool>& listener) {
  RemoveListener(mActivationListeners, listener);
}

void cWin32Application::SetDoubleClickHandler(int button, const cDelegateRef<int>& handler) {
  if (button >= 0 && button < 3) mDoubleClickHandlers[button] = handler;
}

void cWin32Application::SetActive(bool active) {
  if (active == mActive) return;
  mActive = active;
  if (mRunning) NotifyActivationListeners(active);
}

// A listener may add or remove listeners while it runs; the round goes over the list as it was.
void cWin32Application::NotifyActivationListeners(bool active) {
  const std::vector<cDelegateRef<bool>> listeners = mActivationListeners;
  for (const cDelegateRef<bool>& listener : listeners) {
    if (listener) listener->Invoke(active);
  }
}

// The default close: the window goes, and with it the main loop.
void cWin32Application::Close() {
  mWindow.Destroy();
  WindowProc({WM_DESTROY, 0, 0});
}

// Runs inside the X call that met the end (or the event poll that saw the window destroyed), on
// the main thread, where the game's state is whole (see DisplayConnection.h). The line comes after
// the save it names; a save that failed, or a request the server refused, makes the exit code a
// failure's.
void cWin32Application::EndForDisplay(eDisplayEnd why) {
  cKeptAtEnd kept;
  if (IsAlive()) {
    StopThreadsWithin(kThreadStopLimit);
    kept = GetApplication()->KeepProgress();
  }
  const bool fault = IsDisplayFault(why);
  LogAt(fault ? cLog::kError : cLog::kWarning, kSourceFile, 0, "%s: the game ends%s", DisplayEndReason(why),
        kept.progress == eKept::kKept ? ", keeping its progress" : "");
  ReportNotKept(kept);
  if (cLog::IsAlive()) GetLog()->End();
  EndProcessNow(fault || !kept.AllKept() ? kFailedRunExitCode : 0);
}

namespace {

cPoint PointOf(int64_t lParam) {
  const auto bits = static_cast<uint64_t>(lParam);
  return {static_cast<int32_t>(LowWord(bits)), static_cast<int32_t>(HighWord(bits))};
}

template <class A>
void InvokeIfSet(const cDelegateRef<A>& handler, A argument) {
  if (handler) handler->Invoke(argument);
}

}  // namespace

int64_t cWin32Application::WindowProc(const cWindowMessage& message) {
  switch (message.message) {
    case WM_DESTROY:
      mPump->PostQuitMessage(0);
      break;
    case WM_ACTIVATE: {
      const bool deactivates = LowWord(message.wParam) == WA_INACTIVE || HighWord(message.wParam) != 0;
      if (mActive == deactivates) SetActive(!deactivates);
      break;
    }
    case WM_ACTIVATEAPP:
      SetActive(message.wParam == 1);
      break;
    case WM_SETCURSOR:
      ApplyCursor(mCurrentCursor);
      break;
    case WM_SYSCOMMAND:
      if (message.wParam != SC_CLOSE) break;
      if (mCloseHandler) {
        mCloseHandler->Invoke(mQuit);
      } else {
        Close();
      }
      break;
    case WM_MOUSEMOVE:
      mMousePosition = PointOf(message.lParam);
      InvokeIfSet(mMouseMoveHandler, mMousePosition);
      break;
    case WM_LBUTTONDOWN: InvokeIfSet(mLeftButtonDownHandler, PointOf(message.lParam)); break;
    case WM_LBUTTONUP: InvokeIfSet(mLeftButtonUpHandler, PointOf(message.lParam)); break;
    case WM_LBUTTONDBLCLK: InvokeIfSet(mDoubleClickHandlers[0], 0); break;
    case WM_MBUTTONDBLCLK: InvokeIfSet(mDoubleClickHandlers[1], 1); break;
    case WM_RBUTTONDBLCLK: InvokeIfSet(mDoubleClickHandlers[2], 2); break;
    default: break;
  }
  return 0;
}
