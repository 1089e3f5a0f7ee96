/*
 * Fades out the unnamed hoverable objects not already hidden or hiding.
 */
#include "sources/scenario/commands/cHideFadeBut.h"

void cHideFadeBut::Start() { FadeOthers(false); }
