#pragma once
// "faces": eight stone heads on an 8 x 8 board must stand so that no two share a row, a column or
// a diagonal. A click lifts a head, a click on a board point glides it there in 0.2 s. After every
// move each head looks along the eight directions; the first head it meets there is a conflict,
// drawn as lit points and rays, and the head shows its attacked look. Eight safe heads win.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameFaces : public cMiniGameForm {
 public:
  static constexpr int32_t kSize = 8;
  static constexpr int32_t kStartRow = 7;
  static constexpr float kGlideTime = 0.2f;
  static constexpr float kLiftScale = 1.1f;
  // The two looks of a head's texture.
  static constexpr float kSafeOffset = 0.5f;
  static constexpr float kAttackedOffset = 0;

  explicit cMiniGameFaces(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  // 10 x row + column.
  static int32_t PointKey(int32_t row, int32_t column) { return 10 * row + column; }
  // A ray between two neighbouring points is found under either order of their keys.
  static int32_t RayKey(int32_t fromKey, int32_t toKey) { return fromKey * 1000 + toKey; }

  const std::vector<cGameObject*>& GetHeads() const { return mHeads; }
  cGameObject* GetPoint(int32_t row, int32_t column) const;
  cGameObject* GetRay(int32_t fromKey, int32_t toKey) const;
  // 0 for an empty cell, g + 1 for head g.
  int32_t GetCell(int32_t row, int32_t column) const { return mCells[size_t(row)][size_t(column)]; }
  cGameObject* GetLiftedHead() const { return mLifted; }
  cGameObject* GetMovingHead() const { return mMoving; }
  // (head, direction) pairs that found another head at the last evaluation.
  int32_t GetConflictCount() const { return mConflicts; }

 private:
  struct cCell {
    int32_t row = 0;
    int32_t column = 0;
  };

  void CollectPoints();
  void CollectRays();
  void ComputeHeadOffsets();
  void PlaceHeadsOnStartRow();
  void PutLiftedBack();
  bool LiftHeadUnderPointer();
  bool MoveHeadToPointUnderPointer(int32_t head);
  void Glide(float dt);
  void Evaluate();
  // The first occupied cell from the cell on in the direction, if any.
  bool Scan(const cCell& from, int32_t rowStep, int32_t columnStep, cCell& found) const;
  void DrawConflict(const cCell& from, const cCell& to);
  void Show(cGameObject* object);
  D3DXMATRIX HeadOn(int32_t head, int32_t row, int32_t column) const;

  std::map<int32_t, cGameObject*> mPoints;
  std::map<int32_t, cGameObject*> mRays;
  std::vector<cGameObject*> mHeads;
  std::vector<D3DXMATRIX> mHeadOffsets;
  std::vector<cCell> mHeadCells;
  std::array<std::array<int32_t, kSize>, kSize> mCells{};
  std::array<std::array<cGameObject*, kSize>, kSize> mPointGrid{};
  cGameObject* mLifted = nullptr;
  D3DXMATRIX mLiftedMatrix;
  cGameObject* mMoving = nullptr;
  D3DXMATRIX mMoveTarget;
  D3DXVECTOR3 mMoveDelta{0, 0, 0};
  float mMoveTime = 0;
  int32_t mConflicts = 0;
};
