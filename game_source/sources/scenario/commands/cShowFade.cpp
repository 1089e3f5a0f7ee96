/*
 * Fades in the named objects not already shown or showing.
 */
#include "sources/scenario/commands/cShowFade.h"

namespace {

const char* const kSourceFile = "sources\\scenario\\commands\\cShowFade";

}  // namespace

void cShowFade::Start() { FadeNamed(kSourceFile, true); }
