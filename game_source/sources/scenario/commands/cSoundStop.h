#pragma once
// The scenario command "soundstop": stops every voice of the sound at once and takes its name off
// the progress record's looped sounds. Without a sound it does nothing.

#include "sources/scenario/commands/cSoundCommand.h"

class cSoundStop : public cSoundCommand {
 public:
  static constexpr const char* kKeyword = "soundstop";

  using cSoundCommand::cSoundCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
