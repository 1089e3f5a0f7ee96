/*
 * Runs Hide on each object the command names, passing this file's source name along.
 */
#include "sources/scenario/commands/cHide.h"

namespace {

const char* const kSourceFile = "sources\\scenario\\commands\\cHide";

}  // namespace

void cHide::Start() { ForEachNamed(kSourceFile, &Hide); }
