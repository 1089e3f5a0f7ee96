/*
 * A condition that holds when every named object's own enabled flag is set.
 */
#include "sources/scenario/commands/cIsEnabled.h"

#include "source/impl/cGameObject.h"

namespace {

const char* const kSourceFile = "sources\\scenario\\commands\\cIsEnabled";

// Adapter that gives HoldsForEveryNamed one object's flag.
bool IsEnabled(const cGameObject& object) { return object.IsEnabled(); }

}  // namespace

bool cIsEnabled::Holds() const { return HoldsForEveryNamed(kSourceFile, &IsEnabled); }
