#pragma once
// The debug overlay in the top-left corner of the screen: the frame rate and the triangles and
// draw calls the frame has counted so far, printed through the text renderer over a screen view
// of its own. The game feeds it the frame step and draws it after the scene and the cursor.

#include "source/directx/cFpsCounter.h"
#include "source/directx/cScreenView.h"

class cFrameStats : public cScreenView {
 public:
  // Layout flags of the printed line.
  static constexpr int kTextFlags = 4;

  using cScreenView::cScreenView;

  // Once a frame, with the frame step.
  void Update(float dt) { mCounter.Update(dt); }
  // Counts the frame and prints the line; depth testing is off for the text and then as before.
  void Draw();

  const cFpsCounter& GetCounter() const { return mCounter; }
  int GetFontId() const { return mFontId; }
  void SetFontId(int id) { mFontId = id; }

 private:
  cFpsCounter mCounter;
  int mFontId = 0;
};
