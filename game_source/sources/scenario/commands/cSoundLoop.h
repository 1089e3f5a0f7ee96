#pragma once
// The scenario command "soundloop": starts a looping voice of the sound (each run one more) and
// puts the sound's name once on the progress record's looped sounds, which the location starts
// again when it opens. Without a sound it does nothing.

#include "sources/scenario/commands/cSoundCommand.h"

class cSoundLoop : public cSoundCommand {
 public:
  static constexpr const char* kKeyword = "soundloop";

  using cSoundCommand::cSoundCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
