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

  void Register() override { NameMap().Register(this); }
  void Unregister() override { NameMap().Unregister(*this); }

  // The resource of this kind registered under the name with one reference taken, or null.
  static Kind* FindResource(const std::string& name) { return static_cast<Kind*>(NameMap().Find(name)); }

 private:
  static cResourceNameMap& NameMap() {
    static cResourceNameMap map;
    return map;
  }
};
