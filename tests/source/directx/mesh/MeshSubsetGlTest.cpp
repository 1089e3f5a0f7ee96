/*
 * Tests cMeshSubset::GetLayerTexture. It returns a layer's own texture when set, else the texture
 * of the layer's resource. It returns null past the last layer and for a layer that has neither.
 * The fixture holds the layered quad's scene and its "wood" texture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixtures/ImageFileWriters.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/MeshFixtures.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"

namespace {

class MeshSubsetGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(64, 64);
    scene = std::make_unique<cHeldScene>("res", MeshTestScene());
  }
  void TearDown() override { scene.reset(); }

  cHeldTexture wood{"wood", SolidPng(0xFF808080u)};
  std::unique_ptr<cHeldScene> scene;
};

}  // namespace

TEST_F(MeshSubsetGlTest, LayerTextureIsTheLayersOwnTextureElseItsResources) {
  // A default subset has no layer list, yet asking still returns null.
  EXPECT_EQ(cMeshSubset().GetLayerTexture(0), nullptr) << "no layers";

  cMeshInstance instance("res.layered");
  cMeshSubset& subset = instance.GetSubsets()[0];
  ASSERT_NE(wood.resource.GetTexture(), nullptr);
  EXPECT_EQ(subset.GetLayerTexture(0), wood.resource.GetTexture());
  EXPECT_EQ(subset.GetLayerTexture(1), nullptr) << "past the last layer";

  cDirectXTexture target(8, 8, 2, D3DPOOL_MANAGED, false);
  // Setting layer 2 grows the list to three layers and leaves layer 1 empty.
  subset.SetTexture(2, &target);
  EXPECT_EQ(subset.GetLayerTexture(1), nullptr) << "a layer without a texture";
  EXPECT_EQ(subset.GetLayerTexture(2), &target);
  // The own texture overrides the "wood" resource that layer 0 already had.
  subset.SetTexture(0, &target);
  EXPECT_EQ(subset.GetLayerTexture(0), &target) << "the own texture wins";
  EXPECT_EQ(subset.GetLayerTexture(3), nullptr);
}
