/*
 * Loads a gscene resource's bytes through its descriptor into a cSceneData, and writes them back
 * when packing, passed through ConvertGScene while ByteSwapOnWrite is set. A failed load leaves
 * mSceneData as it was, so users never see a partly built scene.
 */
#include "source/directx/cResourceScene.h"

#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/ConvertGScene.h"
#include "source/resource/MissingResources.h"
#include "source/resource/cResourceManager.h"

namespace {

constexpr const char* kSourceFile = "source\\directx\\cResourceScene";

}  // namespace

cResourceScene::~cResourceScene() { mSceneData.reset(); }

std::unique_ptr<cResource> cResourceScene::Create(const std::string& name, const cResourceDescriptor& descriptor) {
  return std::make_unique<cResourceScene>(name, descriptor);
}

void cResourceScene::RegisterKind() {
  GetResourceManager()->RegisterType(kKind, &cResourceScene::Create);
  GetResourceManager()->RegisterExtension("gscene", kKind);
}

bool cResourceScene::Load() {
  cMemoryStream bytes;
  if (!Descriptor().GetData(bytes)) {
    LogAt(cLog::kError, kSourceFile, 0, "Cannot read gscene %s", Name().c_str());
    return true;
  }
  std::string failure;
  // Read builds a fresh object, and the member is replaced only on success, so a damaged file
  // leaves nothing half built behind.
  std::unique_ptr<cSceneData> data = cSceneData::Read(bytes, failure);
  if (data == nullptr) {
    LogAt(cLog::kError, kSourceFile, 0, "Damaged gscene %s: %s", Name().c_str(), failure.c_str());
    return true;
  }
  mSceneData = std::move(data);
  return true;
}

bool cResourceScene::Unload() {
  mSceneData.reset();
  return true;
}

void cResourceScene::WriteData(cStream& output) {
  if (!ByteSwapOnWrite) {
    cResource::WriteData(output);
    return;
  }
  cMemoryStream bytes;
  // When the bytes cannot be read, nothing is written to the output.
  if (Descriptor().GetData(bytes)) ConvertGScene(bytes, output, Name());
}

void cGSceneRef::SetByName(const std::string& name) {
  GetResourceManager();
  Assign(name);
  if (Get() == nullptr) ReportMissingResource(kSourceFile, "Scene", cResourceScene::kKind, name, {});
}

cGScenePartName SplitGScenePartName(std::string_view name) {
  const size_t dot = name.find('.');
  // For example, "house.door" splits into "house" and "door", and "a.b.c" into "a" and "b.c"; both
  // views point into the caller's text.
  if (dot == std::string_view::npos) return {name, "dummy"};
  return {name.substr(0, dot), name.substr(dot + 1)};
}
