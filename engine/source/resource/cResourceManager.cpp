/*
 * Keeps three lookups: kind names to factories, extensions to kind names, and source paths to the
 * sources that own resources. Construction registers the xml kind, maps its extension and installs
 * the handler for `resource` elements. LoadList points mListTarget at the caller's vector only
 * while the list file's elements are dispatched, so OnResourceElement has somewhere to append.
 * Destruction sets the shutting-down flag before clearing the sources, so resources deleted with
 * their sources do not touch the name maps.
 */
#include "source/resource/cResourceManager.h"

#include <algorithm>

#include "source/core/cFileStream.h"
#include "source/core/cLog.h"
#include "source/core/cXmlDocument.h"
#include "source/resource/MissingResources.h"
#include "source/resource/cResourceData.h"
#include "source/resource/cResourceSource.h"
#include "source/resource/cResourceXml.h"
#include "sources/win32/FileFunctions.h"
#include "sources/win32/cWin32File.h"

cResourceManager::cResourceManager() {
  RegisterType("xml", &MakeResource<cResourceXml>);
  RegisterExtension("xml", "xml");
  // The handler runs only through mHandlers.Dispatch in LoadList, and appends to mListTarget.
  mHandlers.Set("resource", MakeDelegate(this, &cResourceManager::OnResourceElement));
}

cResourceManager::~cResourceManager() {
  // Setting the flag before mSources.clear() makes cResourceNameMap::Unregister return at once for
  // every resource deleted here.
  sShuttingDown = true;
  // The sources' resources are deleted while the manager and its lock still stand; their
  // Unregister calls do nothing now. The alive flag is cleared after this body, by the
  // singleton layer.
  mSources.clear();
}

void cResourceManager::AddSource(const std::string& path) {
  // Paths are compared exactly, so "Data" and "data" open two sources while a repeated "data"
  // keeps the first source untouched.
  if (!mSources.contains(path)) mSources.emplace(path, std::make_unique<cResourceSource>(path));
}

void cResourceManager::RemoveSource(const std::string& path) { mSources.erase(path); }

std::vector<std::string> cResourceManager::KindsHolding(const std::string& name) const {
  std::vector<std::string> kinds;
  for (const auto& [path, source] : mSources) {
    for (const std::unique_ptr<cResource>& resource : source->Resources()) {
      // Sources are visited in path order, so for a name held as xml in one source and as data in
      // two others the result is {"xml", "data"}, each kind listed once in order of first sight.
      if (resource->Name() == name && std::find(kinds.begin(), kinds.end(), resource->KindName()) == kinds.end())
        kinds.emplace_back(resource->KindName());
    }
  }
  return kinds;
}

bool cResourceManager::PackSource(const std::string& path, cStream& output, int mode) {
  const auto entry = mSources.find(path);
  // With no source under the path the && stops before WriteArchive, so the output is left
  // untouched.
  return entry != mSources.end() && entry->second->WriteArchive(output, mode);
}

bool cResourceManager::RegisterType(const std::string& kind, cResourceFactory factory) {
  mFactories[kind] = factory;
  return true;
}

bool cResourceManager::RegisterExtension(const std::string& extension, const std::string& kind) {
  mExtensions[extension] = kind;
  return true;
}

std::string cResourceManager::KindOfExtension(const std::string& extension) const {
  const auto entry = mExtensions.find(extension);
  return entry != mExtensions.end() ? entry->second : std::string();
}

std::unique_ptr<cResource> cResourceManager::Create(const std::string& kind, const std::string& name,
                                                    const cResourceDescriptor& descriptor) const {
  const auto entry = mFactories.find(kind);
  // A kind with no factory, including the "" that KindOfExtension gives for an unmapped extension,
  // falls back to a cResourceData resource.
  if (entry == mFactories.end()) return MakeResource<cResourceData>(name, descriptor);
  return entry->second(name, descriptor);
}

std::unique_ptr<cResource> cResourceManager::CreateByExtension(const std::string& extension, const std::string& name,
                                                               const cResourceDescriptor& descriptor) const {
  return Create(KindOfExtension(extension), name, descriptor);
}

void cResourceManager::LoadList(const std::string& path, std::vector<std::unique_ptr<cResource>>& target) {
  mListTarget = &target;
  mListPath = GetCurrentFolder() + "\\" + path;
  cFileStream file(path, cWin32File::kOpenExisting, cWin32File::kAccessRead, cWin32File::kShareRead);
  cXmlDocument list(file);
  // Only the root's direct children are dispatched; nested elements define nothing.
  mHandlers.Dispatch(list.Root().FirstChild());
  // The target lives only as long as this call.
  mListTarget = nullptr;
}

void cResourceManager::OnResourceElement(cXmlNode* element) {
  // An element dispatched outside LoadList has no target and is ignored.
  if (mListTarget == nullptr) return;
  // The descriptor holds no stream and no method; fromList tells the resource to load from its
  // element.
  const cResourceDescriptor descriptor(mListPath, std::string(), true);
  std::unique_ptr<cResource> resource =
      Create(GetXmlAttribute(*element, "type", ""), GetXmlAttribute(*element, "name", ""), descriptor);
  // A factory that returns null adds nothing to the target.
  if (resource) mListTarget->push_back(std::move(resource));
}

int cResourceManager::Release(cResource* resource) {
  // Fetching the instance creates the manager when it is not there yet, before IsAlive is checked.
  GetResourceManager();
  if (resource == nullptr || !IsAlive()) return -1;
  return resource->Release();
}

void LogResourceNotFound(const char* sourceFile, const char* what, const char* kind, const std::string& name) {
  LogResourceNotFoundFor(sourceFile, what, kind, name, {});
}
