#pragma once
// "device": the parts of a machine lie scattered and turned. A click picks a part up and it
// follows the pointer, lifted; right clicks turn it by 30 degrees ("wire_rotate"); the next click
// drops it. Dropped near its home and turned nearly right, it snaps home for good ("connect");
// otherwise it stays where it fell, lifted, until the next pick-up. All parts home solve it.
//
// The angle test looks only at the angle between the part's x axis and the y axis, so a part
// turned by 180 degrees minus its home angle passes too; it snaps to its home pose all the same.

#include <vector>

#include "minigames/cMiniGameForm.h"
#include "source/core/cColor.h"

class cMiniGameDevice : public cMiniGameForm {
 public:
  static constexpr float kTurnDegrees = 30;
  static constexpr int kMaxScatterTurns = 10;
  // Within this distance of home (x and y) and this angle a drop snaps.
  static constexpr float kSnapDistance = 10;
  static constexpr float kSnapAngle = 30;
  // Below the part's rest depth, towards the camera, while carried.
  static constexpr float kLift = 10;
  // The scatter area and, wider, the area a carried part is held in.
  static constexpr float kScatterLeft = 242, kScatterRight = 782, kScatterBottom = 194, kScatterTop = 574;
  static constexpr float kCarryLeft = 192, kCarryRight = 832, kCarryBottom = 144, kCarryTop = 624;
  static constexpr cColor kLooseColor{0.6f, 0.6f, 0.6f, 0.8f};
  static constexpr cColor kCarriedColor{0.8f, 0.8f, 0.8f, 0.9f};
  static constexpr cColor kPlacedColor{1, 1, 1, 1};

  explicit cMiniGameDevice(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  // "mashine_1", "mashine_2", ...; each one's home is its pose in the scene.
  const std::vector<cGameObject*>& GetParts() const { return mParts; }
  const D3DXMATRIX& GetHome(size_t part) const { return mHomes[part]; }
  bool IsPlaced(size_t part) const { return mPlaced[part]; }
  cGameObject* GetHeld() const { return mHeld; }
  float GetRestZ() const { return mRestZ; }
  float GetLiftZ() const { return mLiftZ; }
  // Whether the pose's x axis makes nearly the same angle with the y axis as the home's.
  bool PassesAngleTest(size_t part, const D3DXMATRIX& pose) const;

 private:
  void Scatter(size_t part);
  void PickUp();
  void Drop();
  void Turn();
  void Snap(size_t part);
  size_t IndexOf(const cGameObject* part) const;

  std::vector<cGameObject*> mParts;
  std::vector<D3DXMATRIX> mHomes;
  std::vector<bool> mPlaced;
  float mRestZ = 0;
  float mLiftZ = 0;
  cGameObject* mHeld = nullptr;
};
