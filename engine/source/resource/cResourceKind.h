#pragma once
// The layer a resource kind derives from to keep its own name map and be found by name:
// `class cResourceXml : public cResourceKind<cResourceXml>`. Kinds that share one map (the
// texture kinds) derive from a common base that derives from this.

#include <string>

#include "source/resource/cResource.h"
#include "source/resource/cResourceNameMap.h"

template <class Kind>
class cResourceKind : public cResource {
 public:
  using cResource::cResource;

  void Register() override {
    if (!sMapGone) NameMap().Register(this);
  }
  // After the map is destroyed at exit, unregistering does nothing.
  void Unregister() override {
    if (!sMapGone) NameMap().Unregister(*this);
  }

  // The resource of this kind registered under the name with one reference taken, or null.
  static Kind* FindResource(const std::string& name) {
    return sMapGone ? nullptr : static_cast<Kind*>(NameMap().Find(name));
  }
  // The resource of this kind registered under the name, with no reference taken (not loaded).
  static Kind* LookupResource(const std::string& name) {
    return sMapGone ? nullptr : static_cast<Kind*>(NameMap().Lookup(name));
  }
  // Every resource registered in the kind's map, in no particular order.
  template <class Visitor>
  static void ForEachResource(Visitor visitor) {
    if (sMapGone) return;
    NameMap().ForEach([&visitor](cResource& resource) { visitor(static_cast<Kind&>(resource)); });
  }

  // The kind's map, created on first use and destroyed at process exit.
  static cResourceNameMap& NameMap() {
    static cMapHolder holder;
    return holder.map;
  }

 private:
  // The flag is a plain static that is never destroyed, so it can still be read by resources
  // that unregister later in the exit-time destruction.
  struct cMapHolder {
    cResourceNameMap map;
    ~cMapHolder() { sMapGone = true; }
  };
  static inline bool sMapGone = false;
};
