/*
 * Turns one shaft per click by reading the number of its current "hitN" motion and playing the
 * next one, and records the new number in mTurned. Update solves once mTurned equals the code.
 * Open resets only mTurned, so the shafts keep showing their old positions.
 */
#include "minigames/cMiniGameCodeLock.h"

#include <charconv>

#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameCodeLock";
const std::string kPositionPrefix = "hit";

}  // namespace

cMiniGameCodeLock::cMiniGameCodeLock(const std::string& name, const std::string& frame, const cCode& code,
                                     cGameObject* parent)
    : cMiniGameForm(name, parent), mCode(code) {
  // Transforms are refreshed first so the frame's world box is current; without the frame the
  // border box is left as it was.
  TakeFrame(frame);
  CollectNumberedChildren(mShafts, "vall_", 1);
  if (mShafts.size() != size_t(kShafts)) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "The lock %s has %u shafts instead of %d", name.c_str(),
          unsigned(mShafts.size()), kShafts);
  }
  // Extra shafts are dropped so mTurned, sized for three, covers every index Turn is given.
  if (mShafts.size() > size_t(kShafts)) mShafts.resize(kShafts);
  BindSound("roll", "roll");
  // With or without a border, a click outside the frame closes the lock.
  SetHasBorder(true);
}

void cMiniGameCodeLock::TakeFrame(const std::string& frame) {
  cGameObject* object = FindChild(frame);
  if (object == nullptr) return;
  RefreshTransforms(this);
  object->UpdateWorldBounds();
  SetBorderBox(object->GetWorldBox());
}

void cMiniGameCodeLock::Open() {
  cMiniGameForm::Open();
  mTurned.fill(kNotTurned);
}

int32_t cMiniGameCodeLock::ShownPosition(cGameObject* shaft) {
  const std::string motion = shaft->ObjectAnimation().GetCurrentName();
  if (motion.compare(0, kPositionPrefix.size(), kPositionPrefix) != 0) return 0;
  int32_t position = 0;
  // No digits after the prefix leaves 0; "hit7x" reads 7.
  std::from_chars(motion.data() + kPositionPrefix.size(), motion.data() + motion.size(), position);
  return position;
}

bool cMiniGameCodeLock::HandleInput() {
  if (IsSolved() || !IsLeftButtonPressed()) return false;
  for (size_t index = 0; index < mShafts.size(); ++index) {
    if (mShafts[index]->Collision().HitTest(mShafts[index]->GetLocalPickRay())) {
      Turn(index);
      break;
    }
  }
  return false;
}

// The motion channel alone turns the shaft: its name is the position it shows.
void cMiniGameCodeLock::Turn(size_t shaft) {
  const int32_t shown = ShownPosition(mShafts[shaft]);
  // Out-of-range values and 10 wrap to 1: 0 → 1, 3 → 4, 10 → 1.
  const int32_t next = shown >= 1 && shown < kPositions ? shown + 1 : 1;
  PlaySound("roll");
  mShafts[shaft]->ObjectAnimation().PlayMotion(kPositionPrefix + std::to_string(next));
  mTurned[shaft] = next;
}

void cMiniGameCodeLock::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (!IsSolved() && mTurned == mCode) Solve(kWinDelay);
}
