/*
 * Drives the loading screen on two threads. The loading thread's step makes the shared dialogs,
 * runs LoadStep until loaded, then polls the logos' shown flags until none is shown or the screen
 * is done. The main thread's Update advances the loading animation, capped by the reported
 * progress, notifies the derived class once loaded and closes at the animation's end. Both
 * teardown paths, the done state and the program window's close, stop the thread before releasing
 * the logos and marking the screen for deletion.
 */
#include "source/windows/cGameLoadingScreenBase.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "source/core/cLog.h"
#include "source/impl/cGameScene.h"
#include "sources/win32/cWin32Application.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cGameLogo.h"

namespace {

const char* const kLogFile = "source\\windows\\cGameLoadingScreenBase";
// How close the animation must come to its end for the screen to close.
constexpr float kEndTolerance = 0.001f;

}  // namespace

cGameLoadingScreenBase::cGameLoadingScreenBase(cGameObject* parent) : cGameWindow(kObjectName, parent) {
  mOnComplete = &RegisterEvent("on_complete");
  InstallCloseHandler();
}

cGameLoadingScreenBase::~cGameLoadingScreenBase() {
  Stop();
  RemoveCloseHandler();
}

void cGameLoadingScreenBase::SetupLogos(bool withResource, const std::vector<LogoRecord>& records) {
  if (withResource) LoadScene(kSceneName);
  if (records.empty()) {
    // Without logos nothing else would open the screen, so an empty post delivers OpenFromPost at
    // the scene's next update.
    GetGameScene()->AddObject(nullptr, nullptr, MakeDelegate(this, &cGameLoadingScreenBase::OpenFromPost));
  }
  for (const LogoRecord& record : records) {
    // Each logo opens the one made before it, and the first opens the screen. With records A, B,
    // C: C opens B, B opens A and A opens the screen, so C is the one started below.
    cGameWindow* next = mLogos.empty() ? static_cast<cGameWindow*>(this) : mLogos.back();
    auto* logo = new cGameLogo(record, next);
    if (!record.texture.empty()) {
      LogAt(cLog::kInfo, kLogFile, 0, "Setting logo texture \"%s\"", record.texture.c_str());
      cTextureResourceRef texture;
      texture.Assign(record.texture);
      logo->SetTexture(texture);
    }
    mLogos.push_back(logo);
    mLogoShown.push_back(logo->ShownFlag());
  }
  LogAt(cLog::kInfo, kLogFile, 0, "Logos total: %d", int(mLogos.size()));
  if (mLogos.empty()) return;
  cGameLogo* first = mLogos.back();
  LogAt(cLog::kInfo, kLogFile, 0, "Starting from \"%s\"", first->GetName().c_str());
  first->Open();
  first->ObjectAnimation().PlayMotion("fadein");
  first->ModelAnimation().Play("fadein");
}

bool cGameLoadingScreenBase::ThreadStep() {
  if (!mDialogsCreated.load()) {
    CreateSharedDialogs();
    mDialogsCreated.store(true);
    return true;
  }
  // Sampled before LoadStep runs, so the decision that ends this step uses the logos' state from
  // its start.
  const bool logosHidden = mDone.load() || !AnyLogoShown();
  if (!mLoaded.load()) LoadStep();
  if (!mLoaded.load()) return true;
  // A false result stops the steps: either there are no logos, or they are hidden, or the screen
  // is already done.
  if (mLogoShown.empty() || logosHidden) return false;
  WaitForLogos();
  return true;
}

bool cGameLoadingScreenBase::AnyLogoShown() const {
  return std::any_of(mLogoShown.begin(), mLogoShown.end(),
                     [](const std::shared_ptr<const std::atomic<bool>>& shown) { return shown->load(); });
}

// Loading is over and only the logos keep the thread: it looks again a little later rather than
// spinning a core until they are gone.
void cGameLoadingScreenBase::WaitForLogos() { WaitForStopRequest(kLogoPollMilliseconds); }

