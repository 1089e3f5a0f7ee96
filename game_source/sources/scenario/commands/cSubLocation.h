#pragma once
// The scenario command "sublocation": with an item, opens that child location (built while the
// scenario loads) in front of the location and waits while it is visible; an empty child is not
// opened. Without one, closes the open child location, or the location itself when it is a child.
// In a hint pass it offers the close-up, in a full pass only while the close-up has something
// left to hint.

#include <vector>

#include "sources/scenario/cScenarioCommand.h"

class cSubLocation : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "sublocation";

  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;
  void Start() override;
  int32_t Status() override;
  void CollectHints(std::vector<HintTarget>& targets, bool singleObject) override;
  const char* Keyword() const override { return kKeyword; }

  cLocationForm* GetChild() const { return mChild; }

 private:
  void CloseOpenChildOrSelf();
  bool HasHintsLeft() const;

  cLocationForm* mChild = nullptr;
};
