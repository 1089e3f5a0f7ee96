#pragma once
// A main loop driven by script: a message pump that hands out scripted messages and idle
// passes, a clock that reads scripted counts, and a listener that records what it is told.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sources/win32/cWin32Application.h"

// Each entry is one loop pass: a message, or nothing waiting. When the script runs out the
// pump hands out WM_QUIT, so every script ends.
class cScriptedPump : public cMessagePump {
 public:
  cScriptedPump(std::deque<std::optional<cWindowMessage>> script, std::vector<std::string>& calls)
      : mScript(std::move(script)), mCalls(calls) {}

  bool PeekMessage() override {
    if (mQuitCode || mScript.empty()) return true;
    if (mScript.front()) return true;
    mScript.pop_front();
    return false;
  }
  cWindowMessage GetMessage() override {
    if (mQuitCode) return {WM_QUIT, static_cast<uint64_t>(*std::exchange(mQuitCode, std::nullopt)), 0};
    if (mScript.empty()) return {WM_QUIT, 0, 0};
    cWindowMessage message = *mScript.front();
    mScript.pop_front();
    return message;
  }
  void WaitMessage() override { mCalls.push_back("wait"); }
  void PostQuitMessage(int exitCode) override {
    mCalls.push_back("quit posted " + std::to_string(exitCode));
    mQuitCode = exitCode;
  }
  size_t PassesLeft() const { return mScript.size(); }

 private:
  std::deque<std::optional<cWindowMessage>> mScript;
  std::vector<std::string>& mCalls;
  std::optional<int> mQuitCode;
};

// Reads the given counts in turn (the first at construction), then keeps the last.
class cScriptedCounter : public cPerformanceCounter {
 public:
  cScriptedCounter(int64_t frequency, std::vector<int64_t> counts)
      : mFrequency(frequency), mCounts(std::move(counts)) {}
  int64_t Count() const override {
    const int64_t count = mCounts.empty() ? 0 : mCounts[std::min(mNext, mCounts.size() - 1)];
    ++mNext;
    return count;
  }
  int64_t Frequency() const override { return mFrequency; }

 private:
  int64_t mFrequency;
  std::vector<int64_t> mCounts;
  mutable size_t mNext = 0;
};

class cRecordingListener : public cFrameListener {
 public:
  explicit cRecordingListener(std::vector<std::string>& calls) : mCalls(calls) {}

  bool IsReady() override {
    if (mReadiness.empty()) return true;
    const bool ready = mReadiness.front();
    if (mReadiness.size() > 1) mReadiness.pop_front();
    return ready;
  }
  bool Update(float dt) override {
    mCalls.push_back("update");
    steps.push_back(dt);
    return steps.size() != updatesBeforeStop;
  }
  void OnInactive() override { mCalls.push_back("inactive"); }
  void Render() override { mCalls.push_back("render"); }
  // Answers of IsReady in turn; the last one stays.
  void SetReadiness(std::deque<bool> readiness) { mReadiness = std::move(readiness); }

  std::vector<float> steps;
  size_t updatesBeforeStop = 0;

 private:
  std::vector<std::string>& mCalls;
  std::deque<bool> mReadiness;
};

// An application on its own exit list, run by a scripted pump and clock; activation changes
// are recorded with the listener's calls.
struct cScriptedLoop {
  explicit cScriptedLoop(std::deque<std::optional<cWindowMessage>> script, int64_t frequency = 1000, std::vector<int64_t> counts = {}) {
    auto pumpOwned = std::make_unique<cScriptedPump>(std::move(script), calls);
    pump = pumpOwned.get();
    application = new cWin32Application(
        exitList, std::move(pumpOwned), std::make_unique<cScriptedCounter>(frequency, std::move(counts)));
    application->AddActivationListener(MakeDelegate(this, &cScriptedLoop::OnActivation));
  }
  ~cScriptedLoop() { exitList.DeleteSingletons(); }

  void OnActivation(bool active) { calls.push_back(active ? "told active" : "told inactive"); }
  int Run() { return application->Run(listener); }

  std::vector<std::string> calls;
  cRecordingListener listener{calls};
  cSingletonList exitList;
  cScriptedPump* pump = nullptr;
  // Deleted by the exit list.
  cWin32Application* application = nullptr;
};
