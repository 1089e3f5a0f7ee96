/*
 * Sets up the laser puzzle from named children, lets the player carry reflectors between their
 * homes and free mounting points, and retraces all four beams after every click. The constructor
 * finds lasers, targets and stops, makes one cGameVB per colour, gathers the numbered reflectors
 * and points with their home matrices, then loads the deflection records. Retrace gives TraceBeam
 * flattened boxes and positions, keeps each trace's points, rebuilds each colour's vertex buffer
 * and counts the beams on their own targets; a count of four calls Solve. Between clicks, Carry
 * makes the carried reflector follow the pointer.
 */
#include "minigames/cMiniGameSkull.h"

#include <algorithm>
#include <utility>

#include "source/core/cLog.h"
#include "source/directx/texture/cResourceITexture.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameVB.h"
#include "sources/GameDocuments.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameSkull";
const char* const kConfig = "skull_config";
constexpr int kOwnSort = 1;
// The order the beams are traced in: blue, red, yellow, green.
constexpr size_t kTraceOrder[cMiniGameSkull::kColours] = {0, 1, 3, 2};
// "skill" first, then the targets in this colour order; a beam ends on the first it meets.
constexpr size_t kStopOrder[cMiniGameSkull::kColours] = {2, 3, 1, 0};
// This marks "skill" among the stops, since it is no colour's target.
constexpr int32_t kNoColour = -1;

// The object's world box flattened onto z 0.
cAABB FlatBox(cGameObject* object) {
  object->UpdateWorldBounds();
  cAABB box = object->GetWorldBox();
  // Zeroing z keeps the trace in the board's plane, so the different depths given to reflectors,
  // beams and lasers cannot affect hits.
  box.min.z = box.max.z = 0;
  return box;
}

D3DXVECTOR3 WorldPosition(const cGameObject* object) {
  const D3DXMATRIX& world = object->GetWorldMatrix();
  // This is the translation row of the world matrix.
  return {world._41, world._42, world._43};
}

D3DXMATRIX TranslationTo(float x, float y, float z) {
  D3DXMATRIX matrix;
  D3DXMatrixTranslation(&matrix, x, y, z);
  return matrix;
}

cAABB BoundsOf(const std::vector<cBeamVertex>& vertices) {
  // With no vertices, the box is returned as it was default-constructed.
  cAABB box;
  for (const cBeamVertex& vertex : vertices) {
    cAABB point;
    point.SetFromPoints({vertex.x, vertex.y, vertex.z}, {vertex.x, vertex.y, vertex.z});
    box.Merge(point);
  }
  return box;
}

}  // namespace

cMiniGameSkull::cMiniGameSkull(cGameObject* parent) : cMiniGameForm("skull", parent) {
  FindScene();
  MakeBeams();
  SetSort(kOwnSort);
  SetCollectWithoutModel(true);
  // CollectReflectors must run before LoadConfig, which reads the reflectors' names and fills the
  // records sized here.
  CollectReflectors();
  LoadConfig();
  ClipToChild("background", &mClipBox);
  BindSound("insert", "connect");
  BindSound("remove", "connect");
}

// The scene must hold these; a missing one is logged and left out of the play.
void cMiniGameSkull::FindScene() {
  const auto require = [this](const char* name) {
    cGameObject* found = FindChild(name);
    if (found == nullptr) LogAt(cLog::kError, kSourceFile, __LINE__, "skull has no %s", name);
    return found;
  };
  mBackground = require("background");
  for (size_t colour = 0; colour < kColours; ++colour) mTargets[colour] = require(kTargetNames[colour]);
  for (size_t colour = 0; colour < kColours; ++colour) mLasers[colour] = require(kLaserNames[colour]);
  // The stop list is "skill" followed by the targets in kStopOrder. Nulls are then erased, so a
  // missing object shortens the list rather than leaving a hole.
  mStops.push_back(require("skill"));
  for (size_t colour : kStopOrder) mStops.push_back(mTargets[colour]);
  mStops.erase(std::remove(mStops.begin(), mStops.end(), nullptr), mStops.end());
}

