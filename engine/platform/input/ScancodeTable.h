#pragma once
// Maps SDL's key positions (scancodes) to the DirectInput keyboard codes.

#include <cstdint>

// 0 for a key that has no DirectInput code (and for codes outside SDL's range).
uint8_t KeyCodeFromScancode(int scancode);
