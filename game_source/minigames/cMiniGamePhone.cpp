/*
 * Lets the phone's keys be pressed with nothing to solve. The constructor gathers the numbered
 * keys and then any of the named keys present. HandleInput hides the key under a fresh left click
 * and shows it again once the mouse button is up. Open shows every key again, and mHeld is the
 * only key hidden at a time.
 */
#include "minigames/cMiniGamePhone.h"

#include "source/impl/ControlInput.h"

cMiniGamePhone::cMiniGamePhone(cGameObject* parent) : cMiniGameForm("phone", parent) {
  CollectNumberedChildren(mButtons, "button_", 0);
  for (const char* name :
       {"button_lt", "button_t", "button_rt", "button_b", "button_talk", "button_end", "button_lb", "button_rb"}) {
    if (cGameObject* button = FindChild(name)) mButtons.push_back(button);
  }
  BindSound("metal_cut", "metal_cut");
}

void cMiniGamePhone::Open() {
  cMiniGameForm::Open();
  for (cGameObject* button : mButtons) button->SetVisible(true);
  mHeld = nullptr;
}

// A hit is the pick ray on the key's own collision shape; of keys hit at once the last is held.
bool cMiniGamePhone::HandleInput() {
  if (IsSolved()) return false;
  if (IsLeftButtonPressed()) {
    // The key hidden by the previous click shows again before the new hit test.
    ReleaseHeld();
    for (cGameObject* button : mButtons) {
      if (button->Collision().HitTest(button->GetLocalPickRay())) mHeld = button;
    }
    if (mHeld != nullptr) mHeld->SetVisible(false);
  } else if (mHeld != nullptr && !IsLeftButtonDown()) {
    ReleaseHeld();
  }
  return false;
}

void cMiniGamePhone::ReleaseHeld() {
  if (mHeld != nullptr) mHeld->SetVisible(true);
  mHeld = nullptr;
}
