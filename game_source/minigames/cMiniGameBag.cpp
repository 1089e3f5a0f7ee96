/*
 * Runs the bag lock. Each click turns at most one roller, stores its position as a motion name and
 * re-checks the combination. While matched, Update waits for the bag's animations to rest, plays
 * "open" on the first rest and solves with the victory sound on a later one. Open clears the
 * positions and both flags.
 */
#include "minigames/cMiniGameBag.h"

#include <cstdlib>

#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameBag";
const std::string kPositionPrefix = "hit";

}  // namespace

cMiniGameBag::cMiniGameBag(cGameObject* parent) : cMiniGameForm("bag", parent) {
  for (const char* name : kRollerNames) {
    if (cGameObject* roller = FindChild(name)) {
      mRollers.push_back(roller);
    } else {
      // A missing roller is left out; never turned, it reads 6 in every check.
      LogAt(cLog::kError, kSourceFile, __LINE__, "The bag has no roller %s", name);
    }
  }
  BindSound("roll", "roll");
}

void cMiniGameBag::Open() {
  cMiniGameForm::Open();
  mPositions.clear();
  mMatched = false;
  mOpenPlayed = false;
}

int cMiniGameBag::GetPosition(const std::string& roller) const {
  auto found = mPositions.find(roller);
  if (found == mPositions.end()) return kPositions;
  return std::atoi(found->second.c_str() + kPositionPrefix.size());
}

// One roller at most turns per click; every click, on a roller or not, judges the combination.
bool cMiniGameBag::HandleInput() {
  if (IsSolved() || !IsLeftButtonPressed()) return false;
  for (cGameObject* roller : mRollers) {
    if (roller->Collision().HitTest(roller->GetLocalPickRay())) {
      Turn(roller);
      break;
    }
  }
  // A click that breaks the combination clears mMatched before "open" can start.
  mMatched = IsCombinationSet();
  return false;
}

void cMiniGameBag::Turn(cGameObject* roller) {
  PlaySound("roll");
  // Position 6 wraps to 1: 6 → 1, 1 → 2, 5 → 6.
  const int next = GetPosition(roller->GetName()) % kPositions + 1;
  const std::string motion = kPositionPrefix + std::to_string(next);
  mPositions[roller->GetName()] = motion;
  roller->ModelAnimation().Play(motion);
  roller->ObjectAnimation().PlayMotion(motion);
}

bool cMiniGameBag::IsCombinationSet() const {
  for (int index = 0; index < kRollers; ++index) {
    if (GetPosition(kRollerNames[index]) != kCombination[index]) return false;
  }
  return true;
}

// Only the bag's own two animation channels are checked.
bool cMiniGameBag::IsAtRest() { return !ObjectAnimation().IsAnyPlaying() && !ModelAnimation().IsAnyPlaying(); }

void cMiniGameBag::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (mMatched && IsAtRest()) PlayOpenOrFinish();
}

// "open" plays once per opening: a combination broken while it plays and set again goes straight
// on to the jingle.
void cMiniGameBag::PlayOpenOrFinish() {
  if (!mOpenPlayed) {
    ObjectAnimation().PlayMotion("open");
    ModelAnimation().Play("open");
    mOpenPlayed = true;
    return;
  }
  // IsSolved keeps Solve to one call while later frames stay matched and at rest.
  if (!IsSolved()) Solve(PlaySound("victory"));
}
