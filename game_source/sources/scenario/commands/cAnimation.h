#pragma once
// The scenario command "animation": forgets what the location tracked as busy, plays the motion
// on both channels, and tracks it unless it loops there, so that a following "delay" without a
// time waits for it.

#include "sources/scenario/commands/cMotionCommand.h"

class cAnimation : public cMotionCommand {
 public:
  static constexpr const char* kKeyword = "animation";

  using cMotionCommand::cMotionCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
