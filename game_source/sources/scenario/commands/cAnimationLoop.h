#pragma once
// The scenario command "animation_loop": plays the motion on both channels with its loop flag
// set; nothing is tracked, so no "delay" waits for it.

#include "sources/scenario/commands/cMotionCommand.h"

class cAnimationLoop : public cMotionCommand {
 public:
  static constexpr const char* kKeyword = "animation_loop";

  using cMotionCommand::cMotionCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
