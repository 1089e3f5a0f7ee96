#pragma once
// A loading screen whose load steps the test hands out: each allowed step reports the next
// progress of the script, and the step after the script sets loaded. A step that is not allowed
// yet does nothing, so the thread waits in the screen's own loop. The destructor stops the thread
// before the script goes.
//
// WaitForWorker spins (never sleeps) until a condition that the loading thread makes true holds;
// the generous real-time bound only turns a hang into a failure.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "source/windows/SharedDialogs.h"
#include "source/windows/cGameLoadingScreenBase.h"

class cScriptedLoadingScreen : public cGameLoadingScreenBase {
 public:
  cScriptedLoadingScreen(cGameObject* parent, std::vector<float> progress)
      : cGameLoadingScreenBase(parent), mScript(std::move(progress)) {}
  ~cScriptedLoadingScreen() override { StopLoading(); }

  bool LoadStep() override {
    const size_t step = steps.load();
    if (step == 0) dialogsBeforeFirstStep.store(GetMessageBoxOk() != nullptr);
    if (step >= allowed.load()) {
      std::this_thread::yield();
      return false;
    }
    if (step < mScript.size()) {
      SetProgress(mScript[step]);
    } else {
      SetLoaded(true);
    }
    steps.store(step + 1);
    return true;
  }
  void OnLoadingDone() override { ++loadingDone; }
  // Every step of the script and the one that sets loaded.
  void AllowAll() { allowed.store(mScript.size() + 1); }

  std::atomic<size_t> allowed{0};
  std::atomic<size_t> steps{0};
  std::atomic<bool> dialogsBeforeFirstStep{false};
  int loadingDone = 0;

 private:
  std::vector<float> mScript;
};

inline bool WaitForWorker(const std::function<bool()>& condition) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) {
      ADD_FAILURE() << "the loading thread never got there";
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}
