#pragma once
// Base of every resource kind: a named, light object whose data is loaded on the first counted
// reference and freed at the last one.
//
// The count is atomic. Its 0 -> 1 step (with the load) and its 1 -> 0 step (with the unload)
// both run under the resource manager's lock and re-check the count there; other steps take no
// lock. So a resource is loaded once however many threads take its first reference, and never
// unloaded while a reference is held. A failed load still counts as loaded until the last release.

#include <atomic>
#include <cstdint>
#include <string>

#include "source/resource/cResourceDescriptor.h"
#include "source/resource/cResourceInfo.h"

class cStream;
class cXmlNode;

class cResource {
 public:
  cResource(std::string name, const cResourceDescriptor& descriptor)
      : mName(std::move(name)), mDescriptor(descriptor) {}
  cResource(const cResource&) = delete;
  cResource& operator=(const cResource&) = delete;

  // Loads the data, normally through the descriptor's GetData.
  virtual bool Load() = 0;
  // Frees the loaded data; name and descriptor stay, so the resource can be loaded again.
  virtual bool Unload() = 0;
  // Enters or removes this resource in its kind's name map. The base uses one shared map.
  virtual void Register();
  virtual void Unregister();
  // The bytes that packing stores: the descriptor's data as it is (nothing when that fails).
  virtual void WriteData(cStream& output);
  // Loads a resource defined by an element of a resource list. The base does nothing.
  virtual void LoadFromXml(const cXmlNode& element);
  virtual void Describe(cResourceInfo& info);
  virtual bool CompressWhenPacking() const { return true; }
  // The name under which the kind is registered with the resource manager.
  virtual const char* KindName() const = 0;
  // Neither unloads nor unregisters.
  virtual ~cResource() = default;

  // Takes one reference; the first loads. Returns the count after the call.
  int AddRef();
  // Drops one reference; the last unloads. A count below 1 is returned unchanged.
  int Release();

  int RefCount() const { return mRefCount.load(); }
  const std::string& Name() const { return mName; }
  cResourceDescriptor& Descriptor() { return mDescriptor; }

 private:
  // A list-defined resource loads from the first element of its list whose "name" is its name.
  void LoadFromList();

  std::atomic<int32_t> mRefCount{0};
  std::string mName;
  cResourceDescriptor mDescriptor;
};
