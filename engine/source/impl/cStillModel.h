#pragma once
// Base of the models that carry no animation and no mesh of their own (a depth clear, a vertex
// buffer the game fills, a post-effect chain): every animation operation answers that nothing
// plays, and the model operations do nothing. Kinds override Draw and what else they need.

#include <string>

#include "source/impl/cGraphicsModel.h"

class cStillModel : public cGraphicsModel {
 public:
  float GetLength() override { return 0; }
  float GetTime() override { return 0; }
  void Play(const std::string&) override {}
  void Resume() override {}
  void SetLoop(const std::string&, bool) override {}
  void SetTime(float) override {}
  void SetFraction(float) override {}
  void Stop() override {}
  bool IsPlaying() override { return false; }
  bool IsPlayingName(const std::string&) override { return false; }
  bool IsCurrent(const std::string&) override { return false; }
  const std::string& GetCurrentName() override {
    static const std::string kNone;
    return kNone;
  }
  bool IsLooping() override { return false; }

  void Draw() override {}
  void Update(float) override {}
  void UpdateOwnerBounds() override {}
  void SetModel(const std::string&) override {}
  void SetAnimSpeed(const std::string&, float) override {}
  void SetTextureOffset(float, float) override {}
};
