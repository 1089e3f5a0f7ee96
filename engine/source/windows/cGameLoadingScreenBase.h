#pragma once
// The start-up screen, a window and a thread at once. While the logo windows show one after
// another, its loading thread first makes the shared dialogs and then calls LoadStep until the
// derived class reports loading done; once the logos are gone the screen shows its loading
// animation ("loading" of the scene "game_loading"), positioned by the reported progress and
// advancing at most one second of animation per second. When loading has ended and the animation
// has caught up it closes, fires "on_complete" as it starts disappearing, and when done stops the
// thread and marks itself and the logos for deletion.
//
// While loading, closing the program window stops the thread, tears the screen and its logos
// down through the scene's deferred deletion and asks the application to quit.
//
// Besides the list of the logos' shown flags, complete before the thread is resumed, the two
// threads share only atomics: loaded and progress, the dialogs-created and done flags, and the
// shown flags themselves, which each logo keeps up to date and which outlive it. The screen can be
// stopped (and its thread joined) from inside the scene's update, so a LoadStep must report loaded
// only after its last post, and the steps taken once loading has ended take no lock. A derived
// class whose LoadStep uses its own members stops the thread (StopLoading) first thing in its
// destructor.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "source/core/cThread.h"
#include "source/windows/LogoRecord.h"
#include "source/windows/cGameWindow.h"

class cGameLogo;

class cGameLoadingScreenBase : public cGameWindow, public cThread {
 public:
  static constexpr const char* kObjectName = "loading";
  static constexpr const char* kSceneName = "game_loading";
  static constexpr std::chrono::milliseconds kDefaultFrameSleep{10};
  // How long the thread waits between looks at the logos once loading has ended.
  static constexpr uint32_t kLogoPollMilliseconds = 5;

  // Hidden, the thread suspended; installs the close handler. The creator sets the logos up and
  // then resumes the thread.
  explicit cGameLoadingScreenBase(cGameObject* parent);
  ~cGameLoadingScreenBase() override;

  // Main thread, before the thread is resumed. withResource builds the children from
  // "game_loading" when it exists. Records are chained so that the last shows first and the first
  // hands over to the screen; without records the screen opens at the next scene update.
  void SetupLogos(bool withResource, const std::vector<LogoRecord>& records);

  // Positions the loading animation by the progress; once loaded notifies the derived class and
  // closes when the animation has reached its end while working.
  void Update(float dt) override;
  void EnterState(int32_t state) override;
  // Shows the loading animation at its start; when progress is complete already, puts it at its
  // end and closes within this call.
  void Open() override;

  // One piece of loading, on the loading thread; called until SetLoaded(true).
  virtual bool LoadStep() = 0;
  // Main thread, once, after loaded has become true.
  virtual void OnLoadingDone() = 0;

  // The loading thread's step: the shared dialogs first, then load steps until loaded and no
  // logo is shown.
  bool Step() override { return ThreadStep(); }
  bool ThreadStep();
  // The application's close handler while loading.
  void OnWindowClose(bool quitting);

  bool IsLoaded() const { return mLoaded.load(); }
  float GetProgress() const { return mProgress.load(); }
  bool AreDialogsCreated() const { return mDialogsCreated.load(); }
  bool IsLoadedNotified() const { return mLoadedNotified; }
  float GetAnimationLength() const { return mAnimationLength; }
  float GetAnimationPosition() const { return mAnimationPosition; }
  const std::string& GetAnimationName() const { return mAnimationName; }
  // The logos in the order of their records; entries are null once the screen is done.
  const std::vector<cGameLogo*>& GetLogos() const { return mLogos; }

  // How long the main thread sleeps in each frame of the screen, leaving time to the loading
  // thread; the headless harness sets 0.
  static void SetFrameSleep(std::chrono::milliseconds sleep) { sFrameSleep = sleep; }
  static std::chrono::milliseconds GetFrameSleep() { return sFrameSleep; }

 protected:
  // For LoadStep, on the loading thread.
  void SetLoaded(bool loaded) { mLoaded.store(loaded); }
  // Values of 1 or more mean complete.
  void SetProgress(float progress) { mProgress.store(progress); }
  void StopLoading() { Stop(); }

 private:
  void InstallCloseHandler();
  void RemoveCloseHandler();
  // Seeks both channels of the loading animation to the position.
  void PlaceAnimation();
  void OpenFromPost(cGameObject*) { Open(); }
  // Whether any logo is shown, as the logos last reported it; safe on the loading thread.
  bool AnyLogoShown() const;
  // Once loading has ended: until the stop or the next step.
  void WaitForLogos();
  // Marks the logos for deletion and forgets them; they lose their way to the screen first.
  void ReleaseLogos();

  cObjectDelegateRef* mOnComplete;
  std::vector<cGameLogo*> mLogos;
  // The logos' shown flags, read by the thread.
  std::vector<std::shared_ptr<const std::atomic<bool>>> mLogoShown;
  float mAnimationLength = 0;
  float mAnimationPosition = 0;
  bool mLoadedNotified = false;
  bool mCloseHandlerInstalled = false;
  std::atomic<bool> mDialogsCreated{false};
  std::string mAnimationName = "loading";
  std::atomic<bool> mLoaded{false};
  std::atomic<float> mProgress{0};
  // Set on the main thread when the screen is done, so the thread no longer waits for logos.
  std::atomic<bool> mDone{false};

  static inline std::chrono::milliseconds sFrameSleep = kDefaultFrameSleep;
};
