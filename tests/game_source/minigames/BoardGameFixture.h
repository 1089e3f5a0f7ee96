#pragma once
// The tests of the board-and-route minigames take the shared minigame fixture as it is.

#include "MiniGameFixture.h"

class cBoardGameTest : public cMiniGameTest {};
