/*
 * Tests of cSceneNodeRef without GL. They cover resolving "scene.node" names to a held scene and
 * node, and picking a node by its bounding box first, then by its triangles or polygon. They also
 * cover pick shapes that are asked only when the ray meets their box, and a shape or mesh that
 * replaces the node. cFixedShape returns a set answer and counts each question it gets, so a test
 * can show whether the box test stopped the query before the shape was reached.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/GSceneWriter.h"
#include "source/directx/cPickShape.h"
#include "source/directx/cSceneNodeRef.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "support/HeldScene.h"
#include "support/MathExpect.h"

namespace {

// Answers with what it was given and counts the questions.
class cFixedShape : public cPickShape {
 public:
  cAABB GetBox() const override { return box; }
  // Both HitTest and RayHitPoint add to the one counter. It is mutable because these methods are
  // const.
  bool HitTest(const cRay&) const override {
    ++tests;
    return hit;
  }
  bool RayHitPoint(const cRay&, D3DXVECTOR3& point) const override {
    ++tests;
    // A fixed point, so a test can see that the shape's point is passed out unchanged.
    point = {7, 8, 9};
    return hit;
  }

  cAABB box;
  bool hit = true;
  mutable int tests = 0;
};

// The starting point. Cases that expect it show that a miss leaves the point untouched.
const D3DXVECTOR3 kUnwritten{-99, -99, -99};
// A miss beyond the box leaves the point far along the ray, wherever that is.
const D3DXVECTOR3 kAnywhere{-77, -77, -77};

}  // namespace

TEST(SceneNodeRefTest, NameFindsTheNodeOfTheNamedScene) {
  cHeldScene held("rooms", SampleGScene().Write());
  struct {
    const char* name;
    bool holdsScene;
    const char* node;  // null: none
  } cases[] = {
      {"rooms.hit", true, "hit"},   {"rooms.outline", true, "outline"}, {"rooms", true, nullptr},
      {"rooms.Hit", true, nullptr}, {"nowhere.hit", false, nullptr},    {"", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cSceneNodeRef reference;
    // A valid name is set first, so each case also shows that a new name replaces both the old
    // scene and the old node.
    reference.SetNodeName("rooms.hit");
    reference.SetNodeName(c.name);
    // "rooms" alone and "rooms.Hit" still hold the scene but no node. An unknown scene or an empty
    // name holds neither.
    EXPECT_EQ(reference.GetScene() == &held.resource, c.holdsScene);
    if (c.node != nullptr) {
      ASSERT_TRUE(reference.GetNode());
      EXPECT_EQ(held.resource.GetSceneData()->GetName(reference.GetNode()->name), c.node);
    } else {
      EXPECT_FALSE(reference.GetNode());
      EXPECT_FALSE(reference.HitTest({{0.8f, 0.2f, -1}, {0, 0, 2}}));
    }
  }
}

// "hit" holds the triangles (0,0,0) (1,0,0) (1,1,0) and (0,0,1) (1,1,1) (0,1,1); "outline" is the
// polygon (0,0) (2,0) (3,1) (1,2) (-1,1) at z = 0.
TEST(SceneNodeRefTest, NodesArePickedThroughTheirBoxThenTheirTrianglesOrPolygon) {
  cHeldScene held("rooms", SampleGScene().Write());
  // The ray parameter of the edge-on case's expected point, which is origin + direction × edgeT.
  const float edgeT = std::sqrt(0.5f) / 2;
  struct {
    const char* what;
    const char* name;
    cRay ray;
    bool hitTest, rayHit;
    D3DXVECTOR3 point;
  } cases[] = {
      {"first triangle", "rooms.hit", {{0.8f, 0.2f, -1}, {0, 0, 2}}, true, true, {0.8f, 0.2f, 0}},
      {"a long ray ends on the triangle",
       "rooms.hit",
       {{0.8f, 0.2f, -5}, {0, 0, 10}},
       true,
       true,
       {0.8f, 0.2f, 0}},
      {"segment ends before the box", "rooms.hit", {{0.8f, 0.2f, -10}, {0, 0, 1}}, false, false, kUnwritten},
      {"triangle beyond the segment's end",
       "rooms.hit",
       {{0.2f, 0.8f, -1.2f}, {0, 0, 1}},
       true,
       true,
       {0.2f, 0.8f, 1}},
      {"through the box between the triangles",
       "rooms.hit",
       {{-0.5f, 0.5f, 0.5f}, {2, 0, 0.1f}},
       false,
       false,
       kAnywhere},
      // Along both planes: only the edges in the x-y plane are met, the nearest x = 0 at y = 0.5.
      {"edge-on",
       "rooms.hit",
       {{-0.5f, 0.5f, 0.5f}, {2, 0, 0}},
       false,
       true,
       {-0.5f + 2 * edgeT, 0.5f, 0.5f}},
      {"inside the polygon", "rooms.outline", {{1, 1, -1}, {0, 0, 2}}, true, true, {1, 1, 0}},
      {"in the box, outside the polygon",
       "rooms.outline",
       {{2.8f, 1.8f, -1}, {0, 0, 2}},
       false,
       false,
       kUnwritten},
      {"empty name", "", {{0.8f, 0.2f, -1}, {0, 0, 2}}, false, false, kUnwritten},
      {"unknown node", "rooms.none", {{0.8f, 0.2f, -1}, {0, 0, 2}}, false, false, kUnwritten},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cSceneNodeRef reference;
    reference.SetNodeName(c.name);
    // HitTest and RayHitPoint can disagree: in the edge-on case only RayHitPoint reports a hit.
    EXPECT_EQ(reference.HitTest(c.ray), c.hitTest);
    D3DXVECTOR3 point = kUnwritten;
    EXPECT_EQ(reference.RayHitPoint(c.ray, point), c.rayHit);
    // kAnywhere marks a case whose point is not checked. Comparing x is enough, since no other
    // expected point has x = -77.
    if (c.point.x != kAnywhere.x) ExpectVectorNear(point, c.point);
  }
}

TEST(SceneNodeRefTest, ShapeIsAskedOnlyWhenTheSegmentMeetsItsBox) {
  cHeldScene held("rooms", SampleGScene().Write());
  cFixedShape shape;
  shape.box.SetFromPoints({0, 0, 0}, {1, 1, 1});
  cSceneNodeRef reference;
  reference.SetNodeName("rooms.hit");
  // Setting a shape drops the node and releases the scene's reference, so its count returns to 0.
  reference.SetShape(&shape);
  EXPECT_FALSE(reference.GetNode());
  EXPECT_EQ(reference.GetScene(), nullptr);
  EXPECT_EQ(held.resource.RefCount(), 0) << "the shape let the scene go";

  D3DXVECTOR3 point = kUnwritten;
  // (5, 5) lies outside the shape's box, so neither call reaches the shape and its counter stays
  // at 0.
  EXPECT_FALSE(reference.HitTest({{5, 5, -1}, {0, 0, 1}}));
  EXPECT_FALSE(reference.RayHitPoint({{5, 5, -1}, {0, 0, 1}}, point));
  EXPECT_EQ(shape.tests, 0);
  shape.hit = false;
  // Inside the box, the shape's answer is returned unchanged: false for HitTest, then true with
  // its own point for RayHitPoint. That makes two questions in all.
  EXPECT_FALSE(reference.HitTest({{0.5f, 0.5f, -1}, {0, 0, 2}}));
  shape.hit = true;
  EXPECT_TRUE(reference.RayHitPoint({{0.5f, 0.5f, -1}, {0, 0, 2}}, point));
  ExpectVectorNear(point, {7, 8, 9});
  EXPECT_EQ(shape.tests, 2);

  cMeshInstance unbound;
  // Setting a mesh instance clears the shape, and an instance with no mesh is never hit.
  reference.SetMesh(&unbound);
  EXPECT_EQ(reference.GetShape(), nullptr);
  EXPECT_FALSE(reference.HitTest({{0.5f, 0.5f, -1}, {0, 0, 2}})) << "a mesh instance without a mesh";
}
