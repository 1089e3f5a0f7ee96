#pragma once
// The scenario command "click": takes the player's click when the cursor holds the command's item
// (its own "name" attribute; none means an empty cursor) and hands the clicked object's name to
// its children as its result, so each child names the object it reacts to in its result filter.
// While the hovered object offers a close-up the cursor is not tested. Taking a branch tells the
// location the click was used. In a hint pass it offers the objects its children name.

#include <string>
#include <vector>

#include "sources/scenario/cScenarioCommand.h"

class cClick : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "click";
  // The hint pass's line for a child whose filter names no object of the location.
  static constexpr const char* kObjectNotFound = "Object: %s not found!";

  using cScenarioCommand::cScenarioCommand;

  // The element's own "name" first; its items are ignored.
  bool Load(const cXmlNode& element) override;
  void Start() override;
  int32_t Status() override;
  void OnBranch() override;
  void CollectHints(std::vector<HintTarget>& targets, bool singleObject) override;
  const char* Keyword() const override { return kKeyword; }

  const std::string& GetItemName() const { return mItemName; }

 private:
  bool IsItemOwned() const;
  void CollectChildHints(cScenarioCommand& child, std::vector<HintTarget>& targets, bool singleObject);

  std::string mItemName;
};
