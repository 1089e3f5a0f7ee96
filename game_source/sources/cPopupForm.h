#pragma once
// The modal base of the pop-ups (comics, movies) and the travel map: opening also sets keepOpen,
// which a pop-up clears to close itself from its own update once it works.

#include <string>

#include "source/windows/cModalWindow.h"

class cPopupForm : public cModalWindow {
 public:
  cPopupForm(const std::string& name, cGameObject* parent) : cModalWindow(name, parent) {}

  void Open() override;

  bool IsKeptOpen() const { return mKeepOpen; }

 protected:
  // The window keeps its orientation and x, y and goes to the depth z.
  void PlaceAtDepth(float z);

  bool mKeepOpen = false;
};
