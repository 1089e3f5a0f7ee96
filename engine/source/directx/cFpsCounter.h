#pragma once
// The frame rate as the statistics overlay shows it: frames counted as they are drawn, divided
// by the time they took, recomputed once at least a second has gathered.

class cFpsCounter {
 public:
  void CountFrame() { ++mFrames; }
  // Adds the frame step; from a second on, the rate is taken and both counts start again.
  void Update(float dt);

  float GetRate() const { return mRate; }
  int GetFrames() const { return mFrames; }
  float GetElapsed() const { return mElapsed; }

 private:
  int mFrames = 0;
  float mElapsed = 0;
  float mRate = 0;
};
