/*
 * Runs the ring puzzle as a two-click swap. SelectPieceUnderPointer marks a piece and the place
 * under it. SwapWithPieceUnderPointer parents both pieces to their places and starts each place's
 * flight to the other's number. Update calls EndSwap once the subtree is quiet, handing the pieces
 * back to the minigame and flying the places home. While both pieces are set, input is ignored.
 * Any Update not skipped tests whether every piece lies on the place named after its own index.
 */
#include "minigames/cMiniGamePicture.h"

#include <algorithm>
#include <cmath>

#include "minigames/DialTurn.h"
#include "platform/input/KeyCodes.h"
#include "source/impl/ControlInput.h"

cMiniGamePicture::cMiniGamePicture(cGameObject* parent) : cMiniGameForm("picture", parent) {
  for (int32_t ring = 0; ring < kRings; ++ring) {
    const std::string number = std::to_string(ring + 1);
    // Ring k collects "ring_k_1", "ring_k_2", ... as pieces and "dummy_k_1", ... as places, so
    // list index i is number i + 1.
    CollectNumberedChildren(mPieces[size_t(ring)], "ring_" + number + "_", 1);
    CollectNumberedChildren(mPlaces[size_t(ring)], "dummy_" + number + "_", 1);
  }
  BindSound("switch", "wood_take");
}

// A swap cut short by closing is taken back: the base's "start" has flown the places home with
// their pieces, which are handed back to the minigame where they now lie.
void cMiniGamePicture::Open() {
  cMiniGameForm::Open();
  if (mSelected != nullptr && mSecond != nullptr) EndSwap();
  for (const auto& pieces : mPieces) {
    for (cGameObject* piece : pieces) piece->SetColor(1, 1, 1, 1);
  }
  for (const auto& places : mPlaces) {
    for (cGameObject* place : places) place->SetHidden(true);
  }
  mFirstPlace = mSecondPlace = mSelected = mSecond = nullptr;
  mSkipOneUpdate = false;
}

std::string cMiniGamePicture::PlaceOf(cGameObject* piece, int32_t ring) const {
  const D3DXVECTOR3 centre = WorldBoxCentre(piece);
  for (cGameObject* place : mPlaces[size_t(ring)]) {
    const D3DXVECTOR3 spot = WorldBoxCentre(place);
    // Only x and y count. A spot at (0,0) and a centre at (6,8) are 10 apart, which is not under
    // 10, so the piece is not on that place.
    if (std::hypot(spot.x - centre.x, spot.y - centre.y) < kPlaceReach) return place->GetName();
  }
  return "";
}

bool cMiniGamePicture::HandleInput() {
  if (IsSolved() || (mSelected != nullptr && mSecond != nullptr)) return false;
  if (IsKeyPressed(DIK_F5)) CheckCompletion();
  if (!IsLeftButtonPressed()) return false;
  // World transforms are refreshed so the pointer tests see where the pieces have landed now.
  RefreshTransforms(this);
  if (mSelected != nullptr) {
    SwapWithPieceUnderPointer();
  } else {
    SelectPieceUnderPointer();
  }
  return false;
}

void cMiniGamePicture::SelectPieceUnderPointer() {
  for (int32_t ring = 0; ring < kRings; ++ring) {
    for (cGameObject* piece : mPieces[size_t(ring)]) {
      // The first piece under the pointer, taking rings in order, is selected.
      if (!IsUnderPointer(piece)) continue;
      mSelected = piece;
      mFirstPlace = PlaceUnderPointer(ring);
      mRing = ring;
      piece->SetColor(kSelectedShade, kSelectedShade, kSelectedShade, 1);
      return;
    }
  }
}

// A piece that lies on no place stays where it is: it is handed to no place, and the swap ends
// at the next quiet update like any other.
void cMiniGamePicture::SwapWithPieceUnderPointer() {
  for (cGameObject* piece : mPieces[size_t(mRing)]) {
    if (piece == mSelected || !IsUnderPointer(piece)) continue;
    mSecondPlace = PlaceUnderPointer(mRing);
    mSecond = piece;
    // The numbers are read before reparenting, and a missing place counts as 0. With places
    // dummy_2_3 and dummy_2_5, the first place plays "fly_to_5" and the second "fly_to_3".
    const int32_t first = PlaceNumber(mRing, mFirstPlace), second = PlaceNumber(mRing, mSecondPlace);
    if (mFirstPlace != nullptr) mSelected->SetParent(mFirstPlace, true);
    if (mSecondPlace != nullptr) mSecond->SetParent(mSecondPlace, true);
    FlyTo(mFirstPlace, second);
    FlyTo(mSecondPlace, first);
    PlaySound("switch");
    // Skipping the next Update keeps it from ending the swap, or testing completion, before the
    // new flights have begun.
    mSkipOneUpdate = true;
    mSelected->SetColor(1, 1, 1, 1);
    return;
  }
  // A click on no other piece of the same ring drops the selection without swapping.
  mSelected->SetColor(1, 1, 1, 1);
  mSelected = nullptr;
  mFirstPlace = nullptr;
}

cGameObject* cMiniGamePicture::PlaceUnderPointer(int32_t ring) const {
  for (cGameObject* place : mPlaces[size_t(ring)]) {
    if (IsUnderPointer(place)) return place;
  }
  return nullptr;
}

int32_t cMiniGamePicture::PlaceNumber(int32_t ring, cGameObject* place) const {
  const auto& places = mPlaces[size_t(ring)];
  const auto found = std::find(places.begin(), places.end(), place);
  return place != nullptr && found != places.end() ? int32_t(found - places.begin()) + 1 : 0;
}

void cMiniGamePicture::FlyTo(cGameObject* place, int32_t number) {
  if (place != nullptr) place->ObjectAnimation().PlayMotion("fly_to_" + std::to_string(number));
}

void cMiniGamePicture::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (mSkipOneUpdate) {
    mSkipOneUpdate = false;
    return;
  }
  if (mSelected != nullptr && mSecond != nullptr && !IsSubtreePlaying()) EndSwap();
  if (!IsSolved()) CheckCompletion();
}

// The pieces stay where the flights left them; the places go back to their own spots.
void cMiniGamePicture::EndSwap() {
  RefreshTransforms(this);
  mSelected->SetParent(this, true);
  mSecond->SetParent(this, true);
  for (cGameObject* place : {mFirstPlace, mSecondPlace}) {
    if (place != nullptr) place->ObjectAnimation().PlayMotion("start");
  }
  mFirstPlace = mSecondPlace = mSelected = mSecond = nullptr;
}

void cMiniGamePicture::CheckCompletion() {
  for (int32_t ring = 0; ring < kRings; ++ring) {
    const auto& pieces = mPieces[size_t(ring)];
    for (size_t index = 0; index < pieces.size(); ++index) {
      // Ring index 1 with piece index 0 must lie on "dummy_2_1". The first miss ends the test, and
      // a ring with no pieces passes.
      const std::string home = "dummy_" + std::to_string(ring + 1) + "_" + std::to_string(index + 1);
      if (PlaceOf(pieces[index], ring) != home) return;
    }
  }
  Solve(PlaySound("victory"));
}
