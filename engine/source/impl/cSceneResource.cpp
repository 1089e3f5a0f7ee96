#include "source/impl/cSceneResource.h"

#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/impl/SceneFileIo.h"
#include "source/impl/cSceneFileBuilder.h"
#include "source/resource/cResourceManager.h"

namespace {

constexpr const char* kSourceFile = "source\\impl\\cSceneResource";

// What an import's binary form is reserved at before it is written.
constexpr uint32_t kImportReserve = 100000;

}  // namespace

cSceneResource::~cSceneResource() { mSceneData.reset(); }

std::unique_ptr<cResource> cSceneResource::Create(const std::string& name, const cResourceDescriptor& descriptor) {
  return std::make_unique<cSceneResource>(name, descriptor);
}

void cSceneResource::RegisterKind() { GetResourceManager()->RegisterType(kKind, &cSceneResource::Create); }

bool cSceneResource::Load() {
  cMemoryStream bytes;
  if (!Descriptor().GetData(bytes)) {
    LogAt(cLog::kError, kSourceFile, 0, "Cannot read scene %s", Name().c_str());
    return true;
  }
  std::string failure;
  // True asks for the offset check, which bytes read from the descriptor always get.
  std::unique_ptr<cSceneFileData> data = ReadSceneData(bytes, true, failure);
  if (data == nullptr) {
    LogAt(cLog::kError, kSourceFile, 0, "Damaged scene %s: %s", Name().c_str(), failure.c_str());
    return true;
  }
  mSceneData = std::move(data);
  return true;
}

bool cSceneResource::Unload() {
  if (Descriptor().HasStream() || !Descriptor().path.empty()) mSceneData.reset();
  return true;
}

void cSceneResource::WriteData(cStream& output) {
  if (mSceneData == nullptr) {
    cResource::WriteData(output);
    return;
  }
  WriteSceneData(*mSceneData, output);
}

// The offsets of an import made while ByteSwapOnWrite is set are stored byte-swapped, so their
// check is left out when it reads its own bytes back.
void cSceneResource::LoadFromXml(const cXmlNode& element) {
  cMemoryStream bytes;
  bytes.Reserve(kImportReserve);
  // Build's result is only a temporary here; the data kept is what reading these bytes back gives.
  WriteSceneData(cSceneFileBuilder::Build(element, Name()), bytes);
  // Writing left the position at the end, so the read must start again from the first byte.
  bytes.Seek(0, cStream::kBegin);
  std::string failure;
  std::unique_ptr<cSceneFileData> data = ReadSceneData(bytes, !ByteSwapOnWrite, failure);
  if (data == nullptr) {
    LogAt(cLog::kError, kSourceFile, 0, "Damaged scene %s: %s", Name().c_str(), failure.c_str());
    return;
  }
  mSceneData = std::move(data);
}
