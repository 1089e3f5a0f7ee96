#pragma once
// The message queue the main loop reads: a look at whether a message waits, taking one, a wait
// for the next, and the quit message. The SDL pump is the real one; tests script their own.

#include "platform/window/WindowMessages.h"

class cMessagePump {
 public:
  virtual ~cMessagePump() = default;

  // True when a message waits, the quit message included.
  virtual bool PeekMessage() = 0;
  // Takes the waiting message; the quit message comes once nothing else waits.
  virtual cWindowMessage GetMessage() = 0;
  // Blocks until something arrives.
  virtual void WaitMessage() = 0;
  // Queues WM_QUIT with the exit code as its wParam.
  virtual void PostQuitMessage(int exitCode) = 0;
};
