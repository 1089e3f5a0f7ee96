#pragma once
// The scenario command "delay": waits for a time of the application clock, for the next mouse
// click ("click"), or, with no time (no item, zero, a negative number or a text that is no
// number), until the location is no longer busy, whose tracking it then clears. The last item
// wins.

#include "sources/scenario/cScenarioCommand.h"

class cDelay : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "delay";
  // The item name that waits for a click.
  static constexpr const char* kClickItem = "click";

  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;
  void Start() override;
  int32_t Status() override;
  const char* Keyword() const override { return kKeyword; }

  bool IsWaitingForClick() const { return mWaitClick; }
  float GetSeconds() const { return mSeconds; }

 private:
  int32_t ClickStatus();
  int32_t BusyStatus();

  bool mWaitClick = false;
  float mSeconds = 0;
  double mStartTime = 0;
  // The press that shows in the frame the delay started in came before it: it does not count.
  bool mIgnorePress = false;
};
