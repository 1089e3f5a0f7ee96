#pragma once
// A model load put off while the scene defers model loading: the model name, and what the model
// was told before it had anything to animate, replayed onto it once it is loaded.

#include <string>
#include <utility>
#include <vector>

class cGraphicsModel;

class cModelLoadRequest {
 public:
  explicit cModelLoadRequest(const std::string& modelName) : mModelName(modelName) {}

  const std::string& GetModelName() const { return mModelName; }

  void AddAnimSpeed(const std::string& name, float value) { mAnimSpeeds.emplace_back(name, value); }
  void AddLoop(const std::string& name, bool loop) { mLoops.emplace_back(name, loop); }
  // Also sets the play flag.
  void AddPlay(const std::string& name);
  void ClearPlay() { mPlay = false; }
  // 0 .. 1 of the animation to start at; negative for none.
  void SetStartFraction(float fraction) { mStartFraction = fraction; }

  // Speeds first, then loops, each in the order received; then the plays from the latest back,
  // stopping at the first the model takes as its current animation; then the stop and the start
  // fraction.
  void ReplayOn(cGraphicsModel& model) const;

 private:
  std::string mModelName;
  float mStartFraction = -1;
  bool mPlay = false;
  std::vector<std::pair<std::string, float>> mAnimSpeeds;
  std::vector<std::pair<std::string, bool>> mLoops;
  std::vector<std::string> mPlays;
};
