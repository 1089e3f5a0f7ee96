/*
 * Runs Enable on each object the command names, passing this file's source name along.
 */
#include "sources/scenario/commands/cEnable.h"

namespace {

const char* const kSourceFile = "sources\\scenario\\commands\\cEnable";

}  // namespace

void cEnable::Start() { ForEachNamed(kSourceFile, &Enable); }
