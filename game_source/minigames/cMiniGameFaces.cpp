/*
 * Runs a kSize by kSize board of points on which kSize heads start along row kStartRow and must
 * end up with none seeing another along a row, column or diagonal. The constructor gathers points,
 * rays and heads and records how each head sits on its start point. One click lifts a head, and
 * the next click on a point glides that head there over kGlideTime. Evaluate then lights each
 * conflict as points and rays, tints each head, and solves once no head is seen and all kSize
 * heads exist. mCells maps cell to head plus one, while mHeadCells maps head to cell, and both
 * always change together.
 */
#include "minigames/cMiniGameFaces.h"

#include <charconv>
#include <string>

#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGraphicsModel.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameFaces";
constexpr int32_t kHeadCount = cMiniGameFaces::kSize;

// Rows and columns; the directions run towards a cell a whole board away.
constexpr int32_t kDirections[8][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

bool IsOnBoard(int32_t row, int32_t column) {
  return row >= 0 && row < cMiniGameFaces::kSize && column >= 0 && column < cMiniGameFaces::kSize;
}

// "XX_YY" of "ray_XX_YY": two point keys.
bool ParseRayName(const std::string& name, int32_t& first, int32_t& second) {
  // Skips the four characters of "ray_", a prefix CollectRays checks before calling. Both numbers
  // must parse and nothing may follow the second, so "ray_3_4x" fails.
  const char* text = name.data() + 4;
  const char* end = name.data() + name.size();
  auto [afterFirst, error] = std::from_chars(text, end, first);
  if (error != std::errc() || afterFirst == end || *afterFirst != '_') return false;
  auto [afterSecond, secondError] = std::from_chars(afterFirst + 1, end, second);
  return secondError == std::errc() && afterSecond == end;
}

D3DXMATRIX Inverse(const D3DXMATRIX& matrix) {
  D3DXMATRIX inverse;
  D3DXMatrixInverse(&inverse, nullptr, &matrix);
  return inverse;
}

D3DXMATRIX Product(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  D3DXMATRIX product;
  D3DXMatrixMultiply(&product, &a, &b);
  return product;
}

}  // namespace

cMiniGameFaces::cMiniGameFaces(cGameObject* parent) : cMiniGameForm("faces", parent) {
  RefreshTransforms(this);
  CollectPoints();
  CollectRays();
  CollectNumberedChildren(mHeads, "head_", 0);
  // Extra heads beyond kSize are dropped. Fewer are logged, and Evaluate then never solves.
  if (mHeads.size() > size_t(kHeadCount)) mHeads.resize(size_t(kHeadCount));
  if (mHeads.size() < size_t(kHeadCount)) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "faces has %i heads of %i", int(mHeads.size()), kHeadCount);
  }
  mHeadCells.resize(mHeads.size());
  ComputeHeadOffsets();
  BindSound("stone_take", "stone_take");
}

void cMiniGameFaces::CollectPoints() {
  for (int32_t row = 0; row < kSize; ++row) {
    for (int32_t column = 0; column < kSize; ++column) {
      const std::string name = "point_" + std::to_string(row) + "_" + std::to_string(column);
      cGameObject* point = FindChild(name);
      mPointGrid[size_t(row)][size_t(column)] = point;
      if (point == nullptr) {
        LogAt(cLog::kError, kSourceFile, __LINE__, "faces has no %s", name.c_str());
        continue;
      }
      point->SetVisible(false);
      mPoints[PointKey(row, column)] = point;
    }
  }
}

void cMiniGameFaces::CollectRays() {
  for (cGameObject* child : GetChildren()) {
    const std::string& name = child->GetName();
    if (name.rfind("ray_", 0) != 0) continue;
    int32_t first = 0, second = 0;
    if (!ParseRayName(name, first, second)) {
      LogAt(cLog::kError, kSourceFile, __LINE__, "faces: the ray %s names no two points", name.c_str());
      continue;
    }
    child->SetVisible(false);
    // Stored under both orders, so GetRay finds the ray whichever end the walk starts from.
    mRays[RayKey(first, second)] = child;
    mRays[RayKey(second, first)] = child;
  }
}

