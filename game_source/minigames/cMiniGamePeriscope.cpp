/*
 * Moves the periscope view one cell per button click and checks each step against kRoute. Step
 * changes mPosition, shifts the view's world matrix by a cell, plays the step's motion and calls
 * CheckRoute. It then sets mPending, so further clicks wait until Update finds every animation
 * done and SettleAfterMove captures the new base. OnCenter resets the route and sets mReturning,
 * and Update then flies the view home for a time that grows with the distance. Update also solves
 * at the last route cell reached with the full step count.
 */
#include "minigames/cMiniGamePeriscope.h"

#include <cmath>

#include "source/core/MathUtils.h"
#include "source/core/cLog.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGamePeriscope";

}  // namespace

// A snake over the grid that never stands on a cell twice; each cell one step from the one before.
const std::array<cMiniGamePeriscope::cCell, cMiniGamePeriscope::kRouteLength> cMiniGamePeriscope::kRoute = {{
    {0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 3},
    {3, 3}, {4, 3}, {5, 3}, {5, 2}, {5, 1}, {5, 0}, {6, 0}, {7, 0}, {7, 1}, {7, 2},
    {7, 3}, {7, 4}, {6, 4}, {5, 4}, {5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}, {0, 5},
}};

cMiniGamePeriscope::cMiniGamePeriscope(cGameObject* parent) : cMiniGameForm("periscope", parent) {
  mScope = FindChild("scope");
  mView = FindChild("esb");
  mWindow = mView != nullptr ? mView->FindChild("window") : nullptr;
  if (mView == nullptr || mScope == nullptr || mWindow == nullptr) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "periscope lacks its view, its window or its scope");
  }
  RefreshTransforms(this);
  // Only the local matrix is kept; GetHomeMatrix joins it to the parent's current world matrix
  // whenever it is needed.
  if (mView != nullptr) mHomeLocal = mView->GetLocalMatrix();
  SetCallback("button_left", "on_click", MakeDelegate(this, &cMiniGamePeriscope::OnLeft));
  SetCallback("button_right", "on_click", MakeDelegate(this, &cMiniGamePeriscope::OnRight));
  SetCallback("button_up", "on_click", MakeDelegate(this, &cMiniGamePeriscope::OnUp));
  SetCallback("button_down", "on_click", MakeDelegate(this, &cMiniGamePeriscope::OnDown));
  SetCallback("button_center", "on_click", MakeDelegate(this, &cMiniGamePeriscope::OnCenter));
  ClipToChild("scope");
  BindSound("moving", "moving9loc");
}

void cMiniGamePeriscope::Open() {
  cMiniGameForm::Open();
  if (mWindow != nullptr) mWindow->SetVisible(true);
  RefreshTransforms(this);
  // Each opening sets the view back at home and captures that as its animation base.
  SetViewWorld(GetHomeMatrix());
  mPending = false;
  mReturning = false;
  mPosition = {0, 0};
  mSteps = 0;
  mOffRoute = false;
  PlayOnSubtree("green");
}

D3DXMATRIX cMiniGamePeriscope::GetHomeMatrix() const {
  D3DXMATRIX home = mHomeLocal;
  if (mView != nullptr && mView->GetParent() != nullptr) {
    // Home is the kept local matrix times the parent's world matrix now. Without a parent, the
    // local matrix is used as it stands.
    MatrixMultiply(home, mHomeLocal, mView->GetParent()->GetWorldMatrix());
  }
  return home;
}

void cMiniGamePeriscope::SetViewWorld(const D3DXMATRIX& world) {
  if (mView == nullptr) return;
  mView->SetWorldMatrix(world);
  mView->ObjectAnimation().CaptureBase(true);
}

// Once solved the buttons rest: a step during the jingle would count past the route's end.
void cMiniGamePeriscope::OnLeft(cGameObject*) {
  // Columns run 0..5 and rows 0..7. OnRight steps only from column 4 or lower, and OnUp only from
  // row 6 or lower.
  if (mPosition.column >= 1) Step(0, -1, "left");
}

void cMiniGamePeriscope::OnRight(cGameObject*) {
  if (mPosition.column <= kColumns - 2) Step(0, 1, "right");
}

void cMiniGamePeriscope::OnUp(cGameObject*) {
  if (mPosition.row <= kRows - 2) Step(1, 0, "up");
}

void cMiniGamePeriscope::OnDown(cGameObject*) {
  if (mPosition.row >= 1) Step(-1, 0, "down");
}

