/*
 * GL tests for cMeshInstance. They cover binding by a "<scene>.<mesh>" name, material layers and
 * their texture offsets, the private vertex copy a controller can ask for, and copying and
 * assignment. The fixture holds MeshTestScene as "res" and a solid "wood" texture, which the
 * layered quad's material finds. LockedBytes snapshots the first four 32-byte vertices of whatever
 * buffer the instance currently locks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/ImageFileWriters.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/mesh/MeshFixtures.h"
#include "source/directx/mesh/MeshVertices.h"
#include "source/directx/mesh/cMesh.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"

namespace {

class MeshInstanceGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(64, 64);
    scene = std::make_unique<cHeldScene>("res", MeshTestScene());
  }
  void TearDown() override { scene.reset(); }

  // The bytes of the vertices an instance locks.
  static std::vector<uint8_t> LockedBytes(cMeshInstance& instance) {
    // Unlock runs even when the lock returned null, so every lock attempt is paired with an
    // unlock.
    const auto* bytes = static_cast<const uint8_t*>(instance.LockVertices());
    std::vector<uint8_t> copy;
    // 4 × 32 bytes is four quad vertices of 32 bytes each; a failed lock gives an empty vector.
    if (bytes != nullptr) copy.assign(bytes, bytes + 4 * 32);
    instance.UnlockVertices();
    return copy;
  }

  cHeldTexture wood{"wood", SolidPng(0xFF996633u)};
  std::unique_ptr<cHeldScene> scene;
};

void ExpectOffset(const D3DXVECTOR2& offset, float u, float v) {
  EXPECT_FLOAT_EQ(offset.x, u);
  EXPECT_FLOAT_EQ(offset.y, v);
}

std::string MeshName(const cMeshInstance& instance) {
  const cSceneRecord<GSceneMesh>& mesh = instance.GetMesh();
  // A record that tests false means nothing is bound, reported as "(none)".
  return mesh ? std::string(mesh.owner->GetName(mesh->name)) : "(none)";
}

}  // namespace

TEST_F(MeshInstanceGlTest, NameBindsTheMeshAfterTheFirstDot) {
  struct {
    const char* name;
    const char* mesh;
  } cases[] = {{"res.quad", "quad"},   {"res", "dummy"},           {"res.a.b", "a.b"},
               {"res.none", "(none)"}, {"nowhere.quad", "(none)"}, {"", "(none)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each instance starts bound to the cube and marked additive, so every case checks that
    // SetMesh replaces the old binding and clears the additive flag.
    cMeshInstance instance("res.cube");
    instance.SetAdditive(true);
    instance.SetMesh(c.name);
    EXPECT_EQ(MeshName(instance), c.mesh);
    EXPECT_FALSE(instance.IsAdditive());
    const bool bound = std::string(c.mesh) != "(none)";
    EXPECT_EQ(instance.GetVertexBuffer() != nullptr, bound);
    EXPECT_EQ(instance.LockIndices() != nullptr, bound);
    instance.UnlockIndices();
    if (bound) {
      EXPECT_EQ(instance.GetSubsets().size(), 1u);
      EXPECT_EQ(instance.GetVertexBuffer(), GetMeshVertexBuffer(instance.GetMesh()));
      // Every bound quad spans four vertices, whatever its first vertex is.
      EXPECT_EQ(instance.GetEndVertex() - instance.GetFirstVertex(), 4u);
    }
  }
}

TEST_F(MeshInstanceGlTest, LayersComeFromTheTexturesFoundAndTakeTheAddressPairsInOrder) {
  cMeshInstance instance("res.layered");
  ASSERT_EQ(instance.GetSubsets().size(), 1u);
  const cMeshSubset& subset = instance.GetSubsets()[0];
  // The material names three textures but yields only one layer, since "" and "missing" find
  // nothing. That layer takes the first address pair (clamp, mirror).
  ASSERT_EQ(subset.GetLayers()->GetLayers().size(), 1u);
  const cMaterialLayer& layer = subset.GetLayers()->GetLayers()[0];
  EXPECT_EQ(subset.GetTextureName(0), "wood");
  EXPECT_EQ(subset.GetTextureName(1), "");
  EXPECT_EQ(layer.addressU, uint32_t(D3DTADDRESS_CLAMP));
  EXPECT_EQ(layer.addressV, uint32_t(D3DTADDRESS_MIRROR));
  EXPECT_EQ(layer.GetTexture(), wood.resource.GetTexture());
  EXPECT_EQ(subset.GetStartIndex(), 0u);
  // The quad's two triangles start at index 0.
  EXPECT_EQ(subset.GetPrimitiveCount(), 2u);
}

TEST_F(MeshInstanceGlTest, SubsetTexturesGrowTheLayersAndOffsetsReachEveryLayer) {
  ExpectOffset(cMeshSubset().GetTextureOffset(), 0, 0);
  EXPECT_EQ(cMeshSubset().GetTextureName(0), "");

  cMeshInstance instance("res.layered");
  cMeshSubset& subset = instance.GetSubsets()[0];
  cDirectXTexture target(8, 8, 2, D3DPOOL_MANAGED, false);
  // Setting layer 3 grows the list to four layers. Layers 1 and 2 are filled with wrap addressing
  // and no texture.
  subset.SetTexture(3, &target);
  const std::vector<cMaterialLayer>& layers = subset.GetLayers()->GetLayers();
  ASSERT_EQ(layers.size(), 4u);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(layers[i].addressU, uint32_t(D3DTADDRESS_WRAP));
    EXPECT_EQ(layers[i].addressV, uint32_t(D3DTADDRESS_WRAP));
    EXPECT_EQ(layers[i].GetTexture(), nullptr);
  }
  EXPECT_EQ(layers[3].GetTexture(), &target);
  EXPECT_EQ(subset.GetTextureName(3), "");

  instance.SetTextureOffset(0.25f, 0.5f);
  // The offset reaches every layer, including the ones SetTexture just added.
  for (const cMaterialLayer& layer : layers) ExpectOffset({layer.offsetU, layer.offsetV}, 0.25f, 0.5f);
  ExpectOffset(subset.GetTextureOffset(), 0.25f, 0.5f);

  // Passing null drops the layer's resource, whose reference count falls to 0. Setting the
  // resource again restores both the name and one reference.
  subset.SetTextureResource(0, nullptr);
  EXPECT_EQ(subset.GetTextureName(0), "");
  EXPECT_EQ(wood.resource.RefCount(), 0) << "the layer released the texture";
  subset.SetTextureResource(0, &wood.resource);
  EXPECT_EQ(subset.GetTextureName(0), "wood");
  EXPECT_EQ(wood.resource.RefCount(), 1);
}

TEST_F(MeshInstanceGlTest, ControllerThatRewritesVerticesGetsAPrivateCopy) {
  auto counts = std::make_shared<cCountingController::cCounts>();
  cMeshInstance instance("res.shifted");
  cDirectXVertexBuffer* shared = instance.GetVertexBuffer();
  // The shifted quad's vertices begin after two others in the shared stream.
  EXPECT_EQ(instance.GetFirstVertex(), 2u);
  const std::vector<uint8_t> sharedBytes = LockedBytes(instance);

  // A controller that asks for private vertices makes the instance draw from its own copy. The
  // copy starts at vertex 0, has the shared format, and holds the mesh's four vertices byte for
  // byte.
  instance.SetController(std::make_unique<cCountingController>(instance, true, counts));
  ASSERT_NE(instance.GetPrivateVertices(), nullptr);
  EXPECT_EQ(instance.GetVertexBuffer(), instance.GetPrivateVertices());
  EXPECT_EQ(instance.GetFirstVertex(), 0u);
  EXPECT_EQ(instance.GetEndVertex(), 4u);
  EXPECT_EQ(instance.GetPrivateVertices()->GetFormat(), shared->GetFormat());
  EXPECT_EQ(LockedBytes(instance), sharedBytes) << "vertex 0 of the copy is the mesh's first";

  // UseSharedVertices returns to the shared range 2..6 but keeps the copy, so MakePrivateCopy
  // afterwards does not switch back to it.
  instance.UseSharedVertices();
  EXPECT_EQ(instance.GetVertexBuffer(), shared);
  EXPECT_EQ(instance.GetFirstVertex(), 2u);
  EXPECT_EQ(instance.GetEndVertex(), 6u);
  instance.MakePrivateCopy();
  EXPECT_EQ(instance.GetVertexBuffer(), shared) << "the copy exists already";

  // Rebinding the mesh drops both the controller and the private copy.
  instance.SetMesh("res.quad");
  EXPECT_EQ(instance.GetController(), nullptr);
  EXPECT_EQ(instance.GetPrivateVertices(), nullptr);
}

TEST_F(MeshInstanceGlTest, CopiesShareLayerListsCloneTheControllerAndKeepTheirOwnVertices) {
  auto counts = std::make_shared<cCountingController::cCounts>();
  auto original = std::make_unique<cMeshInstance>("res.shifted");
  original->SetEffect("");
  original->SetAdditive(true);
  original->SetController(std::make_unique<cCountingController>(*original, true, counts));

  // Copying clones the controller once and rebinds the clone to the copy. The copy gets its own
  // private buffer but shares the layer list pointer with the original.
  cMeshInstance copy(*original);
  EXPECT_EQ(counts->clones, 1);
  ASSERT_NE(copy.GetController(), nullptr);
  EXPECT_EQ(&copy.GetController()->GetOwner(), &copy);
  EXPECT_TRUE(copy.IsAdditive());
  ASSERT_NE(copy.GetPrivateVertices(), nullptr);
  EXPECT_NE(copy.GetPrivateVertices(), original->GetPrivateVertices());
  EXPECT_EQ(copy.GetVertexBuffer(), copy.GetPrivateVertices());
  EXPECT_EQ(copy.GetSubsets()[0].GetLayers(), original->GetSubsets()[0].GetLayers());

  // A copy of an instance whose private copy no controller asks for draws from the shared range.
  cMeshInstance plain("res.shifted");
  // The private copy here exists without any controller asking for it, so Assign does not carry it
  // over.
  plain.MakePrivateCopy();
  cMeshInstance second;
  second.Assign(plain);
  EXPECT_EQ(second.GetPrivateVertices(), nullptr);
  EXPECT_EQ(second.GetVertexBuffer(), GetMeshVertexBuffer(second.GetMesh()));
  EXPECT_EQ(second.GetFirstVertex(), 2u);

  // Assigning over an instance with a private copy makes it a new one; the controller follows.
  second = copy;
  EXPECT_EQ(counts->clones, 2);
  original.reset();
  // The original is destroyed first, so the check below cannot lean on it. Because second already
  // had a private copy, Assign from plain gives it a new copy holding plain's bytes, and no
  // controller.
  second.Assign(plain);
  EXPECT_EQ(second.GetController(), nullptr);
  ASSERT_NE(second.GetPrivateVertices(), nullptr);
  EXPECT_EQ(second.GetVertexBuffer(), second.GetPrivateVertices());
  EXPECT_EQ(LockedBytes(second), LockedBytes(plain));
}
