/*
 * Holds one kind's name-to-resource pointers without owning them; Find is the only member that
 * takes a reference.
 */
#include "source/resource/cResourceNameMap.h"

#include "source/resource/cResource.h"
#include "source/resource/cResourceManager.h"

// A later registration under the same name replaces the pointer, which is how a source added later
// overrides an earlier one.
void cResourceNameMap::Register(cResource* resource) { mEntries[resource->Name()] = resource; }

void cResourceNameMap::Unregister(const cResource& resource) {
  // During the manager's destruction erasing would only do work for maps about to go, so it is
  // skipped.
  if (mEntries.empty() || cResourceManager::IsShuttingDown()) return;
  mEntries.erase(resource.Name());
}

cResource* cResourceNameMap::Find(const std::string& name) {
  // An entry registered under "" is never returned by Find, though Lookup still finds it.
  if (name.empty()) return nullptr;
  const auto entry = mEntries.find(name);
  if (entry == mEntries.end()) return nullptr;
  entry->second->AddRef();
  return entry->second;
}

cResource* cResourceNameMap::Lookup(const std::string& name) const {
  const auto entry = mEntries.find(name);
  return entry != mEntries.end() ? entry->second : nullptr;
}

void cResourceNameMap::ForEach(const std::function<void(cResource&)>& visitor) const {
  for (const auto& [name, resource] : mEntries) visitor(*resource);
}
