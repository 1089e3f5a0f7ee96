/*
 * Plays a memory game on the rollers. For each round, Update draws a random sequence and plays it
 * one roller at a time as a demo, then HandleInput lets the player repeat it. A right roller plays
 * its note and advances mInput, and finishing the sequence lights that round's green lamp and
 * starts the next demo. A wrong roller lights the red lamps of the rounds left and starts a demo
 * of a fresh sequence of the same length. Once mRound reaches kRounds, Update solves.
 */
#include "minigames/cMiniGamePlatens.h"

#include <string>

#include "source/impl/ControlInput.h"
#include "sources/RandomIndex.h"

namespace {

const char* const kRollerMotion = "wal1";
const char* const kLampMotion = "fadeon";

// Roller 0 plays "melody1".
std::string NoteOf(size_t roller) { return "melody" + std::to_string(roller + 1); }

}  // namespace

cMiniGamePlatens::cMiniGamePlatens(cGameObject* parent) : cMiniGameForm("platens", parent) {
  CollectNumberedChildren(mRollers, "walik_", 1);
  CollectNumberedChildren(mRedLamps, "lamp_red_", 1);
  CollectNumberedChildren(mGreenLamps, "lamp_green_", 1);
  for (size_t roller = 0; roller < kNotes; ++roller) BindSound(NoteOf(roller), NoteOf(roller));
  BindSound("error", "error");
  BindSound("bingo", "bingo");
}

void cMiniGamePlatens::Open() {
  cMiniGameForm::Open();
  mSequence.clear();
  mPlayback = 0;
  mInput = 0;
  mRound = 0;
  StartDemo();
}

void cMiniGamePlatens::StartDemo() {
  mDemo = true;
  mPause = kPause;
}

void cMiniGamePlatens::Update(float dt) {
  cMiniGameForm::Update(dt);
  mPause -= dt;
  // Each demo waits kPause first; after the last round the wait is skipped and only the solve
  // check runs.
  if (!mDemo || (mPause > 0 && mRound < kRounds)) return;
  if (mRound >= kRounds) {
    // The last green lamp still lights up as the jingle starts.
    if (IsSubtreePlaying() && !IsSolvedFlag()) Solve(PlaySound("victory"));
    return;
  }
  if (mSequence.empty()) DrawSequence();
  // A note starts only when the previous roller's motion has ended.
  if (!IsSubtreePlaying()) PlayNextNote();
}

// No roller follows itself: a repeat moves on to the next roller.
void cMiniGamePlatens::DrawSequence() {
  const int32_t rollers = int32_t(mRollers.size());
  for (int32_t note = 0; note < NotesOfRound(mRound); ++note) {
    int32_t roller = int32_t(RandomIndex(size_t(rollers)));
    // With 4 rollers, a draw of 3 right after 3 becomes 0.
    if (!mSequence.empty() && roller == mSequence.back()) roller = roller + 1 < rollers ? roller + 1 : 0;
    mSequence.push_back(roller);
  }
  mInput = 0;
  mPlayback = 0;
}

void cMiniGamePlatens::PlayNextNote() {
  // Once every note has played, the demo ends and clicks are taken.
  if (mPlayback >= int32_t(mSequence.size())) {
    mDemo = false;
    return;
  }
  PlayRoller(size_t(mSequence[size_t(mPlayback)]));
  ++mPlayback;
}

void cMiniGamePlatens::PlayRoller(size_t index) {
  if (index < mRollers.size()) mRollers[index]->ObjectAnimation().PlayMotion(kRollerMotion);
  PlaySound(NoteOf(index));
}

bool cMiniGamePlatens::HandleInput() {
  // Clicks count only between demos and while nothing animates, and only the first roller hit
  // counts.
  if (IsSolvedFlag() || mDemo || IsSubtreePlaying() || !IsLeftButtonPressed()) return false;
  for (size_t index = 0; index < mRollers.size(); ++index) {
    cGameObject* roller = mRollers[index];
    if (!roller->Collision().HitTest(roller->GetLocalPickRay())) continue;
    OnRollerHit(index);
    break;
  }
  return false;
}

void cMiniGamePlatens::OnRollerHit(size_t index) {
  // A roller out of order, or any roller past the sequence's end, fails the round.
  if (mInput >= int32_t(mSequence.size()) || int32_t(index) != mSequence[size_t(mInput)]) {
    Fail();
    return;
  }
  PlayRoller(index);
  ++mInput;
  if (mInput == int32_t(mSequence.size())) CompleteRound();
}

void cMiniGamePlatens::CompleteRound() {
  PlaySound("bingo");
  mSequence.clear();
  // Round index 0 lights green lamp 1.
  LightLamp(mGreenLamps, mRound + 1);
  ++mRound;
  StartDemo();
}

void cMiniGamePlatens::Fail() {
  PlaySound("error");
  // In round index 1, red lamps 2 through kRounds light; green lamps already lit are left as they
  // are.
  for (int32_t lamp = mRound + 1; lamp <= kRounds; ++lamp) LightLamp(mRedLamps, lamp);
  mSequence.clear();
  mInput = 0;
  StartDemo();
}

// Lamps are numbered from 1; a scene with fewer lamps lights none for the missing numbers.
void cMiniGamePlatens::LightLamp(const std::vector<cGameObject*>& lamps, int32_t number) {
  if (number >= 1 && size_t(number) <= lamps.size()) lamps[size_t(number - 1)]->ObjectAnimation().PlayMotion(kLampMotion);
}
