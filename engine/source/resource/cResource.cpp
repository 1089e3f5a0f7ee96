#include "source/resource/cResource.h"

#include "source/core/cFileStream.h"
#include "source/core/cXmlDocument.h"
#include "source/resource/cResourceManager.h"
#include "source/resource/cResourceNameMap.h"
#include "sources/win32/cWin32File.h"

namespace {

// The map of kinds that keep no map of their own; written, never searched.
cResourceNameMap& SharedBaseMap() {
  static cResourceNameMap map;
  return map;
}

}  // namespace

void cResource::Register() { SharedBaseMap().Register(this); }

void cResource::Unregister() { SharedBaseMap().Unregister(*this); }

void cResource::WriteData(cStream& output) {
  cMemoryStream data;
  if (mDescriptor.GetData(data)) output.CopyFrom(data, cStream::kWholeStream);
}

void cResource::LoadFromXml(const cXmlNode&) {}

void cResource::Describe(cResourceInfo& info) {
  info.name = mName;
  info.size = mDescriptor.Size();
}

int cResource::AddRef() {
  int32_t count = mRefCount.load();
  while (count > 0) {
    if (mRefCount.compare_exchange_weak(count, count + 1)) return count + 1;
  }
  // Loading may take first references of other resources on this thread; the lock is recursive.
  cAutoLock lock(GetResourceManager()->Lock());
  if (mRefCount.load() == 0) {
    if (mDescriptor.fromList) {
      LoadFromList();
    } else {
      Load();
    }
  }
  return ++mRefCount;
}

int cResource::Release() {
  int32_t count = mRefCount.load();
  while (count > 1) {
    if (mRefCount.compare_exchange_weak(count, count - 1)) return count - 1;
  }
  if (count < 1) return count;
  // The last reference: drop it and unload under the lock, so that a first reference taken
  // meanwhile on another thread waits and loads again afterwards.
  cAutoLock lock(GetResourceManager()->Lock());
  // Under the lock the count only falls to 0 here, so it is at least 1 unless another release
  // of a reference that was never taken came first.
  if (mRefCount.load() < 1) return 0;
  const int32_t before = mRefCount.fetch_sub(1);
  if (before == 1) Unload();
  return before - 1;
}

void cResource::LoadFromList() {
  cFileStream file(mDescriptor.path, cWin32File::kOpenExisting, cWin32File::kAccessRead, cWin32File::kShareRead);
  cXmlDocument list(file);
  for (cXmlNode* element = list.Root().FirstChild(); element != nullptr; element = element->Next()) {
    if (GetXmlAttribute(*element, "name", "") == mName) {
      LoadFromXml(*element);
      return;
    }
  }
}
