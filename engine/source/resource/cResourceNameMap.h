#pragma once
// One kind's process-wide map from resource name (exact bytes) to resource. It takes no lock:
// it changes only while sources are opened or removed.

#include <functional>
#include <string>
#include <unordered_map>

class cResource;

class cResourceNameMap {
 public:
  // Sets the entry under the resource's name, replacing a resource registered there before.
  void Register(cResource* resource);
  // Erases the entry under the resource's name, whichever resource it points to. Does nothing
  // while the map is empty or while the resource manager is being destroyed.
  void Unregister(const cResource& resource);
  // The resource registered under the name with one reference taken (so it is loaded), or null
  // when the name is empty or not registered.
  cResource* Find(const std::string& name);
  // The resource registered under the name as it is, loaded or not, with no reference taken.
  cResource* Lookup(const std::string& name) const;
  // Calls the visitor with every registered resource; the visitor must not register or
  // unregister anything.
  void ForEach(const std::function<void(cResource&)>& visitor) const;

 private:
  std::unordered_map<std::string, cResource*> mEntries;
};
