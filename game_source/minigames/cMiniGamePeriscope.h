#pragma once
// "periscope": a view moved cell by cell over a grid of 6 columns and 8 rows with four direction
// buttons. The view must follow one fixed route; the lamp shows green while the view is on it and
// red after a wrong step, until the view stands again on the last route cell reached. The centre
// button flies the view home and starts the route again. Reaching the route's last cell along the
// whole route solves the puzzle.
//
// The view "esb" stands on its cell; each step moves it one cell at once while its children play
// the step's motion ("left", "right", "up", "down") from the cell left to the new one.

#include <array>
#include <cstdint>

#include "minigames/cMiniGameForm.h"

class cMiniGamePeriscope : public cMiniGameForm {
 public:
  static constexpr int32_t kColumns = 6;
  static constexpr int32_t kRows = 8;
  static constexpr int32_t kRouteLength = 30;
  static constexpr int32_t kLastStep = kRouteLength - 1;
  // The return flight's pace: seconds per world unit.
  static constexpr float kReturnSecondsPerUnit = 0.0005f;
  // How far the view moves per cell, in world units.
  static constexpr float kCellSize = 100;

  struct cCell {
    int32_t row = 0;
    int32_t column = 0;
    bool operator==(const cCell&) const = default;
  };
  // Entry k is where the view stands after k steps along the route; entry 0 is the start.
  static const std::array<cCell, kRouteLength> kRoute;

  explicit cMiniGamePeriscope(cGameObject* parent);

  // All input comes through the buttons' on_click.
  bool HandleInput() override { return false; }
  void Update(float dt) override;
  void Open() override;

  void OnLeft(cGameObject* sender);
  void OnRight(cGameObject* sender);
  void OnUp(cGameObject* sender);
  void OnDown(cGameObject* sender);
  void OnCenter(cGameObject* sender);

  cCell GetPosition() const { return mPosition; }
  int32_t GetStepCount() const { return mSteps; }
  bool IsOffRoute() const { return mOffRoute; }
  bool IsPending() const { return mPending; }
  bool IsReturning() const { return mReturning; }
  cGameObject* GetView() const { return mView; }
  // The view's home in the world: its place in the minigame, wherever the minigame stands now.
  D3DXMATRIX GetHomeMatrix() const;

 private:
  void Step(int32_t rowChange, int32_t columnChange, const char* motion);
  void CheckRoute();
  void PlayOnSubtree(const char* name);
  void SolveAtGoal();
  void FlyHome(float dt);
  void SettleAfterMove();
  void MoveView(float dx, float dy);
  void SetViewWorld(const D3DXMATRIX& world);

  int32_t mSteps = 0;
  cGameObject* mView = nullptr;
  cGameObject* mScope = nullptr;
  // The view's place in the minigame as the scene sets it: the game command places the
  // minigame only after building it, so a world matrix taken then would be stale.
  D3DXMATRIX mHomeLocal;
  cGameObject* mWindow = nullptr;
  bool mPending = false;
  bool mReturning = false;
  D3DXVECTOR3 mReturnVector{0, 0, 0};
  float mReturnTimer = 0;
  float mReturnDuration = 0;
  cCell mPosition;
  bool mOffRoute = false;
};