void cGameLoadingScreenBase::Open() {
  InstallCloseHandler();
  ObjectAnimation().PlayMotion(mAnimationName);
  ModelAnimation().Play(mAnimationName);
  // Playing and stopping at once leaves both channels at the start of the animation;
  // PlaceAnimation moves it on from there.
  ObjectAnimation().StopAll();
  ModelAnimation().StopAll();
  cGameWindow::Open();
  // The longer channel sets the length: a 2 s model clip and a 3 s motion give 3.
  mAnimationLength =
      std::max(ModelAnimation().GetLength(mAnimationName), ObjectAnimation().GetMotionLength(mAnimationName));
  // With progress already at 1 or more, the animation is put at its end and the screen closes at
  // once instead of playing through.
  if (mProgress.load() < 1) return;
  mAnimationPosition = mAnimationLength;
  ObjectAnimation().SeekMotion(mAnimationName, mAnimationLength);
  ModelAnimation().SetPosition(mAnimationName, 1);
  Close();
}

void cGameLoadingScreenBase::Update(float dt) {
  cGameWindow::Update(dt);
  if (sFrameSleep.count() > 0) std::this_thread::sleep_for(sFrameSleep);
  const float progress = std::clamp(mProgress.load(), 0.0f, 1.0f);
  // The position advances by dt but never past the share that progress allows: with a 4 s
  // animation at progress 0.5 it halts at 2 s until progress grows.
  mAnimationPosition = std::clamp(mAnimationPosition + dt, 0.0f, progress * mAnimationLength);
  PlaceAnimation();
  if (!mLoaded.load()) return;
  // Once loading has ended, closing the window no longer tears the screen down through
  // OnWindowClose. OnLoadingDone runs a single time.
  if (!mLoadedNotified) {
    RemoveCloseHandler();
    OnLoadingDone();
    mLoadedNotified = true;
  }
  // Closing only while working keeps a screen that is already disappearing from being closed again
  // each frame.
  if (std::fabs(mAnimationPosition - mAnimationLength) < kEndTolerance && GetState() == kWorking) Close();
}

void cGameLoadingScreenBase::PlaceAnimation() {
  // A zero length would divide by zero when the model channel's fraction is computed.
  if (mAnimationLength <= 0) return;
  ObjectAnimation().SeekMotion(mAnimationName, mAnimationPosition);
  ModelAnimation().SetPosition(mAnimationName, mAnimationPosition / mAnimationLength);
}

void cGameLoadingScreenBase::EnterState(int32_t state) {
  cGameWindow::EnterState(state);
  if (state == kDisappear) {
    Fire(*mOnComplete);
  } else if (state == kDone) {
    // The thread no longer waits for the logos, so the stop is not held up by them.
    mDone.store(true);
    Stop();
    ReleaseLogos();
    MarkForDelete();
  }
}

// Every teardown goes through the deferred deletion: the logos may be in the middle of the pass
// that delivered the close, and the first of them would otherwise open a deleted screen.
void cGameLoadingScreenBase::OnWindowClose(bool) {
  mDone.store(true);
  Stop();
  ReleaseLogos();
  MarkForDelete();
  // The quit is requested only while the application still exists.
  if (cWin32Application::IsAlive()) GetApplication()->Quit();
}

void cGameLoadingScreenBase::ReleaseLogos() {
  for (cGameLogo*& logo : mLogos) {
    if (logo == nullptr) continue;
    logo->ForgetNext();
    logo->MarkForDelete();
    // Entries are set to null, so a second release (done after a window close) skips them.
    logo = nullptr;
  }
}

void cGameLoadingScreenBase::InstallCloseHandler() {
  if (!cWin32Application::IsAlive()) return;
  GetApplication()->SetCloseHandler(MakeDelegate(this, &cGameLoadingScreenBase::OnWindowClose));
  mCloseHandlerInstalled = true;
}

void cGameLoadingScreenBase::RemoveCloseHandler() {
  if (!mCloseHandlerInstalled) return;
  // The flag is cleared even when the application is gone, so the handler is never removed twice.
  mCloseHandlerInstalled = false;
  if (cWin32Application::IsAlive()) GetApplication()->SetCloseHandler({});
}
