/*
 * Runs the flute puzzle: opening shows the indicator's first step and every valve closed, then
 * draws a fresh press order. HandleInput starts a press on the valve that was hit. Update waits
 * until the form's motions have ended and then judges the press against mOrder[mProgress]: a right
 * press moves the progress on, a wrong one closes every valve opened so far. Once mProgress
 * reaches the order's length, Update solves the puzzle after the "keys" sound has also ended.
 */
#include "minigames/cMiniGameTube.h"

#include <algorithm>

#include "source/impl/ControlInput.h"
#include "sources/RandomIndex.h"

namespace {

// Motion names count valves and indicator steps from 1.
std::string Numbered(const std::string& prefix, int32_t number, const std::string& suffix) {
  return prefix + std::to_string(number) + suffix;
}

// Valves count from 0 here, so valve 0 plays "klapan_1" followed by the state suffix.
std::string ValveMotion(int32_t index, const std::string& state) { return Numbered("klapan_", index + 1, state); }

// Plays the motion and shows its end pose at once.
void PlayToEnd(cGameObject* object, const std::string& motion, const cGameObject* measured) {
  object->ObjectAnimation().PlayMotion(motion);
  // The seek length comes from measured's animation, so Open can show the form's indicator motion
  // ended by using the first indicator's length.
  object->ObjectAnimation().SeekMotion(motion, measured->ObjectAnimation().GetMaxCurrentLength());
}

}  // namespace

cMiniGameTube::cMiniGameTube(cGameObject* parent) : cMiniGameForm("tube", parent) {
  // The scene numbers these from 1, so index 0 holds child 1, matching ValveMotion's numbering.
  CollectNumberedChildren(mIndicators, "open_", 1);
  CollectNumberedChildren(mValvesOn, "kapan_on_", 1);
  CollectNumberedChildren(mValves, "kapan_off_", 1);
  for (int32_t valve = 1; valve <= kValves; ++valve) {
    BindSound(Numbered("flute", valve, ""), Numbered("flute", valve, ""));
  }
  BindSound("keys", "keys");
}

void cMiniGameTube::Open() {
  cMiniGameForm::Open();
  if (!mIndicators.empty()) PlayToEnd(this, "open_1_on", mIndicators.front());
  ShowValvesClosed();
  DrawOrder();
  // Progress and any pending press are cleared so a reopened puzzle has nothing left to judge.
  mProgress = 0;
  mPressed = nullptr;
}

void cMiniGameTube::ShowValvesClosed() {
  for (size_t index = 0; index < mValves.size(); ++index) {
    cGameObject* valve = mValves[index];
    PlayToEnd(valve, ValveMotion(int32_t(index), "_off_fadein"), valve);
    valve->SetEnabled(true);
    valve->SetVisible(true);
  }
}

// Takes the valves out of a list in random places until it is empty.
void cMiniGameTube::DrawOrder() {
  std::vector<int32_t> left;
  for (int32_t valve = 0; valve < kValves; ++valve) left.push_back(valve);
  mOrder.clear();
  // Each valve is pushed once and then erased, so mOrder holds each of 0..4 once, provided
  // RandomIndex returns an index below the size it is given.
  while (!left.empty()) {
    const size_t at = RandomIndex(left.size());
    mOrder.push_back(left[at]);
    left.erase(left.begin() + ptrdiff_t(at));
  }
}

bool cMiniGameTube::HandleInput() {
  // Input waits while a press is being judged, after the whole order has been pressed, or while
  // any motion still plays.
  if (IsSolvedFlag() || mPressed != nullptr || mProgress >= int32_t(mOrder.size()) || IsAnimating() ||
      !IsLeftButtonPressed()) {
    return false;
  }
  for (size_t index = 0; index < mValves.size(); ++index) {
    cGameObject* valve = mValves[index];
    if (!valve->Collision().HitTest(valve->GetLocalPickRay())) continue;
    // A hit on a disabled valve, one already opened in this run, still ends the search, so that
    // click does nothing.
    if (valve->IsEnabled()) Press(index);
    break;
  }
  return false;
}

void cMiniGameTube::Press(size_t index) {
  mPressed = mValves[index];
  // The valve stays disabled until StartOver, so a valve judged right cannot be pressed twice in
  // one run.
  mPressed->SetEnabled(false);
  if (index < mValvesOn.size()) mValvesOn[index]->SetVisible(true);
  PlaySound(Numbered("flute", int32_t(index) + 1, ""));
  // Both fades play on the form's own animation, so Update judges the press only after both have
  // ended.
  PlayValveMotion(int32_t(index), "_off_fadeout");
  PlayValveMotion(int32_t(index), "_on_fadein");
}

void cMiniGameTube::PlayValveMotion(int32_t index, const std::string& state) {
  ObjectAnimation().PlayMotion(ValveMotion(index, state));
}

void cMiniGameTube::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (IsAnimating()) return;
  if (mPressed != nullptr) {
    Judge();
  } else if (mProgress == int32_t(mOrder.size()) && !IsSolvedFlag() && !IsSoundPlaying("keys")) {
    Solve(PlaySound("victory"));
  }
}

void cMiniGameTube::Judge() {
  const int32_t index = int32_t(std::find(mValves.begin(), mValves.end(), mPressed) - mValves.begin());
  // Cleared before judging so the next press can begin.
  mPressed = nullptr;
  if (index == mOrder[size_t(mProgress)]) {
    MoveOn();
  } else {
    StartOver(index);
  }
}

void cMiniGameTube::MoveOn() {
  // The indicator steps from progress+1 to progress+2: at progress 0 it plays "open_1_off" and
  // "open_2_on", and the fifth right press plays "open_5_off" and "open_6_on".
  ObjectAnimation().PlayMotion(Numbered("open_", mProgress + 1, "_off"));
  ObjectAnimation().PlayMotion(Numbered("open_", mProgress + 2, "_on"));
  ++mProgress;
  if (mProgress < int32_t(mOrder.size())) return;
  ObjectAnimation().PlayMotion("key");
  PlaySound("keys");
}

// The indicator goes back to its first step, as the progress does; the pressed valve and those
// opened before it close.
void cMiniGameTube::StartOver(int32_t index) {
  // At progress 0 the indicator already shows its first step, so it is left alone.
  if (mProgress > 0) {
    ObjectAnimation().PlayMotion(Numbered("open_", mProgress + 1, "_off"));
    ObjectAnimation().PlayMotion(Numbered("open_", 1, "_on"));
  }
  PlayValveMotion(index, "_off_fadein");
  PlayValveMotion(index, "_on_fadeout");
  // The first mProgress entries of mOrder are exactly the valves judged right in this run, so
  // those are the ones that close.
  for (int32_t step = 0; step < mProgress; ++step) {
    PlayValveMotion(mOrder[size_t(step)], "_off_fadein");
    PlayValveMotion(mOrder[size_t(step)], "_on_fadeout");
  }
  mProgress = 0;
  EnableValves();
}

void cMiniGameTube::EnableValves() {
  for (cGameObject* valve : mValves) {
    valve->SetEnabled(true);
    valve->SetVisible(true);
  }
}
