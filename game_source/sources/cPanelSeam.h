#pragma once
// What the rest of the game asks of the game panel, and the one place the panel is reached
// through. The game panel implements it; until it exists a test stands in a small panel of its
// own. The panel is optional everywhere: GetPanelSeam gives null while there is none, and every
// caller checks.

#include <cstdint>
#include <string>

class cGameObject;

class cPanelSeam {
 public:
  virtual ~cPanelSeam();

  // Whether the aims pop-up ("objectives") shows on a shown panel.
  virtual bool IsObjectivesVisible() const = 0;
  // Whether the scene's pick ray hits the panel (its collision, then its visible and enabled
  // children).
  virtual bool HitTest() = 0;
  // Whether the pick ray, taken into the space of the panel's "hint_button", hits its local box.
  virtual bool HitsHintButton() = 0;
  // While false the panel keeps its hint button disabled.
  virtual void SetHintAllowed(bool allowed) = 0;
  // The empty text hides the tooltip.
  virtual void SetTooltip(const std::u16string& text) = 0;

  // Whether an inventory slot shows the item with at least count of it; count 0 asks only
  // whether the item is in the inventory.
  virtual bool HasInventory(const std::string& item, int32_t count) const = 0;
  // The item held on the cursor; empty when nothing is held.
  virtual std::string GetCursorItemName() const = 0;
  // Empties the inventory display.
  virtual void ClearInventory() = 0;
  // The object stops following the mouse and goes back where it was first attached; null
  // releases every carried object, last first.
  virtual void DetachFromCursor(cGameObject* object) = 0;
  // Closes the panel; hideAtOnce hides it without its disappear animation.
  virtual void ClosePanel(bool hideAtOnce) = 0;

  // The pointer is over the hint button, or a panel control took the click, in this frame: the
  // location then leaves the object under the pointer alone.
  virtual bool IsPointerOnPanel() const = 0;
  // The item held on the cursor goes back to its slot; nothing when a slot was clicked in this
  // frame.
  virtual void DropCursorItem() = 0;
  // The in-game options window is visible or the travel map works: the location pauses.
  virtual bool IsOptionsOrMapOpen() const = 0;
  // Plays the named animation on both channels of the panel ("glow" when the hint charge is full).
  virtual void PlayPanelAnimation(const std::string& name) = 0;
};

// The panel the game talks to; null when there is none. Set from the loading thread, read on the
// main thread.
cPanelSeam* GetPanelSeam();
void SetPanelSeam(cPanelSeam* panel);
// Clears it only when it still is that panel, so an old panel going away leaves a new one alone.
void ClearPanelSeam(cPanelSeam* panel);
