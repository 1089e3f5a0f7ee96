#pragma once
// A game panel for tests: it answers the panel seam from fields the test sets and records what
// the game told it. It stands in as the game's panel while it lives.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sources/cPanelSeam.h"

struct cTestPanel : cPanelSeam {
  cTestPanel() { SetPanelSeam(this); }

  bool IsObjectivesVisible() const override { return objectivesVisible; }
  bool HitTest() override { return hit; }
  bool HitsHintButton() override { return hintHit; }
  void SetHintAllowed(bool allowed) override { hintAllowed = allowed; }
  void SetTooltip(const std::u16string& text) override { tooltip = text; }
  bool HasInventory(const std::string& item, int32_t count) const override {
    auto found = inventory.find(item);
    return found != inventory.end() && found->second >= count;
  }
  std::string GetCursorItemName() const override { return cursorItem; }
  void ClearInventory() override {
    inventory.clear();
    ++inventoryClears;
  }
  void DetachFromCursor(cGameObject* object) override { detached.push_back(object); }
  void ClosePanel(bool hideAtOnce) override { closes.push_back(hideAtOnce); }
  bool IsPointerOnPanel() const override { return pointerOnPanel; }
  void DropCursorItem() override { ++cursorDrops; }
  bool IsOptionsOrMapOpen() const override { return optionsOrMapOpen; }
  void PlayPanelAnimation(const std::string& name) override { animations.push_back(name); }

  bool objectivesVisible = false;
  bool hit = false;
  bool hintHit = false;
  bool hintAllowed = true;
  std::u16string tooltip = u"<untouched>";
  // Item -> count held.
  std::map<std::string, int32_t> inventory;
  std::string cursorItem;
  int inventoryClears = 0;
  // What DetachFromCursor was given, in order (null: everything).
  std::vector<cGameObject*> detached;
  // Each ClosePanel's hideAtOnce, in order.
  std::vector<bool> closes;
  bool pointerOnPanel = false;
  int cursorDrops = 0;
  bool optionsOrMapOpen = false;
  // What PlayPanelAnimation was given, in order.
  std::vector<std::string> animations;
};
