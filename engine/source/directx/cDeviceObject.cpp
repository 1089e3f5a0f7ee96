#include "source/directx/cDeviceObject.h"

#include <algorithm>
#include <list>
#include <vector>

#include "platform/system/cCriticalSection.h"

namespace {

struct cDeviceObjectList {
  cCriticalSection lock;
  std::list<cDeviceObject*> objects;
};

// Never deleted: device objects that are services leave the list during the exit-time deletion.
cDeviceObjectList& List() {
  static cDeviceObjectList* list = new cDeviceObjectList;
  return *list;
}

bool IsListed(const std::list<cDeviceObject*>& objects, const cDeviceObject* object) {
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// The lock is recursive, so callbacks may add and remove objects; they change the live list, and
// the walk goes over the entries it started with that are still listed.
void Notify(void (cDeviceObject::*operation)()) {
  cDeviceObjectList& list = List();
  cAutoLock guard(list.lock);
  const std::vector<cDeviceObject*> snapshot(list.objects.begin(), list.objects.end());
  for (cDeviceObject* object : snapshot) {
    if (IsListed(list.objects, object)) (object->*operation)();
  }
}

}  // namespace

cDeviceObject::~cDeviceObject() { RemoveDeviceObject(this); }

bool AddDeviceObject(cDeviceObject* object) {
  cDeviceObjectList& list = List();
  cAutoLock guard(list.lock);
  if (IsListed(list.objects, object)) return false;
  list.objects.push_back(object);
  return true;
}

bool RemoveDeviceObject(cDeviceObject* object) {
  cDeviceObjectList& list = List();
  cAutoLock guard(list.lock);
  const auto found = std::find(list.objects.begin(), list.objects.end(), object);
  if (found == list.objects.end()) return false;
  list.objects.erase(found);
  return true;
}

void NotifyDeviceObjectsLost() { Notify(&cDeviceObject::OnLostDevice); }
void NotifyDeviceObjectsReset() { Notify(&cDeviceObject::OnResetDevice); }
