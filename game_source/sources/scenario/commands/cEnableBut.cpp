#include "sources/scenario/commands/cEnableBut.h"

// Runs Enable on every object the command does not name.
void cEnableBut::Start() { ForEachOther(&Enable); }
