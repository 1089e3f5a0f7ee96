/*
 * Gives the character a US layout types for a DirectInput key code. A 256-slot table, indexed by
 * key code, is built from kCharacters on the first call. KeyCharacter then picks the plain or
 * shifted character, or a control character when Ctrl is held.
 */
#include "platform/input/UsLayout.h"

#include <array>

#include "platform/input/KeyCodes.h"

namespace {

struct cKeyCharacters {
  uint8_t keyCode;
  char16_t plain;
  char16_t shifted;
};

// Keys that type the same with and without Shift carry both; the keypad's digits and point do
// not type (they move the caret), as on the system this stands in for.
constexpr cKeyCharacters kCharacters[] = {
    {DIK_ESCAPE, u'\x1B', u'\x1B'}, {DIK_1, u'1', u'!'},           {DIK_2, u'2', u'@'},
    {DIK_3, u'3', u'#'},            {DIK_4, u'4', u'$'},           {DIK_5, u'5', u'%'},
    {DIK_6, u'6', u'^'},            {DIK_7, u'7', u'&'},           {DIK_8, u'8', u'*'},
    {DIK_9, u'9', u'('},            {DIK_0, u'0', u')'},           {DIK_MINUS, u'-', u'_'},
    {DIK_EQUALS, u'=', u'+'},       {DIK_BACK, u'\b', u'\b'},      {DIK_TAB, u'\t', u'\t'},
    {DIK_Q, u'q', u'Q'},            {DIK_W, u'w', u'W'},           {DIK_E, u'e', u'E'},
    {DIK_R, u'r', u'R'},            {DIK_T, u't', u'T'},           {DIK_Y, u'y', u'Y'},
    {DIK_U, u'u', u'U'},            {DIK_I, u'i', u'I'},           {DIK_O, u'o', u'O'},
    {DIK_P, u'p', u'P'},            {DIK_LBRACKET, u'[', u'{'},    {DIK_RBRACKET, u']', u'}'},
    {DIK_RETURN, u'\r', u'\r'},     {DIK_A, u'a', u'A'},           {DIK_S, u's', u'S'},
    {DIK_D, u'd', u'D'},            {DIK_F, u'f', u'F'},           {DIK_G, u'g', u'G'},
    {DIK_H, u'h', u'H'},            {DIK_J, u'j', u'J'},           {DIK_K, u'k', u'K'},
    {DIK_L, u'l', u'L'},            {DIK_SEMICOLON, u';', u':'},   {DIK_APOSTROPHE, u'\'', u'"'},
    {DIK_GRAVE, u'`', u'~'},        {DIK_BACKSLASH, u'\\', u'|'},  {DIK_Z, u'z', u'Z'},
    {DIK_X, u'x', u'X'},            {DIK_C, u'c', u'C'},           {DIK_V, u'v', u'V'},
    {DIK_B, u'b', u'B'},            {DIK_N, u'n', u'N'},           {DIK_M, u'm', u'M'},
    {DIK_COMMA, u',', u'<'},        {DIK_PERIOD, u'.', u'>'},      {DIK_SLASH, u'/', u'?'},
    {DIK_MULTIPLY, u'*', u'*'},     {DIK_SPACE, u' ', u' '},       {DIK_SUBTRACT, u'-', u'-'},
    {DIK_ADD, u'+', u'+'},          {DIK_OEM_102, u'\\', u'|'},
};

using cCharacterTable = std::array<cKeyCharacters, 256>;

cCharacterTable BuildTable() {
  // Value-initialised, so keys not listed have 0 for both characters and type nothing.
  cCharacterTable table{};
  for (const cKeyCharacters& key : kCharacters) table[key.keyCode] = key;
  return table;
}

bool IsLetter(char16_t character) { return character >= u'a' && character <= u'z'; }

}  // namespace

char16_t KeyCharacter(uint8_t keyCode, bool shift, bool capsLock, bool control) {
  // Built once, on the first call; C++ makes the static's initialisation happen only once even
  // across threads.
  static const cCharacterTable table = BuildTable();
  const cKeyCharacters& key = table[keyCode];
  // A letter maps to its place in the alphabet: 'c' - 'a' + 1 gives 3. Keys with no letter give 0
  // under Ctrl, even Enter or Space.
  if (control) return IsLetter(key.plain) ? static_cast<char16_t>(key.plain - u'a' + 1) : 0;
  // For letters, Caps Lock undoes Shift: with both, 'a' stays 'a'. Other keys ignore Caps Lock, so
  // DIK_1 with only Caps Lock gives '1'.
  const bool shifted = IsLetter(key.plain) ? shift != capsLock : shift;
  return shifted ? key.shifted : key.plain;
}
