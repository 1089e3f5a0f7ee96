/*
 * Turns the safe's dial by dragging its handle, maps the dial position to a symbol through fixed
 * sectors, and checks each release against the combination. HandleInput starts a drag on a press
 * over the handle, calls Turn while the button stays down and LetGo once it is released. Turn
 * accumulates the position and drives both "rotate" animations through ShowPosition; LetGo
 * advances mProgress. mTurnSoundTimer is shared by Turn and Update so the turn sound repeats only
 * after a pause of silence.
 */
#include "minigames/cMiniGameSafe.h"

#include <string>

#include "minigames/DialTurn.h"
#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameSafe";
// Twice the pointer's angle about the pivot turns the dial.
constexpr float kTurnScale = 2;

}  // namespace

const std::vector<cMiniGameSafe::cSector>& cMiniGameSafe::Sectors() {
  // Symbol 0 straddles the wrap point, so it has two sectors: one at the top end of the range and
  // one at the bottom. Both bounds of a sector are inclusive.
  static const std::vector<cSector> sectors = {
      {0.968445f, 1.0f, 0},      {0.0f, 0.026828f, 0},      {0.089345f, 0.139443f, 1},
      {0.208063f, 0.263571f, 2}, {0.326333f, 0.36976f, 3},  {0.467139f, 0.524104f, 4},
      {0.619889f, 0.675731f, 5}, {0.733924f, 0.791207f, 6}, {0.861323f, 0.905544f, 7},
  };
  return sectors;
}

// For example, 0.5 lies in 0.467139..0.524104 and gives symbol 4, while 0.05 falls between sectors
// and gives kNoSymbol.
int32_t cMiniGameSafe::SymbolAt(float position) {
  for (const cSector& sector : Sectors()) {
    if (sector.from <= position && position <= sector.to) return sector.symbol;
  }
  return kNoSymbol;
}

// A missing symbol leaves a null in its place: matching it lights nothing but still counts.
cMiniGameSafe::cMiniGameSafe(cGameObject* parent) : cMiniGameForm("safe", parent) {
  mHandle = FindChild("handle");
  for (int32_t symbol = 1; symbol <= kSymbols; ++symbol) {
    const std::string name = "symbol_" + std::to_string(symbol) + "_active";
    // Nulls are pushed too, so that slot s still holds "symbol_(s+1)_active".
    mSymbols.push_back(FindChild(name));
    if (mSymbols.back() == nullptr) {
      LogAt(cLog::kWarning, kSourceFile, __LINE__, "The safe has no %s", name.c_str());
    }
  }
  // The pivot is fixed at construction. With no handle it stays at the origin, but HandleInput
  // then ignores all input.
  if (mHandle != nullptr) mPivot = WorldBoxCentre(mHandle);
  BindSound("rotate", "safe_rotate");
  BindSound("match", "bingo");
}

void cMiniGameSafe::Open() {
  cMiniGameForm::Open();
  mPosition = 0;
  mDragging = false;
  // Both animations are started and stopped at once; from then on only ShowPosition moves them.
  ModelAnimation().Play("rotate");
  ObjectAnimation().PlayMotion("rotate");
  ModelAnimation().StopAll();
  ObjectAnimation().StopAll();
  // At 0 the sound cannot play yet: Turn needs the timer below zero, so at least one Update must
  // first run while the sound is silent.
  mTurnSoundTimer = 0;
  mProgress = 0;
}

bool cMiniGameSafe::HandleInput() {
  if (IsSolved() || mHandle == nullptr) return false;
  const D3DXVECTOR3& point = GetGameScene()->GetPickRay().origin;
  if (!mDragging) {
    if (IsLeftButtonPressed() && mHandle->Collision().HitTest(mHandle->GetLocalPickRay())) {
      mAnchor = point;
      mDragging = true;
    }
  } else if (IsLeftButtonDown()) {
    // A turn runs only once the pointer has moved off the anchor.
    if (!IsSamePoint(point, mAnchor)) Turn(point);
  } else {
    mDragging = false;
    LetGo();
  }
  return false;
}

void cMiniGameSafe::Turn(const D3DXVECTOR3& point) {
  // The step is a fraction of a turn, twice the pointer's angle. A quarter turn of the pointer
  // gives 0.5, which is half the dial.
  const float step = kTurnScale * TurnAbout(mPivot, mAnchor, point).Signed();
  // Moving the anchor makes each step measure only the motion since the last call.
  mAnchor = point;
  mPosition = WrapTurn(mPosition + step);
  ShowPosition();
  if (!IsSoundPlaying("rotate") && mTurnSoundTimer < 0) {
    PlaySound("rotate");
    mTurnSoundTimer = kTurnSoundPause;
  }
}

void cMiniGameSafe::ShowPosition() {
  ModelAnimation().SetPosition("rotate", mPosition);
  // The same fraction is applied to the object motion's length: position 0.25 of a 4-second motion
  // seeks to 1 second.
  ObjectAnimation().SeekMotion("rotate", ObjectAnimation().GetMotionLength("rotate") * mPosition);
}

void cMiniGameSafe::LetGo() {
  const int32_t symbol = SymbolAt(mPosition);
  // A release between sectors, after completion or on the wrong symbol does nothing, and progress
  // is not reset.
  if (symbol == kNoSymbol || mProgress >= int32_t(kCombination.size()) || symbol != kCombination[size_t(mProgress)]) {
    return;
  }
  if (cGameObject* lit = mSymbols[size_t(symbol)]) {
    lit->ModelAnimation().Play("light");
    lit->ObjectAnimation().PlayMotion("light");
  }
  PlaySound("match");
  ++mProgress;
  // The fourth match of 2, 5, 0, 6 solves the safe.
  if (mProgress >= int32_t(kCombination.size())) Solve(PlaySound("victory"));
}

void cMiniGameSafe::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (!IsSoundPlaying("rotate")) mTurnSoundTimer -= dt;
}
