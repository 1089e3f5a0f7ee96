/*
 * Fades in the unnamed hoverable objects not already shown or showing.
 */
#include "sources/scenario/commands/cShowFadeBut.h"

void cShowFadeBut::Start() { FadeOthers(true); }
