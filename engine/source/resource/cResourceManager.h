#pragma once
// The engine-wide registry behind every resource: resource kinds by name with their factories,
// file extensions mapped to kinds, the open resource sources by path, resource list files turned
// into resources, and the lock under which every resource is loaded and unloaded.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/cCriticalSection.h"
#include "source/core/cSingleton.h"
#include "source/core/cXmlHandlerMap.h"
#include "source/resource/cResourceDescriptor.h"

class cResource;
class cResourceSource;
class cStream;

// Makes a new resource of one kind, not yet registered or referenced.
using cResourceFactory = std::unique_ptr<cResource> (*)(const std::string& name, const cResourceDescriptor& descriptor);

template <class Kind>
std::unique_ptr<cResource> MakeResource(const std::string& name, const cResourceDescriptor& descriptor) {
  return std::make_unique<Kind>(name, descriptor);
}

class cResourceManager : public cSingletonService<cResourceManager> {
 public:
  cResourceManager();
  // Sets the shutting-down flag, then destroys every source with its resources.
  ~cResourceManager() override;

  // Sets the kind's factory, replacing an earlier one. Always true.
  bool RegisterType(const std::string& kind, cResourceFactory factory);
  // Maps a lower-case extension without the dot to a kind, replacing an earlier mapping. Always true.
  bool RegisterExtension(const std::string& extension, const std::string& kind);
  // The kind of the extension, or "" when it is not mapped.
  std::string KindOfExtension(const std::string& extension) const;

  // A new resource made by the kind's factory; a kind without one (including "") makes a `data`
  // resource.
  std::unique_ptr<cResource> Create(const std::string& kind, const std::string& name,
                                    const cResourceDescriptor& descriptor) const;
  std::unique_ptr<cResource> CreateByExtension(const std::string& extension, const std::string& name,
                                               const cResourceDescriptor& descriptor) const;

  // Opens the folder or packed archive at the path (as given, relative to the current folder) and
  // registers its resources, unless a source is already open under exactly that path. A source
  // added later overrides resources of the same kind and name.
  void AddSource(const std::string& path);
  // Destroys the source open under the path: its resources are unregistered and deleted,
  // whatever their references. Nothing when none is open there.
  void RemoveSource(const std::string& path);
  // The kinds under which the open sources hold a resource of the name, each once.
  std::vector<std::string> KindsHolding(const std::string& name) const;
  // Writes the source open under the path as a packed archive (see cResourceSource::WriteArchive).
  // False when none is open there or the archive was refused.
  bool PackSource(const std::string& path, cStream& output, int mode);

  // Appends to the target one resource per `resource` element (attributes `name` and `type`)
  // among the root's children of the list file (relative to the current folder). A list that
  // cannot be read or parsed defines nothing. Each resource loads later from its element.
  void LoadList(const std::string& path, std::vector<std::unique_ptr<cResource>>& target);

  // Taken by every first reference and last release, and by every packed-archive read.
  cCriticalSection& Lock() { return mLock; }

  // Set as the first step of the manager's destruction and never cleared; kinds do not
  // unregister while it is set.
  static bool IsShuttingDown() { return sShuttingDown; }
  // Drops one reference of the resource while the manager is alive; -1 for a null resource or
  // after the manager is gone. Returns the count after the call.
  static int Release(cResource* resource);

 private:
  void OnResourceElement(cXmlNode* element);

  static inline bool sShuttingDown = false;

  cCriticalSection mLock;
  std::map<std::string, std::unique_ptr<cResourceSource>> mSources;
  std::map<std::string, cResourceFactory> mFactories;
  std::map<std::string, std::string> mExtensions;
  cXmlHandlerMap mHandlers;
  std::vector<std::unique_ptr<cResource>>* mListTarget = nullptr;
  std::string mListPath;
};

// The resource manager, created on first use.
inline cResourceManager* GetResourceManager() { return cResourceManager::Instance(); }

// The release every resource holder calls (see cResourceManager::Release).
inline int ReleaseResource(cResource* resource) { return cResourceManager::Release(resource); }

// Logs at level 2 that no source holds the named thing ("Scene") as the kind, and under which
// kinds the name is held where it is: a source opened before the kind was registered lists the
// file as plain data.
void LogResourceNotFound(const char* sourceFile, const char* what, const char* kind, const std::string& name);
