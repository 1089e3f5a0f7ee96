#pragma once
// The video system and the displays: starting SDL's video part, the monitor count, the primary
// desktop's size and its usable area (the screen less panels and task bars). Desktop
// composition has no switch here; turning it off does nothing.

#include <string>

#include "platform/window/WindowMessages.h"

// Starts the video system (counted: every successful start needs one StopVideo). On failure
// returns SDL's result code and leaves the reason in VideoError().
int StartVideo();
void StopVideo();
std::string VideoError();

// 0 when the video system cannot start.
int CountMonitors();
void EnableDesktopComposition(bool enable);

// Needs a started video system; 0, 0 when the size is not known.
cPoint DesktopSize();
cRect WorkArea();

// For tests, which run without a display: while a stand-in is set, DesktopSize and WorkArea
// answer with its size and area. Main thread only.
void SetDesktopStandIn(cPoint size, cRect workArea);
void ClearDesktopStandIn();
