#pragma once
// The scenario command "command": the game actions without a keyword of their own, chosen by the
// "name" of its last item; the item's other attributes are positional values (their names are
// free, only their order counts). The actions: "show_panel", "hide_panel", "back_mmenu",
// "credits", "restart_game", "fly_start", "fill_hint", "comics", "movie", "map",
// "add_to_cursor", "remove_cursor", "combine", "help", "enable_ispy_help", "ispy" ("start",
// "random", "collect", "stop") and the condition "onshow", taken once after every opening of the
// location. Any other name does nothing and finishes at once.
//
// An item "hint" marks the command as a hint target (kind 2, value 1 as its object) and keeps the
// values of the item before it; as the last item it also leaves the action "hint", which does
// nothing.
//
// Comics, movies and hidden-object pages are prepared while the scenario loads: the pop-ups as
// children of the location, the page (on the panel, main thread only) when the location joins
// the scene; the page goes with the command. The command waits while its comics, movie or help
// arrow shows and through the hidden-object steps "collect" and "stop".

#include <string>
#include <utility>
#include <vector>

#include "sources/scenario/cScenarioCommand.h"

class cGameObject;
class cGameWindow;

class cCustomCommand : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "command";
  static constexpr const char* kHintItem = "hint";
  // Where "map" puts the travel map.
  static constexpr float kMapDepth = -50;

  using cValues = std::vector<std::pair<std::string, std::string>>;

  using cScenarioCommand::cScenarioCommand;
  // Removes the hidden-object page the command added.
  ~cCustomCommand() override;

  void ParseItem(const cXmlNode& item) override;
  void Start() override;
  int32_t Status() override;
  void CollectHints(std::vector<HintTarget>& targets, bool singleObject) override;
  const char* Keyword() const override { return kKeyword; }

  // "loc:" and no prefix: the owner's object at the dotted path; "gpanel:": the panel's descendant
  // at the path with "\" read as "/"; null for any other prefix and for missing objects.
  cGameObject* ResolveObject(const std::string& text) const;

  const std::string& GetAction() const { return mAction; }
  const cValues& GetValues() const { return mValues; }
  bool OffersHint() const { return mOffersHint; }
  cGameWindow* GetPopup() const { return mPopup; }
  // The hidden-object page "ispy" "start" opens; empty for other actions.
  const std::string& GetIspyPage() const { return mIspyPage; }

 private:
  // Value n (from 1) of the item; empty when there are fewer.
  const std::string& Value(size_t n) const;
  void PrepareWhileLoading();
  void AddIspyPage();

  void ShowPanel();
  void HidePanel();
  void ShowCredits();
  void OpenMap();
  void OpenComics();
  void OpenMovie();
  void Combine();
  void ShowHelp();
  void StepIspy();
  int32_t HelpStatus() const;
  int32_t IspyStatus() const;
  int32_t OnShowStatus() const;

  std::string mAction;
  cValues mValues;
  cGameWindow* mPopup = nullptr;
  bool mOffersHint = false;
  std::string mIspyPage;
  bool mIspyPageAdded = false;
};
