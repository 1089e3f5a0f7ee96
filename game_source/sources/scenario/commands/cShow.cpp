/*
 * Shows each named object with alpha reset to 1, logging missing names.
 */
#include "sources/scenario/commands/cShow.h"

namespace {

const char* const kSourceFile = "sources\\scenario\\commands\\cShow";

}  // namespace

void cShow::Start() { ForEachNamed(kSourceFile, &Show); }
