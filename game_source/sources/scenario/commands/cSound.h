#pragma once
// The scenario command "sound": plays the sound once and makes it the location's tracked sound
// (after forgetting what was tracked), so that a following "delay" without a time waits for it.
// Without a sound nothing plays and nothing is tracked.

#include "sources/scenario/commands/cSoundCommand.h"

class cSound : public cSoundCommand {
 public:
  static constexpr const char* kKeyword = "sound";

  using cSoundCommand::cSoundCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
