#pragma once
// The real message queue: SDL events, translated one at a time into window messages. Events
// that the window procedure has no message for are dropped; a signal that asks for the end comes
// as the window's close. A loss of the display connection
// that another thread met ends the game here, before SDL is read again. Main thread only.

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
  static void EndIfDisplayLost();
  bool TakeEndRequestAsClose();

  std::optional<cWindowMessage> mLookAhead;
  std::optional<int> mQuitCode;
};
