#pragma once
// The base of "animation", "animation_loop" and "animation_stop": the motion is the "name" of
// the last item (empty without items). A motion is played on the location, which passes it to
// every object of its subtree: the model animations and the transform motions of that name play.
// They finish at once.

#include <string>

#include "sources/scenario/cScenarioCommand.h"

class cMotionCommand : public cScenarioCommand {
 public:
  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;

  const std::string& GetMotion() const { return mMotion; }

 private:
  std::string mMotion;
};
