#pragma once
// What the main loop drives each pass: the game's update and render, and its idle hook while
// the window is inactive.

class cFrameListener {
 public:
  // Whether the graphics device can draw.
  virtual bool IsReady() = 0;
  virtual ~cFrameListener() = default;
  // dt in seconds; false ends the loop after this frame's Render.
  virtual bool Update(float dt) = 0;
  virtual void OnInactive() {}
  virtual void Render() = 0;
};
