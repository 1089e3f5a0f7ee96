/*
 * Runs the machine-assembly puzzle. The constructor records each part's scene pose as its home and
 * derives the rest and lift depths; Open scatters every part and clears the placed flags.
 * HandleInput alternates pick-up and drop on left clicks and turns the held part on right clicks,
 * while Update keeps it under the pointer at the lift depth. A drop that passes the distance and
 * angle tests snaps the part home for good, and the puzzle is solved once every flag in mPlaced is
 * set.
 */
#include "minigames/cMiniGameDevice.h"

#include <algorithm>
#include <cmath>

#include "source/core/MathUtils.h"
#include "source/core/Random.h"
#include "source/core/cMatrix.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"
#include "source/input/cInputManager.h"

namespace {

constexpr float kDegreesPerRadian = 180.0f / 3.14159265358979f;
constexpr float kRadians = 1 / kDegreesPerRadian;
constexpr uint8_t kRightButton = 1;
// A part one turn off differs by exactly the snap angle, which rounding must not let through.
constexpr float kAngleRounding = 0.01f;

void Paint(cGameObject* part, const cColor& colour) {
  part->SetColor(colour.r, colour.g, colour.b, colour.a);
}

void SetLocalTranslation(cGameObject* part, float x, float y, float z) {
  D3DXMATRIX local = part->GetLocalMatrix();
  local._41 = x;
  local._42 = y;
  local._43 = z;
  part->SetLocalMatrix(local);
}

float AngleToYAxis(const D3DXMATRIX& pose) {
  return Vec3Angle({pose._11, pose._12, pose._13}, {0, 1, 0}) * kDegreesPerRadian;
}

bool IsRightButtonPressed() {
  return GetInputManager()->GetBlock(cInputManager::kMouseBlock).IsPressed(kRightButton);
}

}  // namespace

cMiniGameDevice::cMiniGameDevice(cGameObject* parent) : cMiniGameForm("device", parent) {
  CollectNumberedChildren(mParts, "mashine_", 1);
  bool allAboveZero = true;
  float lowest = 0;
  for (cGameObject* part : mParts) {
    mHomes.push_back(part->GetLocalMatrix());
    // The rest depth is 0 when every part sits above z 0, otherwise the lowest z. Parts at z 5 and
    // -3 give rest -3 and lift -13, while parts at 4 and 7 give rest 0 and lift -10.
    lowest = mHomes.size() == 1 ? part->GetLocalMatrix()._43 : std::min(lowest, part->GetLocalMatrix()._43);
    allAboveZero = allAboveZero && part->GetLocalMatrix()._43 > 0;
  }
  mPlaced.assign(mParts.size(), false);
  mRestZ = allAboveZero ? 0 : lowest;
  mLiftZ = mRestZ - kLift;
  ClipToChild("background");
  BindSound("wire_rotate", "wire_rotate");
  BindSound("connect", "connect");
}

void cMiniGameDevice::Open() {
  cMiniGameForm::Open();
  for (size_t part = 0; part < mParts.size(); ++part) Scatter(part);
  mPlaced.assign(mParts.size(), false);
  mHeld = nullptr;
}

// Turned by up to ten steps and placed so that its box lies inside the scatter area.
void cMiniGameDevice::Scatter(size_t part) {
  cMatrix pose = mHomes[part];
  // Random() % 11 gives 0 to 10 steps of 30 degrees about z, applied to the home pose.
  const int turns = Random() % (kMaxScatterTurns + 1);
  for (int turn = 0; turn < turns; ++turn) pose.RotateZ(kTurnDegrees * kRadians);
  const cAABB& box = mParts[part]->GetLocalBox();
  // The range is shrunk by the part's own box. A box from -20 to 30 in x puts x between 262 and
  // 752, so the box stays within 242 to 782.
  const float y = RandomRange(kScatterBottom - box.min.y, kScatterTop - box.max.y);
  const float x = RandomRange(kScatterLeft - box.min.x, kScatterRight - box.max.x);
  pose._41 = x;
  pose._42 = y;
  pose._43 = mRestZ;
  mParts[part]->SetLocalMatrix(pose);
  Paint(mParts[part], kLooseColor);
}