// How each head sits on its start point, so it sits the same way on any point.
void cMiniGameFaces::ComputeHeadOffsets() {
  mHeadOffsets.clear();
  for (size_t head = 0; head < mHeads.size(); ++head) {
    cGameObject* point = mPointGrid[size_t(kStartRow)][head];
    const D3DXMATRIX pointWorld = point != nullptr ? point->GetWorldMatrix() : mHeads[head]->GetWorldMatrix();
    // In D3DX row-vector order the offset is head times the inverse of point. So offset times
    // point gives back the head's pose on its start point, and HeadOn applies the same offset to
    // any other point.
    mHeadOffsets.push_back(Product(mHeads[head]->GetWorldMatrix(), Inverse(pointWorld)));
  }
}

cGameObject* cMiniGameFaces::GetPoint(int32_t row, int32_t column) const {
  return IsOnBoard(row, column) ? mPointGrid[size_t(row)][size_t(column)] : nullptr;
}

cGameObject* cMiniGameFaces::GetRay(int32_t fromKey, int32_t toKey) const {
  const auto found = mRays.find(RayKey(fromKey, toKey));
  return found != mRays.end() ? found->second : nullptr;
}

D3DXMATRIX cMiniGameFaces::HeadOn(int32_t head, int32_t row, int32_t column) const {
  cGameObject* point = GetPoint(row, column);
  if (point == nullptr) return mHeads[size_t(head)]->GetWorldMatrix();
  return Product(mHeadOffsets[size_t(head)], point->GetWorldMatrix());
}

void cMiniGameFaces::Open() {
  cMiniGameForm::Open();
  mLifted = nullptr;
  mMoving = nullptr;
  PlaceHeadsOnStartRow();
  Evaluate();
}

void cMiniGameFaces::PlaceHeadsOnStartRow() {
  for (auto& row : mCells) row.fill(0);
  const float ownZ = GetWorldMatrix()._43;
  for (int32_t head = 0; head < int32_t(mHeads.size()); ++head) {
    mHeadCells[size_t(head)] = {kStartRow, head};
    // Cells hold head index plus one, so 0 marks an empty cell.
    mCells[size_t(kStartRow)][size_t(head)] = head + 1;
    D3DXMATRIX placed = HeadOn(head, kStartRow, head);
    placed._43 += ownZ;
    mHeads[size_t(head)]->SetWorldMatrix(placed);
  }
}

bool cMiniGameFaces::HandleInput() {
  // Every click is ignored while a head glides, so the cells cannot change under the animation.
  if (IsSolved() || mMoving != nullptr || !IsLeftButtonPressed()) return false;
  int32_t wasLifted = -1;
  if (mLifted != nullptr) {
    for (size_t head = 0; head < mHeads.size(); ++head) {
      if (mHeads[head] == mLifted) wasLifted = int32_t(head);
    }
    // A lifted head returns to its saved pose before the click is read, so at most one head is
    // lifted at a time.
    PutLiftedBack();
  }
  // A click on a head lifts it, even the one just put back. Otherwise the previously lifted head
  // moves to the point clicked, and a click on neither only lowers it.
  if (LiftHeadUnderPointer()) return false;
  if (wasLifted >= 0) MoveHeadToPointUnderPointer(wasLifted);
  return false;
}

void cMiniGameFaces::PutLiftedBack() {
  mLifted->SetWorldMatrix(mLiftedMatrix);
  mLifted = nullptr;
}

// Raised: a little larger about its own origin.
bool cMiniGameFaces::LiftHeadUnderPointer() {
  for (cGameObject* head : mHeads) {
    if (!IsUnderPointer(head)) continue;
    mLifted = head;
    mLiftedMatrix = head->GetWorldMatrix();
    D3DXMATRIX scale;
    D3DXMatrixScaling(&scale, kLiftScale, kLiftScale, kLiftScale);
    head->SetWorldMatrix(Product(scale, mLiftedMatrix));
    return true;
  }
  return false;
}

