#pragma once
// The scenario command "sound_effects": configures the location's random ambient sounds while the
// scenario loads, whether or not the command is ever reached. The first item's "name" is the
// period in seconds (kDefaultPeriod without one; a period of 0 or less plays none, and one that is
// not a number is logged and plays none); every later item adds the sound of its "name" with the
// weight of its "arg" (1 without one). Starting it does nothing.

#include "sources/scenario/cScenarioCommand.h"

class cSoundEffects : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "sound_effects";
  static constexpr float kDefaultPeriod = 180;
  static constexpr float kDefaultWeight = 1;

  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;
  const char* Keyword() const override { return kKeyword; }

  bool IsConfigured() const { return mConfigured; }

 private:
  bool mConfigured = false;
};
