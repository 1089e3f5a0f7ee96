#pragma once
// Where the back buffer's picture lies in a window of another size, and back: the picture keeps
// its proportions, centred, with bars where the window's proportions differ. The render layer
// shows the picture there, and the message pump turns window points into picture pixels with the
// same arithmetic, so a click lands on what is drawn under it.

#include "platform/window/WindowMessages.h"

// The largest rectangle of the picture's proportions centred in the target; empty for an empty
// picture or target.
cRect FitPicture(cPoint picture, cPoint target);

// The size of that rectangle; the whole target where the picture is empty.
cPoint FitPictureSize(cPoint picture, cPoint target);

// The picture pixel under a point of the target (in the target's pixels). A point on a bar lies
// outside the picture (a negative coordinate, or one past its size), so it is over nothing drawn;
// a negative one read back as an unsigned word is past the picture's size.
cPoint TargetToPicture(cPoint point, cPoint picture, cPoint target);