bool cMiniGameFaces::MoveHeadToPointUnderPointer(int32_t head) {
  for (int32_t row = 0; row < kSize; ++row) {
    for (int32_t column = 0; column < kSize; ++column) {
      cGameObject* point = GetPoint(row, column);
      if (point == nullptr || !IsUnderPointer(point)) continue;
      PlaySound("stone_take");
      // The cell tables change at once, while the head's pose catches up over kGlideTime in Glide.
      const cCell old = mHeadCells[size_t(head)];
      mCells[size_t(old.row)][size_t(old.column)] = 0;
      mHeadCells[size_t(head)] = {row, column};
      mCells[size_t(row)][size_t(column)] = head + 1;
      cGameObject* moving = mHeads[size_t(head)];
      mMoveTarget = HeadOn(head, row, column);
      const D3DXMATRIX& now = moving->GetWorldMatrix();
      // Only the translation is kept as a delta; rotation and scale arrive when Glide sets
      // mMoveTarget at the end.
      mMoveDelta = {mMoveTarget._41 - now._41, mMoveTarget._42 - now._42, mMoveTarget._43 - now._43};
      mMoveTime = kGlideTime;
      mMoving = moving;
      return true;
    }
  }
  return false;
}

void cMiniGameFaces::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (mMoving != nullptr) Glide(dt);
}

void cMiniGameFaces::Glide(float dt) {
  mMoveTime -= dt;
  if (mMoveTime > 0) {
    D3DXMATRIX step;
    const float share = dt / kGlideTime;
    D3DXMatrixTranslation(&step, mMoveDelta.x * share, mMoveDelta.y * share, mMoveDelta.z * share);
    // Each frame moves the share of the delta that dt is of kGlideTime; a frame of a quarter of
    // kGlideTime moves a quarter of the way.
    mMoving->SetWorldMatrix(Product(mMoving->GetWorldMatrix(), step));
    return;
  }
  // The final frame sets the exact target, absorbing whatever the per-frame steps fell short of or
  // overshot.
  mMoving->SetWorldMatrix(mMoveTarget);
  mMoving = nullptr;
  Evaluate();
}

bool cMiniGameFaces::Scan(const cCell& from, int32_t rowStep, int32_t columnStep, cCell& found) const {
  for (int32_t row = from.row + rowStep, column = from.column + columnStep; IsOnBoard(row, column);
       row += rowStep, column += columnStep) {
    // Only the first occupied cell counts, so a head behind another is not seen through it.
    if (mCells[size_t(row)][size_t(column)] == 0) continue;
    found = {row, column};
    return true;
  }
  return false;
}

void cMiniGameFaces::Show(cGameObject* object) {
  if (object != nullptr) object->SetVisible(true);
}

void cMiniGameFaces::DrawConflict(const cCell& from, const cCell& to) {
  // Each step is the sign of a difference: -1, 0 or 1. From (0,0) to (3,3) the walk shows four
  // points and the three rays between them; Scan only returns cells on one of the eight lines, so
  // the walk reaches the target.
  const int32_t rowStep = (to.row > from.row) - (to.row < from.row);
  const int32_t columnStep = (to.column > from.column) - (to.column < from.column);
  Show(GetPoint(from.row, from.column));
  cCell previous = from;
  while (previous.row != to.row || previous.column != to.column) {
    const cCell next{previous.row + rowStep, previous.column + columnStep};
    Show(GetRay(PointKey(previous.row, previous.column), PointKey(next.row, next.column)));
    Show(GetPoint(next.row, next.column));
    previous = next;
  }
}

void cMiniGameFaces::Evaluate() {
  for (auto& [key, point] : mPoints) point->SetVisible(false);
  for (auto& [key, ray] : mRays) ray->SetVisible(false);
  mConflicts = 0;
  bool anyAttacked = false;
  for (size_t head = 0; head < mHeads.size(); ++head) {
    bool attacked = false;
    for (const auto& direction : kDirections) {
      cCell found;
      // Each pair of heads that see each other is found once from each side, so mConflicts counts
      // every pair twice.
      if (!Scan(mHeadCells[head], direction[0], direction[1], found)) continue;
      DrawConflict(mHeadCells[head], found);
      attacked = true;
      ++mConflicts;
    }
    if (cGraphicsModel* model = mHeads[head]->GetModel()) {
      model->SetTextureOffset(attacked ? kAttackedOffset : kSafeOffset, 0);
    }
    anyAttacked = anyAttacked || attacked;
  }
  if (!anyAttacked && mHeads.size() == size_t(kHeadCount)) Solve(PlaySound("victory"));
}
