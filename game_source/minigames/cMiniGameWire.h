#pragma once
// "wire": a wire cut in three snips. Each click anywhere in the window, once the previous snip has
// ended, plays the next "hit<N>"; halfway through it the wire breaks a little ("break<N>" and
// "metal_cut"). After the third snip has ended the puzzle is solved and closes with "win" 1 s later.

#include <cstdint>

#include "minigames/cMiniGameForm.h"

class cMiniGameWire : public cMiniGameForm {
 public:
  static constexpr int32_t kCuts = 3;
  static constexpr float kWinDelay = 1.0f;
  // The fraction of a snip at which the wire breaks.
  static constexpr float kBreakPoint = 0.5f;

  explicit cMiniGameWire(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  int32_t GetCutCount() const { return mCuts; }

 private:
  void PlayOnSubtree(const std::string& name);
  bool IsPastBreakPoint() const;

  int32_t mCuts = 0;
  // The current snip has not yet reached its break point.
  bool mPending = false;
  // The current snip's own clock: the subtree's other motions (the skip charge) run on their own.
  float mSnipTime = 0;
  float mSnipLength = 0;
};
