#pragma once
// A lock of three number shafts, each turned by clicks through "hit1".."hit10", that opens one
// second after the three show the lock's code (no jingle). A shaft goes on from the motion it
// shows, also after the lock was closed and opened again, but after every opening each shaft must
// be turned again before the code counts. The lock's frame, not its border, bounds the area in
// which a click does not close it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameCodeLock : public cMiniGameForm {
 public:
  static constexpr int kShafts = 3;
  static constexpr int32_t kPositions = 10;
  static constexpr int32_t kNotTurned = -1;
  static constexpr float kWinDelay = 1.0f;
  using cCode = std::array<int32_t, kShafts>;

  // name is the registry's; frame is the direct child that frames the shafts.
  cMiniGameCodeLock(const std::string& name, const std::string& frame, const cCode& code, cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  // "vall_1", "vall_2", ... up to the first missing number, at most kShafts.
  const std::vector<cGameObject*>& GetShafts() const { return mShafts; }
  // The position each shaft was turned to since Open, kNotTurned before.
  const cCode& GetTurnedPositions() const { return mTurned; }
  const cCode& GetCode() const { return mCode; }
  // The position a shaft shows: N of its current motion "hitN", 0 without one.
  static int32_t ShownPosition(cGameObject* shaft);

 private:
  void TakeFrame(const std::string& frame);
  void Turn(size_t shaft);

  const cCode mCode;
  std::vector<cGameObject*> mShafts;
  cCode mTurned{kNotTurned, kNotTurned, kNotTurned};
};
