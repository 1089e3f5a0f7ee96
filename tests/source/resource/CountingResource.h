#pragma once
// A resource kind for tests: counts its loads and unloads, records what its list element said,
// and notes every load or unload that happens while the count says it should not.

#include <atomic>
#include <string>
#include <thread>

#include "source/core/cXmlNode.h"
#include "source/resource/cResourceKind.h"
#include "source/resource/cResourceManager.h"

class cCountingResource : public cResourceKind<cCountingResource> {
 public:
  static constexpr const char* kKind = "counting";

  using cResourceKind::cResourceKind;

  bool Load() override {
    if (RefCount() != 0 || loaded.exchange(true)) ++violations;
    ++loads;
    // Gives a thread that reaches the same resource a chance to run into the load.
    std::this_thread::yield();
    return loadResult;
  }
  bool Unload() override {
    if (RefCount() != 0 || !loaded.exchange(false)) ++violations;
    ++unloads;
    return true;
  }
  void LoadFromXml(const cXmlNode& element) override {
    ++xmlLoads;
    value = GetXmlAttribute(element, "value", "");
  }
  const char* KindName() const override { return kKind; }

  static void RegisterKind() { GetResourceManager()->RegisterType(kKind, &MakeResource<cCountingResource>); }

  bool loadResult = true;
  std::atomic<int> loads{0};
  std::atomic<int> unloads{0};
  std::atomic<int> violations{0};
  std::atomic<bool> loaded{false};
  int xmlLoads = 0;
  std::string value;
};

// Keeps a resource registered in its kind's map for the lifetime of the object.
class cRegistration {
 public:
  explicit cRegistration(cResource& resource) : mResource(resource) { mResource.Register(); }
  ~cRegistration() { mResource.Unregister(); }

 private:
  cResource& mResource;
};
