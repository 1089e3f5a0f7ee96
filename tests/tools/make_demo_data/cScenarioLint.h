#pragma once
// Checks the scenarios of a game data tree against what the game will find: a scenario is the XML
// document named like a scene resource, the location's scene. Problems come back one line each,
// naming the scenario's file:
// - a command element whose keyword is not in the given keyword table (the game skips it and all
//   below it, so the lint does too);
// - an object that a command names and the location's scene lacks: the items of the visibility
//   and enable commands and of the conditions `isenabled` and `isvisible` (paths of names joined
//   by ".", a first "parent" standing for the parent location), the items of the `_but` forms and
//   of `click_but` (direct children), the `result` filter of each command right below a `click`
//   (filters elsewhere compare with a minigame's or a condition's result, not an object), and the
//   objects of the `command` actions "fly_start" and "help";
// - a scene that `sublocation`, `location`, `game` or the `command` actions "comics", "movie" and
//   "ispy" "start" name, and a sound that the sound commands name, missing from the tree.
//
// The objects of a location are its scene's direct children and the child locations and
// minigames its own scenario makes (they become its children too).

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "source/core/cXmlAttribute.h"
#include "source/core/cXmlNode.h"

class cScenarioLint {
 public:
  // Whether the tree holds a resource of the kind ("scene_resource", "sound") under the name.
  using tHas = std::function<bool(const std::string& kind, const std::string& name)>;
  struct cScenario {
    std::string file;
    const cXmlNode* root = nullptr;
  };

  // Scenes and scenarios by their location's name, lower-case. An empty keyword table checks no
  // keywords.
  cScenarioLint(std::map<std::string, const cXmlNode*> scenes, std::map<std::string, cScenario> scenarios,
                std::set<std::string> keywords, tHas has)
      : mScenes(std::move(scenes)), mScenarios(std::move(scenarios)), mKeywords(std::move(keywords)),
        mHas(std::move(has)) {}

  std::vector<std::string> Run() {
    for (const auto& [location, scenario] : mScenarios) FindMadeObjects(location, *scenario.root);
    for (const auto& [location, scenario] : mScenarios) {
      mFile = scenario.file;
      mLocation = location;
      for (const cXmlNode* state = scenario.root->FirstChild(); state; state = state->Next()) {
        CheckChildren(*state, false);
      }
    }
    return mProblems;
  }

