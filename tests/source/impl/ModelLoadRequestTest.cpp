/*
 * Checks how a load request replays, once the model exists, the animation calls recorded while it
 * was still loading. A recording model writes each call down and accepts a play only for the
 * animations it is built with.
 */
#include <gtest/gtest.h>

#include <set>

#include "source/impl/cModelLoadRequest.h"
#include "support/ObjectProbes.h"

namespace {

// Writes down the animation calls it gets; only the animations it has become current.
class cRecordingModel : public cCountingModel {
 public:
  explicit cRecordingModel(std::set<std::string> animations) : mAnimations(std::move(animations)) {}

  void Play(const std::string& name) override {
    calls.push_back("play " + name);
    // Unknown names are written down but do not become current, which lets replay tell whether a
    // play took.
    if (mAnimations.count(name) != 0) cCountingModel::Play(name);
  }
  void SetLoop(const std::string& name, bool loop) override {
    calls.push_back("loop " + name + (loop ? " on" : " off"));
  }
  void SetAnimSpeed(const std::string& name, float value) override {
    calls.push_back("speed " + name + " " + std::to_string(int(value)));
  }
  void Stop() override { calls.push_back("stop"); }
  void SetFraction(float fraction) override { calls.push_back("fraction " + std::to_string(int(fraction * 100))); }

  std::vector<std::string> calls;

 private:
  std::set<std::string> mAnimations;
};

}  // namespace

TEST(ModelLoadRequestTest, ReplayGivesSpeedsLoopsThenTheLatestPlayTheModelTakes) {
  using Calls = std::vector<std::string>;
  struct {
    const char* name;
    std::function<void(cModelLoadRequest&)> record;
    Calls replayed;
  } cases[] = {
      {"nothing recorded: stopped", [](cModelLoadRequest&) {}, {"stop"}},
      {"speeds and loops in their order, before the plays",
       [](cModelLoadRequest& request) {
         // Speeds come first, then loops, each in recording order, then the play, whatever order
         // they were recorded in.
         request.AddLoop("open", true);
         request.AddAnimSpeed("open", 2);
         request.AddPlay("open");
         request.AddAnimSpeed("close", 3);
         request.AddLoop("close", false);
       },
       {"speed open 2", "speed close 3", "loop open on", "loop close off", "play open"}},
      {"plays from the latest back to one the model has",
       [](cModelLoadRequest& request) {
         // Replay tries the latest play first and goes back only while the model refuses:
         // "missing" fails, "close" takes, and "open" is never tried.
         request.AddPlay("open");
         request.AddPlay("close");
         request.AddPlay("missing");
       },
       {"play missing", "play close"}},
      {"a stop after the play, then the start fraction",
       [](cModelLoadRequest& request) {
         request.AddPlay("open");
         // ClearPlay replays as a stop after the play; the start fraction comes last.
         request.ClearPlay();
         request.SetStartFraction(0.5f);
       },
       {"play open", "stop", "fraction 50"}},
      {"a start fraction of 0 counts",
       [](cModelLoadRequest& request) {
         request.AddPlay("open");
         // A fraction of 0 is still replayed, so setting 0 differs from never setting one.
         request.SetStartFraction(0);
       },
       {"play open", "fraction 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cModelLoadRequest request("scene.mesh");
    c.record(request);
    cRecordingModel model({"open", "close"});
    request.ReplayOn(model);
    EXPECT_EQ(model.calls, c.replayed);
  }
}
