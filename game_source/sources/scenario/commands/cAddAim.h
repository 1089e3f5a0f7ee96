#pragma once
// The scenario command "addaim": gives each item's aim to the panel, in order, with the number of
// its "arg" (a decimal integer; 0 without one) that sorts the aims list.

#include <cstdint>
#include <string>
#include <vector>

#include "sources/scenario/cScenarioCommand.h"

class cAddAim : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "addaim";

  struct cAim {
    std::string name;
    int32_t number = 0;
  };

  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;
  void Start() override;
  const char* Keyword() const override { return kKeyword; }

  const std::vector<cAim>& GetAims() const { return mAims; }

 private:
  std::vector<cAim> mAims;
};
