#pragma once
// The registry of objects by GUID: a GUID names at most one object and an object holds at most
// one GUID. GUIDs are ordered byte by byte, the first byte most significant.

#include <cstddef>
#include <map>

#include "platform/crt/Guid.h"

class cGameObject;

class cGUIDHandler {
 public:
  // A GUID that is already registered ends the process.
  void Register(const GUID& guid, cGameObject* object);
  void Unregister(cGameObject* object);

  cGameObject* Find(const GUID& guid) const;
  size_t Count() const { return mObjects.size(); }

 private:
  struct cByteOrder {
    bool operator()(const GUID& a, const GUID& b) const;
  };

  std::map<GUID, cGameObject*, cByteOrder> mObjects;
  std::map<cGameObject*, GUID> mGuids;
};
