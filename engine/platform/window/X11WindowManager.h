#pragma once
// Whether an X screen has a window manager: one that follows the common conventions names its
// check window on the root. Without one, a window is placed and sized by its program alone.

struct _XDisplay;

bool HasX11WindowManager(_XDisplay* display);
