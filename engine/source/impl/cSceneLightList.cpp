/*
 * Guards every read and change of the record list with its own lock; RemoveLight finds its record
 * by address, so a pointer that names no record removes nothing.
 */
#include "source/impl/cSceneLightList.h"

cSceneLightRecord* cSceneLightList::AddLight() {
  cAutoLock lock(mLock);
  return &mRecords.emplace_back();
}

void cSceneLightList::RemoveLight(cSceneLightRecord* record) {
  cAutoLock lock(mLock);
  mRecords.remove_if([record](const cSceneLightRecord& listed) { return &listed == record; });
}

void cSceneLightList::ResetLightUse() {
  cAutoLock lock(mLock);
  for (cSceneLightRecord& record : mRecords) record.inUse = false;
}

void cSceneLightList::ApplyLights() {
  cAutoLock lock(mLock);
  for (cSceneLightRecord& record : mRecords) {
    if (record.inUse) {
      record.light.Enable();
    } else if (record.light.GetSlot() >= 0) {
      record.light.Disable();
    }
  }
}

size_t cSceneLightList::GetCount() const {
  cAutoLock lock(mLock);
  return mRecords.size();
}
