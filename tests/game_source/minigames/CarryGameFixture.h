#pragma once
// The tests of the carry-and-drag minigames take the shared minigame fixture as it is.

#include "MiniGameFixture.h"

class cCarryGameTest : public cMiniGameTest {};