// Children of the minigame, each drawing its vertices with its laser's texture.
void cMiniGameSkull::MakeBeams() {
  for (size_t colour = 0; colour < kColours; ++colour) {
    auto* beam = new cGameVB(kBeamNames[colour], this);
    cTextureResourceRef texture;
    texture.Assign(kBeamTextures[colour]);
    beam->SetTexture(texture);
    beam->GetVertexBuffer().SetFormat(D3DFVF_XYZ | D3DFVF_TEX1);
    // Each beam sits kBeamDepth (-7) in z in front of the minigame.
    beam->SetLocalMatrix(TranslationTo(0, 0, kBeamDepth));
    mBeams[colour] = beam;
  }
}

void cMiniGameSkull::CollectReflectors() {
  CollectNumberedChildren(mReflectors, "tube_", 1);
  CollectNumberedChildren(mPoints, "point_", 1);
  // mHomes and mDeflections are indexed in step with mReflectors.
  for (cGameObject* reflector : mReflectors) mHomes.push_back(reflector->GetLocalMatrix());
  mDeflections.resize(mReflectors.size());
}

void cMiniGameSkull::LoadConfig() {
  cXmlResourceRef document;
  // Without the document, every reflector keeps the default record made by the resize.
  if (!TakeGameDocument(kConfig, document)) return;
  std::vector<std::string> names;
  // Names are passed in reflector order so the records land at the matching index.
  for (cGameObject* reflector : mReflectors) names.push_back(reflector->GetName());
  ReadSkullConfig(document->Root(), names, mDeflections);
}

cGameObject* cMiniGameSkull::GetPlacement(cGameObject* reflector) const {
  const auto found = mPlacements.find(reflector);
  return found != mPlacements.end() ? found->second : nullptr;
}

void cMiniGameSkull::Open() {
  cMiniGameForm::Open();
  for (size_t reflector = 0; reflector < mReflectors.size(); ++reflector) {
    mReflectors[reflector]->SetLocalMatrix(mHomes[reflector]);
  }
  for (cGameObject* point : mPoints) point->SetEnabled(true);
  mPlacements.clear();
  // Retrace runs after homes, points and placements are reset, so the beams match the fresh board.
  Retrace();
  mCarried = nullptr;
}

bool cMiniGameSkull::HandleInput() {
  if (IsSolved()) return false;
  // A press picks up when the hand is empty and puts down otherwise. Between presses, the carried
  // reflector follows the pointer.
  if (IsLeftButtonPressed()) {
    if (mCarried == nullptr) {
      PickUp();
    } else {
      PutDown();
    }
  } else if (mCarried != nullptr) {
    Carry();
  }
  return false;
}

// The pick box is the reflector's own box moved, not widened.
bool cMiniGameSkull::IsPickedReflector(cGameObject* reflector) {
  cAABB box = reflector->GetLocalBox();
  // For example, a box spanning x 0..40 becomes 5..45.
  box.min.x += kPickShift;
  box.max.x += kPickShift;
  box.min.y += kPickShift;
  box.max.y += kPickShift;
  return box.HitsSegment(reflector->GetLocalPickRay());
}

void cMiniGameSkull::PickUp() {
  // The first reflector hit, in mReflectors order, is taken.
  for (cGameObject* reflector : mReflectors) {
    if (!IsPickedReflector(reflector)) continue;
    mCarried = reflector;
    break;
  }
  if (mCarried == nullptr) {
    // A miss still retraces.
    Retrace();
    return;
  }
  if (cGameObject* point = GetPlacement(mCarried)) {
    point->SetEnabled(true);
    PlaySound("remove");
  }
  // Mapping to null makes GetPlacement return null, so the tracer treats the carried reflector as
  // not placed.
  mPlacements[mCarried] = nullptr;
  // The matrix and depth are captured once at pick-up; Carry reuses them and changes only the
  // translation.
  mCarryMatrix = mCarried->GetWorldMatrix();
  mCarryDepth = OwnDepth();
  Retrace();
}

// Home first; a free point under the pointer takes it, straight and in front of the board.
void cMiniGameSkull::PutDown() {
  const auto reflector = std::find(mReflectors.begin(), mReflectors.end(), mCarried);
  // If no free point is under the pointer, the reflector stays at this home.
  mCarried->SetLocalMatrix(mHomes[size_t(reflector - mReflectors.begin())]);
  for (cGameObject* point : mPoints) {
    // Only an enabled point is free; placing a reflector disables it.
    if (!point->IsEnabled() || !point->Collision().HitTest(point->GetLocalPickRay())) continue;
    mPlacements[mCarried] = point;
    point->SetEnabled(false);
    const D3DXVECTOR3 at = WorldPosition(point);
    // A pure translation drops any rotation. The z is the captured depth plus kPlacedDepth (-500).
    mCarried->SetWorldMatrix(TranslationTo(at.x, at.y, mCarryDepth + kPlacedDepth));
    PlaySound("insert");
    break;
  }
  mCarried = nullptr;
  Retrace();
}

