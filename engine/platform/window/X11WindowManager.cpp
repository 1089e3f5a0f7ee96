/*
 * Reads one window value from the root's check property, and counts a manager present only when
 * exactly one comes back.
 */
#include "platform/window/X11WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

bool HasX11WindowManager(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* value = nullptr;
  const int result = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &remaining, &value);
  // Freed on any result; an absent property leaves count at 0, so the answer is false.
  if (value != nullptr) XFree(value);
  return result == Success && count == 1;
}
