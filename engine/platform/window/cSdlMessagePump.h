#pragma once
// The real message queue: SDL events, translated one at a time into window messages. Events
// that the window procedure has no message for are dropped. The loss of the display connection
// comes once, as WM_ENDSESSION; nothing is read from SDL after it. Main thread only.

#include <optional>

#include "platform/window/cMessagePump.h"

union SDL_Event;

class cSdlMessagePump : public cMessagePump {
 public:
  bool PeekMessage() override;
  cWindowMessage GetMessage() override;
  void WaitMessage() override;
  void PostQuitMessage(int exitCode) override;

  // The message an SDL event stands for, if any.
  static std::optional<cWindowMessage> Translate(const SDL_Event& event);

 private:
  bool TakeDisplayLoss();

  std::optional<cWindowMessage> mLookAhead;
  bool mLossReported = false;
  std::optional<int> mQuitCode;
};
