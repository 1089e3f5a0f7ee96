/*
 * Maps a DirectInput key code to the single character a US layout types for it, through a
 * 256-entry table indexed directly by the code. The table is a function-local static, so it is
 * built from the key list on the first call and reused after that. A code missing from the list
 * keeps its zeroed entry, and a plain character of 0 means the key types nothing. A letter changes
 * case when exactly one of Shift and Caps Lock is on; every other key follows Shift alone.
 */
#include "support/UsKeyboardLayout.h"

#include <array>
#include <string>

#include "platform/input/KeyCodes.h"

namespace {

// One key: its code, the character it types alone and the character it types with Shift.
struct cKeyCharacters {
  uint8_t keyCode;
  char plain;
  char shifted;
};

// Keys that type the same with and without Shift carry both.
constexpr cKeyCharacters kCharacters[] = {
    {DIK_1, '1', '!'},          {DIK_2, '2', '@'},         {DIK_3, '3', '#'},          {DIK_4, '4', '$'},
    {DIK_5, '5', '%'},          {DIK_6, '6', '^'},         {DIK_7, '7', '&'},          {DIK_8, '8', '*'},
    {DIK_9, '9', '('},          {DIK_0, '0', ')'},         {DIK_MINUS, '-', '_'},      {DIK_EQUALS, '=', '+'},
    {DIK_Q, 'q', 'Q'},          {DIK_W, 'w', 'W'},         {DIK_E, 'e', 'E'},          {DIK_R, 'r', 'R'},
    {DIK_T, 't', 'T'},          {DIK_Y, 'y', 'Y'},         {DIK_U, 'u', 'U'},          {DIK_I, 'i', 'I'},
    {DIK_O, 'o', 'O'},          {DIK_P, 'p', 'P'},         {DIK_LBRACKET, '[', '{'},   {DIK_RBRACKET, ']', '}'},
    {DIK_A, 'a', 'A'},          {DIK_S, 's', 'S'},         {DIK_D, 'd', 'D'},          {DIK_F, 'f', 'F'},
    {DIK_G, 'g', 'G'},          {DIK_H, 'h', 'H'},         {DIK_J, 'j', 'J'},          {DIK_K, 'k', 'K'},
    {DIK_L, 'l', 'L'},          {DIK_SEMICOLON, ';', ':'}, {DIK_APOSTROPHE, '\'', '"'}, {DIK_GRAVE, '`', '~'},
    {DIK_BACKSLASH, '\\', '|'}, {DIK_Z, 'z', 'Z'},         {DIK_X, 'x', 'X'},          {DIK_C, 'c', 'C'},
    {DIK_V, 'v', 'V'},          {DIK_B, 'b', 'B'},         {DIK_N, 'n', 'N'},          {DIK_M, 'm', 'M'},
    {DIK_COMMA, ',', '<'},      {DIK_PERIOD, '.', '>'},    {DIK_SLASH, '/', '?'},      {DIK_MULTIPLY, '*', '*'},
    {DIK_SPACE, ' ', ' '},      {DIK_SUBTRACT, '-', '-'},  {DIK_ADD, '+', '+'},        {DIK_OEM_102, '\\', '|'},
};

using cCharacterTable = std::array<cKeyCharacters, 256>;

// The table is value-initialised, so every code not in kCharacters has plain and shifted 0; each
// listed key is stored at the slot of its own code.
cCharacterTable BuildTable() {
  cCharacterTable table{};
  for (const cKeyCharacters& key : kCharacters) table[key.keyCode] = key;
  return table;
}

// Only a lowercase plain character counts, so Caps Lock reaches the 26 letter keys and nothing
// else.
bool IsLetter(char character) { return character >= 'a' && character <= 'z'; }

}  // namespace

std::string UsLayoutText(uint8_t keyCode, bool shift, bool capsLock, bool control) {
  static const cCharacterTable table = BuildTable();
  const cKeyCharacters& key = table[keyCode];
  // Ctrl held, or a code with no entry, gives the empty string.
  if (control || key.plain == 0) return {};
  // Example: 'a' with Shift and Caps Lock both on gives shift != capsLock false, so "a"; '1' with
  // Caps Lock alone gives "1", because only Shift counts for it.
  const bool shifted = IsLetter(key.plain) ? shift != capsLock : shift;
  return std::string(1, shifted ? key.shifted : key.plain);
}
