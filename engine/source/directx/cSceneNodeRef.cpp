/*
 * Picks a gscene node, a mesh instance or a custom shape with a ray. Each setter clears the other
 * two, so at most one of mShape, mNode and mMesh is set, and they are tried in that order. A pick
 * first tests the segment against the box. It then hands the ray to the shape, intersects the
 * node's polygon, or walks triangles taken from the node's points in values3 or from the mesh's
 * locked buffers.
 */
#include "source/directx/cSceneNodeRef.h"

#include <cstring>

#include "source/core/MathUtils.h"
#include "source/directx/TrianglePicking.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/cPickShape.h"
#include "source/directx/mesh/cMeshInstance.h"

void cSceneNodeRef::SetNodeName(const std::string& name) {
  mMesh = nullptr;
  mShape = nullptr;
  mNode = {};
  if (name.empty()) {
    // An empty name still goes through SetByName, which releases the resource held before.
    mScene.SetByName(name);
    return;
  }
  const cGScenePartName part = SplitGScenePartName(name);
  mScene.SetByName(std::string(part.resource));
  const cSceneData* data = mScene.Get() != nullptr ? mScene.Get()->GetSceneData() : nullptr;
  // A resource without this node, or one with no scene data after a failed load, leaves mNode
  // empty.
  if (data != nullptr) mNode = data->FindNode(part.part);
}

void cSceneNodeRef::SetMesh(cMeshInstance* mesh) {
  mScene.SetByName("");
  mNode = {};
  mShape = nullptr;
  mMesh = mesh;
}

void cSceneNodeRef::SetShape(cPickShape* shape) {
  mScene.SetByName("");
  mNode = {};
  mMesh = nullptr;
  mShape = shape;
}

bool cSceneNodeRef::SegmentMeetsBox(const cRay& ray) const {
  cAABB box;
  if (mShape != nullptr) {
    box = mShape->GetBox();
  } else if (mNode) {
    box.min = mNode->box.min;
    box.max = mNode->box.max;
  } else if (mMesh != nullptr && mMesh->GetMesh()) {
    box = mMesh->GetBox();
  } else {
    return false;
  }
  return box.HitsSegment(ray);
}

bool cSceneNodeRef::PolygonHit(const cRay& ray, float& t) const {
  // Called only when IsPolygon holds, so mNode and its owner are set.
  const std::vector<D3DXVECTOR3>& points = mNode.owner->Content().values3;
  return RayHitsPolygon(points.data() + mNode->points.first, int(mNode->points.Count()), ray, t);
}

bool cSceneNodeRef::HitTest(const cRay& ray) const {
  if (!SegmentMeetsBox(ray)) return false;
  if (mShape != nullptr) return mShape->HitTest(ray);
  float t = 0;
  if (IsPolygon()) return PolygonHit(ray, t);
  return VisitTriangles([&ray](const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3& p2) {
    return RayHitsTriangle(p0, p1, p2, ray);
  });
}

// Every distance is a ray parameter, so the point lies on the ray whatever the direction's length.
bool cSceneNodeRef::RayHitPoint(const cRay& ray, D3DXVECTOR3& point) const {
  if (!SegmentMeetsBox(ray)) return false;
  if (mShape != nullptr) return mShape->RayHitPoint(ray, point);
  // nearest starts at kNoHitDistance, so when every triangle is missed the point is written at
  // that distance along the ray.
  float nearest = kNoHitDistance;
  bool hit = false;
  if (IsPolygon()) {
    float t = 0;
    if (!PolygonHit(ray, t)) return false;
    point = Vec3Add(ray.origin, Vec3Scale(ray.direction, t));
    return true;
  }
  VisitTriangles([&](const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3& p2) {
    float t = 0;
    if (RayTriangleDistance(p0, p1, p2, ray, t)) {
      hit = true;
      if (t < nearest) nearest = t;
    }
    // Returning false keeps the walk going over every triangle, so the smallest t is found, not
    // merely the first.
    return false;
  });
  point = Vec3Add(ray.origin, Vec3Scale(ray.direction, nearest));
  return hit;
}

bool cSceneNodeRef::VisitTriangles(const cTriangleVisitor& visit) const {
  return mMesh != nullptr ? VisitMeshTriangles(visit) : VisitNodeTriangles(visit);
}

bool cSceneNodeRef::VisitNodeTriangles(const cTriangleVisitor& visit) const {
  if (!mNode) return false;
  const D3DXVECTOR3* points = mNode.owner->Content().values3.data() + mNode->points.first;
  // Points are taken three at a time, so a count not divisible by three drops its last one or two
  // points; for example, 7 points give 2 triangles.
  for (uint32_t i = 0; i + 3 <= mNode->points.Count(); i += 3) {
    if (visit(points[i], points[i + 1], points[i + 2])) return true;
  }
  return false;
}

// Index values count from the first vertex of the locked range, which holds every vertex they
// name.
bool cSceneNodeRef::VisitMeshTriangles(const cTriangleVisitor& visit) const {
  const cDirectXVertexBuffer* buffer = mMesh->GetVertexBuffer();
  const auto* vertices = static_cast<const uint8_t*>(mMesh->LockVertices());
  const uint16_t* indices = mMesh->LockIndices();
  bool hit = false;
  if (buffer != nullptr && vertices != nullptr && indices != nullptr) {
    // A vertex is stride bytes long, with its position offset bytes in; memcpy reads the position
    // whatever its alignment.
    const uint32_t stride = buffer->GetStride();
    const uint32_t offset = buffer->GetComponentOffset(D3DFVF_XYZ);
    const auto position = [&](uint16_t index) {
      D3DXVECTOR3 p;
      std::memcpy(&p, vertices + size_t{index} * stride + offset, sizeof p);
      return p;
    };
    // The triangle count comes from the mesh's index range, so 12 indices give 4 triangles; the
    // loop stops at the first hit.
    const uint32_t triangles = mMesh->GetMesh()->indices.Count() / 3;
    for (uint32_t i = 0; i < triangles && !hit; ++i) {
      hit = visit(position(indices[3 * i]), position(indices[3 * i + 1]), position(indices[3 * i + 2]));
    }
  }
  // Whatever did lock is unlocked, even when the other lock failed.
  if (indices != nullptr) mMesh->UnlockIndices();
  if (vertices != nullptr) mMesh->UnlockVertices();
  return hit;
}
