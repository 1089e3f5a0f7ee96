/*
 * Makes each unnamed hoverable object visible, leaving its colour untouched.
 */
#include "sources/scenario/commands/cShowBut.h"

void cShowBut::Start() { ForEachOther(&ShowKeepingColour); }
