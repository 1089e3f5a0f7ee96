// Fuzz harness: a gscene file read into scene data (with its lookups) and converted to the
// byte-swapped copy.

#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "source/directx/ConvertGScene.h"
#include "source/directx/cSceneData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<cMemoryStream> input = StreamOfInput(data, size);
  std::string failure;
  if (std::unique_ptr<cSceneData> scene = cSceneData::Read(*input, failure)) {
    for (const GSceneMesh& mesh : scene->Content().meshes) scene->FindMesh(scene->GetName(mesh.name));
    scene->FindNode("hit");
    scene->FindTrack("slide");
  }
  cMemoryStream converted;
  ConvertGScene(*input, converted);
  return 0;
}
