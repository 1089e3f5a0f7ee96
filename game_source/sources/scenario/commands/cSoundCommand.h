#pragma once
// The base of "sound", "soundloop", "soundstop" and "music": each item points the command's sound
// at the sound resource of its "name", releasing the one before; a name that no sound resource has
// leaves it empty. They finish at once.

#include <string>

#include "source/sound/cResourceSound.h"
#include "sources/scenario/cScenarioCommand.h"

class cSoundCommand : public cScenarioCommand {
 public:
  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;

  const cSoundResourceRef& GetSound() const { return mSound; }

 private:
  cSoundResourceRef mSound;
};
