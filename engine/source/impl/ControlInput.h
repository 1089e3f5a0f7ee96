#pragma once
// What the clickable controls read of each input pass and how they sound: the left mouse
// button's edges between the previous pass and this one, and one-shot sounds on the global
// player. Main thread, inside the scene's input pass.

#include "source/sound/cResourceSound.h"

// The left mouse button went down in this pass: down now, up in the previous pass.
bool IsLeftButtonPressed();
// The left mouse button went up in this pass: down in the previous pass, up now.
bool IsLeftButtonReleased();

// Plays the sound once, without fading in; an empty handle plays nothing.
void PlayControlSound(const cSoundResourceRef& sound);