void cMiniGameSkull::Carry() {
  const D3DXVECTOR3& pointer = GetGameScene()->GetPickRay().origin;
  const D3DXVECTOR3 centre = GetBoxCenter(mCarried->GetLocalBox());
  D3DXMATRIX carried = mCarryMatrix;
  // Subtracting the local box centre puts that centre under the pointer. For example, centre
  // (20,10) and pointer (300,200) give translation (280,190).
  carried._41 = pointer.x - centre.x;
  carried._42 = pointer.y - centre.y;
  carried._43 = mCarryDepth + kPlacedDepth;
  mCarried->SetWorldMatrix(carried);
}

std::vector<cBeamReflector> cMiniGameSkull::ReflectorsForTrace() const {
  std::vector<cBeamReflector> reflectors;
  for (size_t index = 0; index < mReflectors.size(); ++index) {
    cGameObject* reflector = mReflectors[index];
    // The flag is true only while the reflector sits on a point. The record pointer gives the
    // tracer that reflector's deflections.
    reflectors.push_back({FlatBox(reflector), WorldPosition(reflector), GetPlacement(reflector) != nullptr,
                          &mDeflections[index]});
  }
  return reflectors;
}

std::vector<cBeamStop> cMiniGameSkull::StopsForTrace() const {
  std::vector<cBeamStop> stops;
  for (cGameObject* stop : mStops) {
    const auto target = std::find(mTargets.begin(), mTargets.end(), stop);
    // A stop's colour is its index in mTargets, so "skill" gets kNoColour.
    const int32_t colour = target != mTargets.end() ? int32_t(target - mTargets.begin()) : kNoColour;
    stops.push_back({FlatBox(stop), WorldPosition(stop), colour});
  }
  return stops;
}

void cMiniGameSkull::Retrace() {
  // Transforms are refreshed first so the world boxes reflect the latest moves.
  RefreshTransforms(this);
  const std::vector<cBeamReflector> reflectors = ReflectorsForTrace();
  const std::vector<cBeamStop> stops = StopsForTrace();
  mHitCount = 0;
  for (size_t colour : kTraceOrder) TraceColour(colour, reflectors, stops);
  if (mHitCount == int32_t(kColours)) Solve(PlaySound("victory"));
}

void cMiniGameSkull::TraceColour(size_t colour, const std::vector<cBeamReflector>& reflectors,
                                 const std::vector<cBeamStop>& stops) {
  mBeamPoints[colour].clear();
  cGameObject* laser = mLasers[colour];
  if (laser != nullptr) {
    const cRay start{GetBoxCenter(FlatBox(laser)), BeamDirection(laser->GetString("ray"))};
    cBeamTrace trace = TraceBeam(start, int32_t(colour), reflectors, stops, GetSegmentCap());
    // The cap error is logged once per minigame object; Open does not reset mCapLogged.
    if (trace.capped && !mCapLogged) {
      LogAt(cLog::kError, kSourceFile, __LINE__, "skull: the %s beam is cut off after %i segments (skull_config)",
            kBeamNames[colour], int(GetSegmentCap()));
      mCapLogged = true;
    }
    if (trace.onOwnTarget) ++mHitCount;
    mBeamPoints[colour] = std::move(trace.points);
    D3DXMATRIX placed = laser->GetWorldMatrix();
    // Only z changes: the laser is set kLaserDepth (-10) in front of the minigame.
    placed._43 = OwnDepth() + kLaserDepth;
    laser->SetWorldMatrix(placed);
  }
  // This runs even without a laser, so that colour's strip is rebuilt from the points cleared
  // above and comes out empty.
  FillBeam(colour);
}

void cMiniGameSkull::FillBeam(size_t colour) {
  const std::vector<cBeamVertex> vertices = BuildBeamVertices(mBeamPoints[colour]);
  cGameVB* beam = mBeams[colour];
  beam->GetVertexBuffer().SetData(vertices.data(), uint32_t(vertices.size()));
  // Culling keeps only what a camera sees of the local box.
  beam->SetLocalBox(BoundsOf(vertices));
}
