#pragma once
// "platens": a memory game on a row of rollers that each sound a note. The game plays a random
// sequence of rollers ("wal1" and the roller's "melody<N>"), then the player repeats it. Five
// rounds of 2 to 6 notes: each repeated round lights the next green lamp and "bingo"; a mistake
// plays "error", lights the red lamps from the round's on and plays a new sequence of the same
// length. Clicks are taken only on the player's turn and while nothing plays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGamePlatens : public cMiniGameForm {
 public:
  static constexpr int32_t kRounds = 5;
  static constexpr float kPause = 1.2f;
  // The note sounds "melody1".."melody6", one per roller.
  static constexpr size_t kNotes = 6;

  explicit cMiniGamePlatens(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  static int32_t NotesOfRound(int32_t round) { return round + 2; }

  const std::vector<cGameObject*>& GetRollers() const { return mRollers; }
  const std::vector<cGameObject*>& GetRedLamps() const { return mRedLamps; }
  const std::vector<cGameObject*>& GetGreenLamps() const { return mGreenLamps; }
  const std::vector<int32_t>& GetSequence() const { return mSequence; }
  int32_t GetRound() const { return mRound; }
  // Notes of the sequence the player has repeated so far.
  int32_t GetRepeated() const { return mInput; }
  // The game plays the sequence or waits to; the player's clicks are ignored.
  bool IsDemonstrating() const { return mDemo; }

 private:
  void DrawSequence();
  void PlayNextNote();
  void PlayRoller(size_t index);
  void OnRollerHit(size_t index);
  void CompleteRound();
  void Fail();
  void StartDemo();
  static void LightLamp(const std::vector<cGameObject*>& lamps, int32_t number);

  std::vector<cGameObject*> mRollers;
  std::vector<cGameObject*> mRedLamps;
  std::vector<cGameObject*> mGreenLamps;
  std::vector<int32_t> mSequence;
  int32_t mPlayback = 0;
  int32_t mInput = 0;
  bool mDemo = false;
  int32_t mRound = 0;
  float mPause = 0;
};
