#pragma once
// Covers the making of the window and of its GL context, where the GL driver (Mesa's GLX) reads
// the X server's replies without checking them: a server that ends in the middle makes it fault
// rather than report the loss. While a guard lives, a fault on the main thread at a moment when
// the X server of DISPLAY no longer takes connections is the display's loss: the program ends
// with 0 and the line a lost display gives, written from the handler itself (a fault may stop the
// thread inside the allocator or holding a lock, so nothing more is safe there; and nothing is
// lost, since no progress exists while the window is made). Any other fault goes on to the
// handler that was there before (the crash report).

#include <signal.h>

class cDisplayFaultGuard {
 public:
  cDisplayFaultGuard();
  ~cDisplayFaultGuard();
  cDisplayFaultGuard(const cDisplayFaultGuard&) = delete;
  cDisplayFaultGuard& operator=(const cDisplayFaultGuard&) = delete;

  // Whether a new connection to the X server that DISPLAY names is taken now. Only system calls,
  // so a fault handler may ask; a display it cannot judge (one over the network) counts as
  // answering.
  static bool ServerAnswers();

 private:
  static void OnFault(int signal, siginfo_t* info, void* context);

  bool mOutermost = false;
};