bool cMiniGameDevice::HandleInput() {
  if (IsSolved()) return false;
  if (IsLeftButtonPressed()) {
    if (mHeld == nullptr) {
      PickUp();
    } else {
      Drop();
    }
  } else if (mHeld != nullptr && IsRightButtonPressed()) {
    Turn();
  }
  return false;
}

// Parts left lying lifted sink back first; the part taken is drawn and tested after the others.
void cMiniGameDevice::PickUp() {
  for (size_t part = 0; part < mParts.size(); ++part) {
    const D3DXMATRIX& local = mParts[part]->GetLocalMatrix();
    if (!mPlaced[part]) SetLocalTranslation(mParts[part], local._41, local._42, mRestZ);
  }
  for (size_t part = 0; part < mParts.size(); ++part) {
    cGameObject* candidate = mParts[part];
    // Placed parts are skipped, so a part snapped home cannot be taken again; the first hit in
    // index order wins.
    if (mPlaced[part] || !candidate->Collision().HitTest(candidate->GetLocalPickRay())) continue;
    mHeld = candidate;
    candidate->MoveInSiblings(false);
    Paint(candidate, kCarriedColor);
    return;
  }
}

void cMiniGameDevice::Drop() {
  const size_t part = IndexOf(mHeld);
  Paint(mHeld, kLooseColor);
  const D3DXMATRIX& pose = mHeld->GetLocalMatrix();
  const float dx = pose._41 - mHomes[part]._41, dy = pose._42 - mHomes[part]._42;
  // Example: a part 6 and 8 units off home lies exactly 10 away, which is not below kSnapDistance,
  // so it stays where it fell.
  if (std::sqrt(dx * dx + dy * dy) < kSnapDistance && PassesAngleTest(part, pose)) Snap(part);
  mHeld = nullptr;
}

bool cMiniGameDevice::PassesAngleTest(size_t part, const D3DXMATRIX& pose) const {
  // AngleToYAxis gives 0 to 180 degrees; a part one turn off differs by 30, which fails against
  // 29.99.
  return std::fabs(AngleToYAxis(pose) - AngleToYAxis(mHomes[part])) < kSnapAngle - kAngleRounding;
}

void cMiniGameDevice::Snap(size_t part) {
  mParts[part]->SetLocalMatrix(mHomes[part]);
  Paint(mParts[part], kPlacedColor);
  mPlaced[part] = true;
  PlaySound("connect");
  // Only a snap sets a flag, so victory plays on the drop that places the last part.
  if (std::all_of(mPlaced.begin(), mPlaced.end(), [](bool placed) { return placed; }))
    Solve(PlaySound("victory"));
}

void cMiniGameDevice::Turn() {
  cMatrix pose = mHeld->GetLocalMatrix();
  pose.RotateZ(kTurnDegrees * kRadians);
  mHeld->SetLocalMatrix(pose);
  PlaySound("wire_rotate");
}

size_t cMiniGameDevice::IndexOf(const cGameObject* part) const {
  // Returns mParts.size() when the object is not a part; Drop relies on mHeld being one of mParts.
  return size_t(std::find(mParts.begin(), mParts.end(), part) - mParts.begin());
}

// The carried part's centre stays under the pointer, held inside the carry area.
void cMiniGameDevice::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (mHeld == nullptr) return;
  const D3DXVECTOR3 pointer = GetGameScene()->GetPickRay().origin;
  // A pointer at x 900 puts the part at 832. The depth is set to mLiftZ every frame, so a dropped
  // part keeps it until the next pick-up.
  SetLocalTranslation(mHeld, Clamp(pointer.x, kCarryLeft, kCarryRight),
                      Clamp(pointer.y, kCarryBottom, kCarryTop), mLiftZ);
}
