/*
 * Runs Disable on each object the command names, passing this file's source name along.
 */
#include "sources/scenario/commands/cDisable.h"

namespace {

const char* const kSourceFile = "sources\\scenario\\commands\\cDisable";

}  // namespace

void cDisable::Start() { ForEachNamed(kSourceFile, &Disable); }
