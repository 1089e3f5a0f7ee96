#pragma once
// The scene's lights: one record per scene light object, each a device light and a use flag. The
// draw pass clears every flag, collection sets the flags of the lights whose objects are drawn,
// and then the used lights are switched on and the others off, always walking the records in the
// same order so each light keeps its device slot from frame to frame.
//
// Records are added and removed as light objects are made and destroyed, which may happen on a
// loading thread while the main thread draws without the scene lock; the list has a lock of its
// own.

#include <list>
#include <utility>

#include "platform/system/cCriticalSection.h"
#include "source/directx/cDirectXLight.h"

struct cSceneLightRecord {
  cDirectXLight light;
  bool inUse = false;
};

class cSceneLightList {
 public:
  // The record stays where it is until it is removed.
  cSceneLightRecord* AddLight();
  // Enters a record whose light the setup has already configured (setup(cDirectXLight&) runs
  // under the list's lock), so the draw pass never meets a light half set up.
  template <class Setup>
  cSceneLightRecord* AddLight(Setup&& setup) {
    cAutoLock lock(mLock);
    cSceneLightRecord& record = mRecords.emplace_back();
    std::forward<Setup>(setup)(record.light);
    return &record;
  }
  // Switches the light off when it holds a device slot.
  void RemoveLight(cSceneLightRecord* record);

  void ResetLightUse();
  // Used records on, unused records that hold a slot off.
  void ApplyLights();

  size_t GetCount() const;

 private:
  mutable cCriticalSection mLock;
  std::list<cSceneLightRecord> mRecords;
};
