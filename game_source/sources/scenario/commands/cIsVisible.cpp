/*
 * A condition that holds when every named object's own visible flag is set.
 */
#include "sources/scenario/commands/cIsVisible.h"

#include "source/impl/cGameObject.h"

namespace {

const char* const kSourceFile = "sources\\scenario\\commands\\cIsVisible";

// Adapter that gives HoldsForEveryNamed one object's flag.
bool IsVisible(const cGameObject& object) { return object.IsVisible(); }

}  // namespace

bool cIsVisible::Holds() const { return HoldsForEveryNamed(kSourceFile, &IsVisible); }