// The view looks one cell further: the picture under the scope moves the other way.
void cMiniGamePeriscope::Step(int32_t rowChange, int32_t columnChange, const char* motion) {
  if (mPending || mReturning || IsSolved()) return;
  mPosition.row += rowChange;
  mPosition.column += columnChange;
  // Columns move x and rows move y, both negated. A step right (column +1) shifts the view by -100
  // in x.
  MoveView(-kCellSize * float(columnChange), -kCellSize * float(rowChange));
  PlayOnSubtree(motion);
  PlaySound("moving");
  CheckRoute();
  mPending = true;
}

void cMiniGamePeriscope::MoveView(float dx, float dy) {
  if (mView == nullptr) return;
  D3DXMATRIX world = mView->GetWorldMatrix();
  world._41 += dx;
  world._42 += dy;
  mView->SetWorldMatrix(world);
}

void cMiniGamePeriscope::CheckRoute() {
  // Off the route the count stays frozen, so a way back to the last route cell finds it at
  // kRoute[mSteps].
  if (!mOffRoute) ++mSteps;
  if (mPosition == kRoute[size_t(mSteps)]) {
    if (mOffRoute) PlayOnSubtree("green");
    mOffRoute = false;
    // The window hides once the last route cell is reached along the route.
    if (mSteps == kLastStep && mWindow != nullptr) mWindow->SetVisible(false);
    return;
  }
  // For example, at step 3 on {3,0} an up step reaches {4,0}. mSteps becomes 4, but kRoute[4] is
  // {3,1}, so the lamp turns red and mSteps drops back to 3. A down step to {3,0} then matches
  // kRoute[3] and turns it green again.
  if (!mOffRoute) {
    PlayOnSubtree("red");
    --mSteps;
  }
  mOffRoute = true;
}

void cMiniGamePeriscope::OnCenter(cGameObject*) {
  // Centring waits for a pending step, but it may restart a return flight already under way.
  if (mPending || IsSolved()) return;
  mPosition = {0, 0};
  mOffRoute = false;
  mSteps = 0;
  PlayOnSubtree("green");
  if (mView == nullptr) return;
  mReturning = true;
  const D3DXMATRIX& now = mView->GetWorldMatrix();
  const D3DXMATRIX home = GetHomeMatrix();
  mReturnVector = {home._41 - now._41, home._42 - now._42, home._43 - now._43};
  const float distance =
      std::sqrt(mReturnVector.x * mReturnVector.x + mReturnVector.y * mReturnVector.y + mReturnVector.z * mReturnVector.z);
  // A distance of 300 units gives 300 × 0.0005 = 0.15 s. At zero distance the first FlyHome ends
  // the flight at once, before it divides by the duration.
  mReturnTimer = mReturnDuration = distance * kReturnSecondsPerUnit;
}

void cMiniGamePeriscope::PlayOnSubtree(const char* name) {
  ObjectAnimation().PlayMotion(name);
  ModelAnimation().Play(name);
}

void cMiniGamePeriscope::Update(float dt) {
  cMiniGameForm::Update(dt);
  // Solving is checked before any movement of this frame.
  SolveAtGoal();
  if (mReturning) {
    FlyHome(dt);
  } else if (mPending && !ObjectAnimation().IsAnyPlaying() && !ModelAnimation().IsAnyPlaying()) {
    SettleAfterMove();
  }
}

void cMiniGamePeriscope::SolveAtGoal() {
  // Both tests are needed: mSteps reaches kLastStep only by walking the whole route on it.
  if (!IsSolved() && mPosition == kRoute[size_t(kLastStep)] && mSteps == kLastStep) Solve(PlaySound("victory"));
}

void cMiniGamePeriscope::FlyHome(float dt) {
  mPending = false;
  mReturnTimer -= dt;
  if (mReturnTimer <= 0) {
    mReturning = false;
    SetViewWorld(GetHomeMatrix());
    return;
  }
  // Each frame moves the dt / duration share of the vector in x and y. The final frame sets the
  // home matrix outright, so the leftover from frame timing is not carried.
  const float share = dt / mReturnDuration;
  MoveView(mReturnVector.x * share, mReturnVector.y * share);
}

// The next move starts where this one ended.
void cMiniGamePeriscope::SettleAfterMove() {
  if (mView != nullptr) mView->ObjectAnimation().CaptureBase(true);
  mPending = false;
}
