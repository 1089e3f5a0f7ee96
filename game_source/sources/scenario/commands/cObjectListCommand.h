#pragma once
// The base of the commands that act on a list of the location's objects: one "item" per entry,
// its "name" (empty when absent). The named forms resolve each entry as an object path of the
// location; the "_but" forms act on every hoverable object of the location whose name is none of
// the entries. They finish at once.

#include <functional>
#include <string>
#include <vector>

#include "sources/scenario/cScenarioCommand.h"

class cGameObject;

class cObjectListCommand : public cScenarioCommand {
 public:
  using cObjectAction = std::function<void(cGameObject& object)>;

  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;

  const std::vector<std::string>& GetNames() const { return mNames; }

 protected:
  // Each entry's object in order; an entry that finds none writes an error line with the
  // command's source file and is skipped.
  void ForEachNamed(const char* sourceFile, const cObjectAction& action) const;
  // Each of the owner's hoverable objects, in order, whose name is none of the entries. Never
  // logs.
  void ForEachOther(const cObjectAction& action) const;

  // The actions the commands share.
  static void Show(cGameObject& object);
  static void ShowKeepingColour(cGameObject& object);
  static void Hide(cGameObject& object);
  static void Enable(cGameObject& object);
  static void Disable(cGameObject& object);
  // The location forgets what it was tracking as busy (so a later "delay" waits only for what
  // starts now), then the objects that are not in the wanted state, nor fading into it, fade
  // towards it.
  void FadeNamed(const char* sourceFile, bool show) const;
  void FadeOthers(bool show) const;

 private:
  void FadeTo(cGameObject& object, bool show) const;

  std::vector<std::string> mNames;
};
