#pragma once
// A game panel for tests: it answers the panel seam from fields the test sets and records what
// the game told it. It stands in as the game's panel while it lives.

#include <string>

#include "sources/cPanelSeam.h"

struct cTestPanel : cPanelSeam {
  cTestPanel() { SetPanelSeam(this); }

  bool IsObjectivesVisible() const override { return objectivesVisible; }
  bool HitTest() override { return hit; }
  bool HitsHintButton() override { return hintHit; }
  void SetHintAllowed(bool allowed) override { hintAllowed = allowed; }
  void SetTooltip(const std::u16string& text) override { tooltip = text; }

  bool objectivesVisible = false;
  bool hit = false;
  bool hintHit = false;
  bool hintAllowed = true;
  std::u16string tooltip = u"<untouched>";
};
