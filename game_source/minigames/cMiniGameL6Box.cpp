/*
 * Drives the four-place keypad. The constructor gathers the keys and the display places.
 * HandleInput turns a fresh left click into a Press for each key under the pointer, and shows the
 * held key again once the mouse button is up. Press hides the key and passes digit keys to Enter,
 * which builds mEntry and then either solves or empties it. The display is redrawn from mEntry
 * after each press and on Open, which also shows every key again.
 */
#include "minigames/cMiniGameL6Box.h"

#include "minigames/DigitDisplay.h"
#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameL6Box";

}  // namespace

cMiniGameL6Box::cMiniGameL6Box(cGameObject* parent) : cMiniGameForm("l6_box", parent) {
  CollectNumberedChildren(mButtons, "button_", 0);
  for (const char* name : {"button_p", "button_on"}) {
    if (cGameObject* button = FindChild(name)) mButtons.push_back(button);
  }
  CollectNumberedChildren(mDisplay, "code", 1);
  // A short display is only logged; construction goes on with the places found.
  if (mDisplay.size() < kPlaces) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "The box shows %u of its %u places", unsigned(mDisplay.size()),
          unsigned(kPlaces));
  }
  BindSound("metal_cut", "metal_cut");
  BindSound("button", "button_click");
}

void cMiniGameL6Box::Open() {
  cMiniGameForm::Open();
  mHeld = nullptr;
  mEntry.clear();
  RefreshDisplay();
  for (cGameObject* button : mButtons) button->SetVisible(true);
}

bool cMiniGameL6Box::HandleInput() {
  if (IsSolved()) return false;
  if (IsLeftButtonPressed()) {
    ReleaseHeld();
    // Each key hit by the pick ray gets its own Press, and each Press first releases the key held
    // before.
    for (size_t key = 0; key < mButtons.size(); ++key) {
      if (mButtons[key]->Collision().HitTest(mButtons[key]->GetLocalPickRay())) Press(key);
    }
  } else if (mHeld != nullptr && !IsLeftButtonDown()) {
    ReleaseHeld();
  }
  return false;
}

// Keys past the digits only move and sound. Of keys hit at once only the last stays held, so
// none stays hidden after the release.
void cMiniGameL6Box::Press(size_t key) {
  ReleaseHeld();
  mHeld = mButtons[key];
  mHeld->SetVisible(false);
  PlaySound("button");
  // The first kDigitKeys entries of mButtons stand for digits by their index, so key 7 enters "7".
  if (key < kDigitKeys) Enter(key);
  RefreshDisplay();
}

void cMiniGameL6Box::Enter(size_t digit) {
  mEntry += std::to_string(digit);
  if (mEntry == kCode) {
    Solve(kWinDelay);
  } else if (mEntry.size() > kPlaces) {
    // For example, "1234" followed by 5 gives "12345". That is longer than four places, so the
    // whole entry empties and the 5 is lost with it.
    mEntry.clear();
  }
}

void cMiniGameL6Box::ReleaseHeld() {
  if (mHeld != nullptr) mHeld->SetVisible(true);
  mHeld = nullptr;
}

void cMiniGameL6Box::RefreshDisplay() { ShowDigits(mDisplay, mEntry, kPlaces, kBlank); }
