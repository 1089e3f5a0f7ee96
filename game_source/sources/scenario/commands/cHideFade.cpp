/*
 * Starts fade-outs for the named objects that are neither hidden nor already fading out.
 */
#include "sources/scenario/commands/cHideFade.h"

namespace {

const char* const kSourceFile = "sources\\scenario\\commands\\cHideFade";

}  // namespace

void cHideFade::Start() { FadeNamed(kSourceFile, false); }
