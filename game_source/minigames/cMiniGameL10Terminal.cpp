/*
 * Runs a terminal puzzle in which up to two pressed buttons are held, shown by hiding them. mOlder
 * and mNewer keep the two latest presses; pressing a held button releases it, and a third press
 * releases the older one. The puzzle solves when the held pair is the two buttons kAnswer names,
 * in either order.
 */
#include "minigames/cMiniGameL10Terminal.h"

#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameL10Terminal";

}  // namespace

cMiniGameL10Terminal::cMiniGameL10Terminal(cGameObject* parent) : cMiniGameForm("l10_terminal", parent) {
  // kAnswer entries index this list: numbered buttons from button_0 first, then button_in and
  // button_number.
  CollectNumberedChildren(mButtons, "button_", 0);
  for (const char* name : {"button_in", "button_number"}) {
    if (cGameObject* button = FindChild(name)) mButtons.push_back(button);
  }
  for (size_t place : kAnswer) {
    if (place >= mButtons.size()) {
      LogAt(cLog::kError, kSourceFile, __LINE__, "The terminal has no button %u of its answer", unsigned(place));
    }
  }
  BindSound("metal_cut", "metal_cut");
  BindSound("click", "click");
}

void cMiniGameL10Terminal::Open() {
  cMiniGameForm::Open();
  for (cGameObject* button : mButtons) button->SetVisible(true);
  mOlder = nullptr;
  mNewer = nullptr;
}

// Every button under the pointer is pressed, hidden ones too; every press judges the pair.
bool cMiniGameL10Terminal::HandleInput() {
  if (IsSolved() || !IsLeftButtonPressed()) return false;
  for (cGameObject* button : mButtons) {
    if (button->Collision().HitTest(button->GetLocalPickRay())) Press(button);
  }
  if (IsAnswerHeld()) Solve(kWinDelay);
  return false;
}

void cMiniGameL10Terminal::Press(cGameObject* button) {
  PlaySound("click");
  if (button == mOlder) {
    button->SetVisible(true);
    mOlder = nullptr;
  } else if (button == mNewer) {
    button->SetVisible(true);
    // The older press moves up to newest, so the pair stays ordered by age.
    mNewer = mOlder;
    mOlder = nullptr;
  } else {
    if (mOlder != nullptr) mOlder->SetVisible(true);
    mOlder = mNewer;
    mNewer = button;
    button->SetVisible(false);
  }
}

cGameObject* cMiniGameL10Terminal::AnswerButton(size_t which) const {
  // An out-of-range answer index gives null, so IsAnswerHeld never reports the puzzle solved.
  return kAnswer[which] < mButtons.size() ? mButtons[kAnswer[which]] : nullptr;
}

bool cMiniGameL10Terminal::IsAnswerHeld() const {
  cGameObject* first = AnswerButton(0);
  cGameObject* second = AnswerButton(1);
  if (first == nullptr || second == nullptr) return false;
  return (mOlder == first && mNewer == second) || (mOlder == second && mNewer == first);
}
