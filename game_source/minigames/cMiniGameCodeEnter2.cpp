/*
 * The shared code lock with frame "okno" and code 7, 1, 10.
 */
#include "minigames/cMiniGameCodeEnter2.h"

cMiniGameCodeEnter2::cMiniGameCodeEnter2(cGameObject* parent)
    : cMiniGameCodeLock("code_enter2", "okno", kCode, parent) {}
