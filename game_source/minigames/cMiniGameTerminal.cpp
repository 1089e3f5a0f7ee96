#include "minigames/cMiniGameTerminal.h"

#include <algorithm>

#include "minigames/DigitDisplay.h"
#include "source/core/cLog.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameTerminal";

}  // namespace

cMiniGameTerminal::cMiniGameTerminal(cGameObject* parent) : cMiniGameForm("terminal", parent) {
  CollectNumberedChildren(mButtons, "button", 0);
  CollectNumberedChildren(mDisplay, "code", 0);
  if (mDisplay.size() < kPlaces) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "The terminal shows %u of its %u places", unsigned(mDisplay.size()),
          unsigned(kPlaces));
  }
  for (cGameObject* button : mButtons) {
    button->SetEventHandler("on_click", MakeDelegate(this, &cMiniGameTerminal::OnButtonClick));
  }
  BindSound("metal_cut", "metal_cut");
}

void cMiniGameTerminal::Open() {
  cMiniGameForm::Open();
  mEntry.clear();
  RefreshDisplay();
}

// Keys are not taken while "mistake" plays, nor once solved: a digit after the code would
// otherwise make a wrong entry and play "mistake" over "correct".
void cMiniGameTerminal::OnButtonClick(cGameObject* sender) {
  auto found = std::find(mButtons.begin(), mButtons.end(), sender);
  if (found == mButtons.end() || IsSolved() || ObjectAnimation().IsMotionPlaying("mistake")) return;
  mEntry += std::to_string(found - mButtons.begin());
  if (mEntry.size() >= kPlaces) Judge();
  RefreshDisplay();
}

void cMiniGameTerminal::Judge() {
  if (mEntry == kCode) {
    ObjectAnimation().PlayMotion("correct");
    Solve(ObjectAnimation().GetMotionLength("correct"));
  } else {
    ObjectAnimation().PlayMotion("mistake");
  }
}

// A wrong entry stays shown until "mistake" has ended.
void cMiniGameTerminal::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (IsSolved() || ObjectAnimation().IsAnyPlaying() || mEntry.size() < kPlaces) return;
  mEntry.clear();
  RefreshDisplay();
}

void cMiniGameTerminal::RefreshDisplay() { ShowDigits(mDisplay, mEntry, kPlaces, kBlank); }
