/*
 * Keeps two maps in step, GUID to object and object to GUID, so an object can be found by its GUID
 * and unregistered by its pointer alone.
 */
#include "source/impl/cGUIDHandler.h"

#include <cstring>

#include "source/core/cLog.h"

static_assert(sizeof(GUID) == 16, "GUIDs compare as their sixteen bytes");

bool cGUIDHandler::cByteOrder::operator()(const GUID& a, const GUID& b) const {
  // Orders GUIDs by memcmp over their raw sixteen bytes.
  return std::memcmp(&a, &b, sizeof(GUID)) < 0;
}

void cGUIDHandler::Register(const GUID& guid, cGameObject* object) {
  // A duplicate is caught before either map is written.
  if (mObjects.contains(guid)) {
    LogAt(cLog::kAbort, "source\\cGUIDHandler", 11, "guid already exist");
    return;
  }
  mObjects.emplace(guid, object);
  mGuids[object] = guid;
}

void cGUIDHandler::Unregister(cGameObject* object) {
  auto found = mGuids.find(object);
  // An object that was never registered is ignored.
  if (found == mGuids.end()) return;
  mObjects.erase(found->second);
  mGuids.erase(found);
}

cGameObject* cGUIDHandler::Find(const GUID& guid) const {
  auto found = mObjects.find(guid);
  return found != mObjects.end() ? found->second : nullptr;
}
