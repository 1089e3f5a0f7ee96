#pragma once
// "picture": a picture cut into pieces that lie on three rings. A click selects a piece, a click
// on another piece of the same ring swaps the two: each rides the place ("dummy") under it through
// that place's motion "fly_to_" + the other place's number, and once both flights have ended the
// places fly back ("start") and leave the pieces where they landed. The picture is whole when
// piece N of ring k lies on place N of ring k; F5 tests that at once.
//
// The places are hidden from drawing, not made invisible: an invisible place would neither move
// (the scene updates visible objects only) nor show the piece it carries.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGamePicture : public cMiniGameForm {
 public:
  static constexpr int32_t kRings = 3;
  // A piece lies on a place when their centres are closer than this in x and y.
  static constexpr float kPlaceReach = 10;
  static constexpr float kSelectedShade = 0.7f;

  explicit cMiniGamePicture(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  // Ring 0..2 of the scene's rings 1..3.
  const std::vector<cGameObject*>& GetPieces(int32_t ring) const { return mPieces[size_t(ring)]; }
  const std::vector<cGameObject*>& GetPlaces(int32_t ring) const { return mPlaces[size_t(ring)]; }
  cGameObject* GetSelected() const { return mSelected; }
  cGameObject* GetSecond() const { return mSecond; }
  // The name of the first place of the ring whose centre is within reach of the piece's; empty.
  std::string PlaceOf(cGameObject* piece, int32_t ring) const;

 private:
  void SelectPieceUnderPointer();
  void SwapWithPieceUnderPointer();
  cGameObject* PlaceUnderPointer(int32_t ring) const;
  // 1 + the place's index in the ring's list; 0 when it is not there.
  int32_t PlaceNumber(int32_t ring, cGameObject* place) const;
  void FlyTo(cGameObject* place, int32_t number);
  void EndSwap();
  void CheckCompletion();

  std::array<std::vector<cGameObject*>, kRings> mPieces;
  std::array<std::vector<cGameObject*>, kRings> mPlaces;
  cGameObject* mFirstPlace = nullptr;
  cGameObject* mSecondPlace = nullptr;
  cGameObject* mSelected = nullptr;
  cGameObject* mSecond = nullptr;
  int32_t mRing = 0;
  bool mSkipOneUpdate = false;
};