 private:
  static std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
  }
  static std::string Attribute(const cXmlNode& element, std::string_view name) {
    const cXmlAttribute* attribute = element.GetAttribute(name);
    return attribute != nullptr ? std::string(attribute->Text()) : std::string();
  }
  static std::vector<std::string> ItemNames(const cXmlNode& command) {
    std::vector<std::string> names;
    for (const cXmlNode* child = command.FirstChild(); child; child = child->Next()) {
      if (child->Name() == "item") names.push_back(Attribute(*child, "name"));
    }
    return names;
  }
  // The values of the last item's attributes other than `name`, in document order.
  static std::vector<std::string> LastItemValues(const cXmlNode& command) {
    const cXmlNode* last = nullptr;
    for (const cXmlNode* child = command.FirstChild(); child; child = child->Next()) {
      if (child->Name() == "item") last = child;
    }
    std::vector<std::string> values;
    if (last == nullptr) return values;
    for (const cXmlAttribute* attribute = last->FirstAttribute(); attribute; attribute = attribute->Next()) {
      if (attribute->Name() != "name") values.emplace_back(attribute->Text());
    }
    return values;
  }

  // Child locations and minigames become children of the location that makes them; a child
  // location's "parent" is that location.
  void FindMadeObjects(const std::string& location, const cXmlNode& element) {
    for (const cXmlNode* child = element.FirstChild(); child; child = child->Next()) {
      if (child->Name() == "sublocation" || child->Name() == "game") {
        for (const std::string& name : ItemNames(*child)) {
          if (name.empty()) continue;
          mMade[location].insert(name);
          if (child->Name() == "sublocation") mParents[Lower(name)] = location;
        }
      }
      FindMadeObjects(location, *child);
    }
  }

  bool HasDirectChild(const std::string& location, const std::string& name) const {
    const auto made = mMade.find(location);
    if (made != mMade.end() && made->second.count(name) != 0) return true;
    const auto scene = mScenes.find(location);
    return scene != mScenes.end() && FindChild(*scene->second, name) != nullptr;
  }
  // A child object of the scene element; the motions it adds are named too, but are no objects.
  // The characters' `set` names a character set that the location makes for them.
  static const cXmlNode* FindChild(const cXmlNode& element, std::string_view name) {
    for (const cXmlNode* child = element.FirstChild(); child; child = child->Next()) {
      if (child->Name() == "add_motion") continue;
      if (Attribute(*child, "name") == name) return child;
      if (child->Name() == "character" && Attribute(*child, "set") == name) return child;
    }
    return nullptr;
  }

  // A path as the location resolves it: names of direct children joined by ".", each below the
  // one before; "parent" first stands for the parent location.
  bool HasObject(const std::string& path) const {
    std::string location = mLocation;
    size_t start = 0;
    if (path.rfind("parent.", 0) == 0) {
      const auto parent = mParents.find(mLocation);
      if (parent == mParents.end()) return false;
      location = parent->second;
      start = 7;
    }
    const size_t dot = path.find('.', start);
    const std::string first = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (dot == std::string::npos) return HasDirectChild(location, first);
    const auto scene = mScenes.find(location);
    const cXmlNode* object = scene != mScenes.end() ? FindChild(*scene->second, first) : nullptr;
    for (start = dot + 1; object != nullptr && start <= path.size();) {
      const size_t end = std::min(path.find('.', start), path.size());
      object = FindChild(*object, std::string_view(path).substr(start, end - start));
      start = end + 1;
    }
    return object != nullptr;
  }

  void Report(const std::string& keyword, const std::string& what) {
    mProblems.push_back(mFile + ": " + keyword + ": " + what);
  }
  void ReportMissingObject(const std::string& keyword, const std::string& path) {
    Report(keyword, "\"" + path + "\" names no object of \"" + mLocation + "\"");
  }
  void ExpectObject(const std::string& keyword, const std::string& path) {
    if (!HasObject(path)) ReportMissingObject(keyword, path);
  }
  void ExpectResource(const std::string& keyword, const std::string& kind, const std::string& name) {
    if (name.empty() || mHas(kind, name)) return;
    Report(keyword, "\"" + name + "\" names no " + (kind == "scene_resource" ? "scene" : kind));
  }

  void CheckChildren(const cXmlNode& parent, bool parentIsClick) {
    for (const cXmlNode* child = parent.FirstChild(); child; child = child->Next()) {
      if (child->Name() != "item") CheckCommand(*child, parentIsClick);
    }
  }

  void CheckCommand(const cXmlNode& command, bool belowClick) {
    const std::string keyword(command.Name());
    if (!mKeywords.empty() && mKeywords.count(keyword) == 0) {
      Report(keyword, "not a registered keyword");
      return;
    }
    const std::string filter = Attribute(command, "result");
    if (belowClick && !filter.empty()) ExpectObject("click", filter);
    CheckItems(command, keyword);
    CheckChildren(command, keyword == "click");
  }

  void CheckItems(const cXmlNode& command, const std::string& keyword) {
    static const std::set<std::string> kPathCommands = {"show",   "hide",    "showfade",  "hidefade",
                                                        "enable", "disable", "isenabled", "isvisible"};
    static const std::set<std::string> kNameCommands = {"show_but",   "hide_but",    "showfade_but", "hidefade_but",
                                                        "enable_but", "disable_but", "click_but"};
    static const std::set<std::string> kSceneCommands = {"sublocation", "location", "game"};
    static const std::set<std::string> kSoundCommands = {"sound", "soundloop", "soundstop", "music"};
    const std::vector<std::string> names = ItemNames(command);
    for (size_t index = 0; index < names.size(); ++index) {
      const std::string& name = names[index];
      if (kPathCommands.count(keyword) != 0) ExpectObject(keyword, name);
      if (kNameCommands.count(keyword) != 0 && !HasDirectChild(mLocation, name)) ReportMissingObject(keyword, name);
      if (kSceneCommands.count(keyword) != 0) ExpectResource(keyword, "scene_resource", name);
      if (kSoundCommands.count(keyword) != 0) ExpectResource(keyword, "sound", name);
      // The first item of the ambient sounds sets their period.
      if (keyword == "sound_effects" && index > 0) ExpectResource(keyword, "sound", name);
    }
    if (keyword == "command" && !names.empty()) CheckAction(names.back(), LastItemValues(command));
  }

  void CheckAction(const std::string& action, const std::vector<std::string>& values) {
    const std::string label = "command \"" + action + "\"";
    auto value = [&](size_t index) { return index < values.size() ? values[index] : std::string(); };
    if (action == "comics" || action == "movie") ExpectResource(label, "scene_resource", value(0));
    if (action == "ispy" && value(0) == "start") ExpectResource(label, "scene_resource", value(1));
    if (action == "fly_start" && !value(0).empty()) ExpectObject(label, value(0));
    if (action == "help") {
      // Objects of the location carry no prefix or "loc:"; "gpanel:" ones are the panel's.
      for (size_t index : {size_t(2), size_t(3)}) {
        std::string target = value(index);
        if (target.rfind("loc:", 0) == 0) target = target.substr(4);
        if (!target.empty() && target.find(':') == std::string::npos) ExpectObject(label, target);
      }
    }
  }

  std::map<std::string, const cXmlNode*> mScenes;
  std::map<std::string, cScenario> mScenarios;
  std::set<std::string> mKeywords;
  tHas mHas;
  std::map<std::string, std::set<std::string>> mMade;
  std::map<std::string, std::string> mParents;
  std::string mFile;
  std::string mLocation;
  std::vector<std::string> mProblems;
};
