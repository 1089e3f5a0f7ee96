/*
 * GL tests of picking meshes through cSceneNodeRef. A mesh is hit only where a ray meets one of
 * the triangles its indices form. When a mesh instance has its own copy of the vertices, picking
 * reads that copy. Each test gets a 16 by 16 device and MeshTestScene held as "res", released in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "source/directx/cSceneNodeRef.h"
#include "source/directx/mesh/MeshFixtures.h"
#include "source/directx/mesh/cMesh.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/MathExpect.h"

namespace {

class SceneNodeRefGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(16, 16);
    scene = std::make_unique<cHeldScene>("res", MeshTestScene());
  }
  void TearDown() override { scene.reset(); }

  std::unique_ptr<cHeldScene> scene;
};

}  // namespace

// The quads span (0, 0, 0) to (1, 1, 0) as the triangles (0, 1, 2) and (0, 2, 3).
TEST_F(SceneNodeRefGlTest, MeshesArePickedByTheTrianglesOfTheirIndices) {
  struct {
    const char* mesh;
    cRay ray;
    bool hit;
  } cases[] = {
      {"res.quad", {{0.25f, 0.75f, -1}, {0, 0, 2}}, true},
      {"res.quad", {{0.75f, 0.25f, 1}, {0, 0, -2}}, true},
      {"res.quad", {{2, 2, -1}, {0, 0, 2}}, false},
      {"res.shifted", {{0.25f, 0.75f, -1}, {0, 0, 2}}, true},
      {"res.seven", {{0.25f, 0.75f, -1}, {0, 0, 2}}, true},
      {"res.none", {{0.25f, 0.75f, -1}, {0, 0, 2}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mesh);
    cMesh mesh(c.mesh);
    cSceneNodeRef reference;
    reference.SetMesh(&mesh);
    EXPECT_EQ(reference.HitTest(c.ray), c.hit);
    // Set to a value a hit must overwrite.
    D3DXVECTOR3 point{-9, -9, -9};
    EXPECT_EQ(reference.RayHitPoint(c.ray, point), c.hit);
    if (c.hit) ExpectVectorNear(point, {c.ray.origin.x, c.ray.origin.y, 0});
  }
}

// Picking reads the vertices the instance draws: here a private copy whose last vertex moved
// onto the third, so the second triangle has no area left.
TEST_F(SceneNodeRefGlTest, MeshWithAPrivateCopyIsPickedByTheCopy) {
  cMesh mesh("res.quad");
  mesh.SetController(
      std::make_unique<cCountingController>(mesh, true, std::make_shared<cCountingController::cCounts>()));
  auto* vertices = static_cast<uint8_t*>(mesh.LockVertices());
  ASSERT_NE(vertices, nullptr);
  const D3DXVECTOR3 corner{1, 1, 0};
  // Vertex 3 is written at byte offset 3 × 32, taking the first 12 bytes of a 32-byte vertex as
  // its position. It is moved onto (1, 1, 0).
  std::memcpy(vertices + 3 * 32, &corner, sizeof corner);
  mesh.UnlockVertices();

  cSceneNodeRef reference;
  reference.SetMesh(&mesh);
  // The ray at (0.25, 0.75) falls in the triangle that lost its area, so it misses, while (0.75,
  // 0.25) still meets the other one.
  EXPECT_FALSE(reference.HitTest({{0.25f, 0.75f, -1}, {0, 0, 2}}));
  EXPECT_TRUE(reference.HitTest({{0.75f, 0.25f, -1}, {0, 0, 2}}));
}
