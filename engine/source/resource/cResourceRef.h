#pragma once
// The counted handle that code keeps on a resource of one kind: holding it keeps the resource
// loaded. The kind provides FindResource (see cResourceKind).

#include <string>

#include "source/resource/cResourceManager.h"

template <class Kind>
class cResourceRef {
 public:
  cResourceRef() = default;
  explicit cResourceRef(Kind* resource) { *this = resource; }
  cResourceRef(const cResourceRef& other) { *this = other.mResource; }
  ~cResourceRef() {
    if (mResource != nullptr) ReleaseResource(mResource);
  }

  // The new resource's reference is taken before the old one is dropped, so assigning the
  // resource already held keeps it loaded.
  cResourceRef& operator=(Kind* resource) {
    if (resource != nullptr) resource->AddRef();
    if (mResource != nullptr) ReleaseResource(mResource);
    mResource = resource;
    return *this;
  }
  cResourceRef& operator=(const cResourceRef& other) { return *this = other.mResource; }

  // Points the handle at the resource of the kind registered under the name; empty when the
  // name is empty or unknown. Either way the resource held before is released.
  void Assign(const std::string& name) {
    Kind* found = Kind::FindResource(name);
    *this = found;
    if (found != nullptr) ReleaseResource(found);
  }
  void Assign(const char* name) { Assign(std::string(name != nullptr ? name : "")); }

  Kind* Get() const { return mResource; }
  Kind* operator->() const { return mResource; }
  Kind& operator*() const { return *mResource; }
  explicit operator bool() const { return mResource != nullptr; }

 private:
  Kind* mResource = nullptr;
};
