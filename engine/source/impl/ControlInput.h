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

// The left mouse button is down in this pass.
bool IsLeftButtonDown();

// Key codes of the keyboard controls: block x 256 + index into the input manager's state blocks
// (block 0 the keyboard by key code, block 1 the virtual keys); a block of 15, taken modulo 16,
// means no key.
inline constexpr int32_t kKeyBackspace = 14;
inline constexpr int32_t kKeyUp = 200;
inline constexpr int32_t kKeyLeft = 203;
inline constexpr int32_t kKeyRight = 205;
inline constexpr int32_t kKeyDown = 208;
// The virtual Enter key, main or keypad.
inline constexpr int32_t kKeyEnter = 256;
inline constexpr int32_t kNoKeyBlock = 15;

// Down in this pass and up in the previous one. False for no key and for a block the manager
// does not have.
bool IsKeyPressed(int32_t keyCode);
bool IsKeyDown(int32_t keyCode);
bool IsKeyReleased(int32_t keyCode);
