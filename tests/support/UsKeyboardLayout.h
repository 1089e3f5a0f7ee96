#pragma once
// What a desktop with a US keyboard layout types for a key, as SDL's text input gives it: the
// scripted keyboard and the tests that push SDL's events stand in for the system with it.

#include <cstdint>
#include <string>

// The UTF-8 text of the key (a DirectInput key code) with Shift and Caps Lock as given: Caps Lock
// shifts letters only; keys that type no printable character (Escape, Tab, Backspace, Enter, the
// arrows, the keypad's digits with Num Lock off) and every key held with Ctrl type nothing.
std::string UsLayoutText(uint8_t keyCode, bool shift, bool capsLock, bool control);
