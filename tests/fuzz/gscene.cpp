// Fuzz harness: a gscene file read into scene data (with its lookups and the posing of every
// skinned mesh's skeleton by each of its motions) and converted to the byte-swapped copy.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "source/directx/ConvertGScene.h"
#include "source/directx/cSceneData.h"
#include "source/directx/mesh/cSkinChannel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

namespace {

// What a skinned controller does with the file's skeleton, without a device.
void PoseSkeleton(const cGSceneContent& content, const GSceneMesh& mesh) {
  if (mesh.animationType != kGSceneSkinned) return;
  const GSceneSkeleton& skeleton = content.skeletons[mesh.animationIndex];
  std::vector<cSkinBone> roots = cSkinBone::BuildTree(content.bones, skeleton.bones);
  const std::span<const float> keyTimes =
      std::span<const float>(content.keyTimes).subspan(mesh.keyTimes.first, mesh.keyTimes.Count());
  for (uint32_t m = mesh.motions.first; m < mesh.motions.end; ++m) {
    cSkinChannel channel(content.motions[m], keyTimes, cSkinChannel::BindTracks(content, skeleton, roots));
    channel.Start(0, 1.0f, 0.3f, 0.3f, false, 1.0f);
    for (float dt : {0.0f, 0.25f, 0.9f}) {
      for (cSkinBone& root : roots) root.ResetPose();
      channel.Advance(dt);
      channel.Sample(1.0f);
      for (cSkinBone& root : roots) root.UpdateWorld(D3DXMATRIX(), true);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<cMemoryStream> input = StreamOfInput(data, size);
  std::string failure;
  if (std::unique_ptr<cSceneData> scene = cSceneData::Read(*input, failure)) {
    for (const GSceneMesh& mesh : scene->Content().meshes) {
      scene->FindMesh(scene->GetName(mesh.name));
      PoseSkeleton(scene->Content(), mesh);
    }
    scene->FindNode("hit");
    scene->FindTrack("slide");
  }
  cMemoryStream converted;
  ConvertGScene(*input, converted);
  return 0;
}
