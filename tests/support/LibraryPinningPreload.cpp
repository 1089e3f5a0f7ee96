// The library pinning as a module to preload into a program under test (see LibraryPinning.h).
#include "LibraryPinning.h"
