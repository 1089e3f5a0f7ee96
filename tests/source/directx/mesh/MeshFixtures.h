#pragma once
// The gscene of the mesh tests and a controller that only counts, for the instance's seams.

#include <memory>
#include <string>

#include "fixtures/GSceneWriter.h"
#include "source/directx/mesh/cMeshController.h"

// Meshes "quad", "dummy", "a.b" (declared vertices) and "cube" (3 materials of 4 triangles);
// "shifted", a quad whose 4 vertices follow 2 others in its stream; "layered", a quad whose
// material names the textures "wood", "" and "missing" with the address pairs (clamp, mirror)
// and (border, border); "seven", a quad with a seventh index after its two triangles. Quads span (0, 0, 0) to
// (1, 1, 0); each material but the layered one names "<mesh>_texture".
inline std::string MeshTestScene() {
  cGSceneWriter writer;
  AddGSceneQuad(writer, "quad", cGSceneVertices::kFvf);
  AddGSceneQuad(writer, "dummy", cGSceneVertices::kFvf);
  AddGSceneQuad(writer, "a.b", cGSceneVertices::kDeclaration);
  AddGSceneCube(writer, "cube", cGSceneVertices::kColouredFvf);
  cGSceneContent& c = writer.content;
  const GSceneMesh& shifted = c.meshes[AddGSceneQuad(writer, "shifted", cGSceneVertices::kFvf)];
  std::vector<uint8_t>& vertices = c.vertices[shifted.vertexStream];
  vertices.insert(vertices.begin(), 2 * 32, 0xEE);
  c.vertexStreams[shifted.vertexStream].vertexCount += 2;
  c.meshes.back().vertices = {2, 6};
  const GSceneMesh& layered = c.meshes[AddGSceneQuad(writer, "layered", cGSceneVertices::kFvf)];
  GSceneMaterial& material = c.materials[layered.materials.first];
  material.textureNames =
      writer.Append(c.textureNames, {writer.Name("wood"), writer.Name(""), writer.Name("missing")});
  material.addressModes = writer.Append<GSceneAddressModes>(
      c.addressModes, {{D3DTADDRESS_CLAMP, D3DTADDRESS_MIRROR}, {D3DTADDRESS_BORDER, D3DTADDRESS_BORDER}});
  const GSceneMesh& seven = c.meshes[AddGSceneQuad(writer, "seven", cGSceneVertices::kFvf)];
  c.indices[seven.indexList].push_back(1);
  c.indexListLengths[seven.indexList] = 7;
  c.meshes.back().indices = {0, 7};
  return writer.Write();
}

// Counts the calls the instance makes; its clones share the counters.
class cCountingController : public cMeshController {
 public:
  struct cCounts {
    int beforeDraws = 0;
    cDirectXShaderEffect* lastEffect = nullptr;
    int clones = 0;
  };

  cCountingController(cMeshInstance& owner, bool needsPrivateVertices, std::shared_ptr<cCounts> counts)
      : cMeshController(owner), mNeedsPrivateVertices(needsPrivateVertices), mCounts(std::move(counts)) {}

  bool NeedsPrivateVertices() const override { return mNeedsPrivateVertices; }
  bool IsLooping() const override { return false; }
  void SetTime(float) override {}
  void Update(float) override {}
  void Play(int32_t, const cMotionPlayRequest&) override {}
  void Resume(int32_t) override {}
  void Stop(int32_t) override {}
  void BeforeDraw(cDirectXShaderEffect* effect) override {
    ++mCounts->beforeDraws;
    mCounts->lastEffect = effect;
  }
  std::unique_ptr<cMeshController> Clone(cMeshInstance& owner) const override {
    ++mCounts->clones;
    return std::make_unique<cCountingController>(owner, mNeedsPrivateVertices, mCounts);
  }

 private:
  bool mNeedsPrivateVertices;
  std::shared_ptr<cCounts> mCounts;
};
