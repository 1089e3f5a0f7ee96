#pragma once
// The scenario command "animation_stop": stops the motion on both channels in the whole location,
// or every animation and motion there when the motion is empty.

#include "sources/scenario/commands/cMotionCommand.h"

class cAnimationStop : public cMotionCommand {
 public:
  static constexpr const char* kKeyword = "animation_stop";

  using cMotionCommand::cMotionCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
