/*
 * Runs Disable on every object the command does not name.
 */
#include "sources/scenario/commands/cDisableBut.h"

void cDisableBut::Start() { ForEachOther(&Disable); }
