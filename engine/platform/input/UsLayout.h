#pragma once
// The characters the keys type on a US keyboard layout: stands in for the system's translation
// of a key code (with the Shift and Caps Lock state) into text.

#include <cstdint>

// The character the key types, or 0 when it types none. Caps Lock shifts letters only; with
// Ctrl held a letter types its control character (Ctrl+A 1 ... Ctrl+Z 26) and no other key types.
char16_t KeyCharacter(uint8_t keyCode, bool shift, bool capsLock, bool control);
