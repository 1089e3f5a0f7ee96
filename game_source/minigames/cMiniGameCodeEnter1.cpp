/*
 * The shared code lock with frame "square" and code 4, 9, 2.
 */
#include "minigames/cMiniGameCodeEnter1.h"

cMiniGameCodeEnter1::cMiniGameCodeEnter1(cGameObject* parent)
    : cMiniGameCodeLock("code_enter1", "square", kCode, parent) {}
