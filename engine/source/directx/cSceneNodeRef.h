#pragma once
// What an object is picked by: a node of a gscene resource (named "resource.node"; "resource"
// alone means the node "dummy"), a mesh instance, or a custom shape. At most one is in use;
// setting one clears the others. The reference holds the resource while it names one of its
// nodes; a mesh or a shape must outlive the reference.
//
// A pick takes the ray in the shape's space. Its segment, origin to origin + direction, must
// meet the shape's box; the triangles (or the polygon of a node of shape type 3) are then met as
// by a ray without end.

#include <functional>
#include <string>

#include "source/core/cRay.h"
#include "source/directx/cResourceScene.h"

class cMeshInstance;
class cPickShape;

class cSceneNodeRef {
 public:
  // An empty name clears the reference; a resource or node that does not exist leaves no node.
  void SetNodeName(const std::string& name);
  void SetMesh(cMeshInstance* mesh);
  void SetShape(cPickShape* shape);

  const cResourceScene* GetScene() const { return mScene.Get(); }
  const cSceneRecord<GSceneNode>& GetNode() const { return mNode; }
  cMeshInstance* GetMesh() const { return mMesh; }
  cPickShape* GetShape() const { return mShape; }

  // The shape is hit; an empty reference, a mesh instance without a mesh and an unknown node
  // never are.
  bool HitTest(const cRay& ray) const;
  // The nearest point where the ray meets the shape, as origin + t · direction (triangles also
  // count behind the origin). A segment that misses the box, a shape's miss or a polygon's miss
  // leaves the point alone; triangles that are all missed leave it far along the ray.
  bool RayHitPoint(const cRay& ray, D3DXVECTOR3& point) const;

 private:
  using cTriangleVisitor = std::function<bool(const D3DXVECTOR3&, const D3DXVECTOR3&, const D3DXVECTOR3&)>;

  // False without a shape to pick; else whether the segment meets the box.
  bool SegmentMeetsBox(const cRay& ray) const;
  bool IsPolygon() const { return mNode && mNode->shapeType == kGScenePolygon; }
  bool PolygonHit(const cRay& ray, float& t) const;
  // Calls the visitor with each triangle of the mesh or the node until it returns true.
  bool VisitTriangles(const cTriangleVisitor& visit) const;
  bool VisitMeshTriangles(const cTriangleVisitor& visit) const;
  bool VisitNodeTriangles(const cTriangleVisitor& visit) const;

  cGSceneRef mScene;
  cSceneRecord<GSceneNode> mNode;
  cMeshInstance* mMesh = nullptr;
  cPickShape* mShape = nullptr;
};
