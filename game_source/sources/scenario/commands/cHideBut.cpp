/*
 * Hides each hoverable object of the location whose name no entry matches.
 */
#include "sources/scenario/commands/cHideBut.h"

void cHideBut::Start() { ForEachOther(&Hide); }
