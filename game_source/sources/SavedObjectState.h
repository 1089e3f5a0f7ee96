#pragma once
// The state of scene objects as a location saves it into its record and applies it back: the
// enabled and visible flags, the motion playing on the object's own player and the animation
// playing on its model, for the object and its whole subtree. Records are matched to objects by
// exact name among the children of the parent record, so objects may be saved and applied in any
// order, but every object needs a record.

#include <vector>

#include "sources/ObjectRecord.h"

class cGameObject;

// Fills the record from the object and its subtree (children in child order).
void SaveObjectState(ObjectRecord& record, cGameObject& object);
// The first child record of parent named like the object; null when there is none.
const ObjectRecord* FindObjectRecord(const ObjectRecord& parent, const cGameObject& object);
// Whether every object of the list, and every descendant, finds its record below parent.
bool MatchesSavedObjects(const ObjectRecord& parent, const std::vector<cGameObject*>& objects);
// Applies the record of each object below parent (SetEnabled, so the look follows; visibility;
// the saved motion and model animation start from their beginning). False at the first object
// without a record; what was applied before stays.
bool ApplySavedObjectState(const ObjectRecord& parent, cGameObject& object);
