/*
 * Shows a list of item lines on a bound page, counts items down as they are found, and animates
 * lines that are crossed out. SetParent binds the page and must come before AddItem; Update must
 * then run every frame to drive the fades and slides. mLines[i] is always shown by
 * mLineObjects[i], and unused objects wait in mFreeObjects. mHomes[i] is both the rest position of
 * mAllObjects[i] and the spot where line i stands. mCrossed records point at line indices and are
 * renumbered when a line leaves, while mMoves records are keyed by object.
 */
#include "sources/cItemTextList.h"

#include <algorithm>
#include <cstddef>

#include "source/core/MathUtils.h"
#include "source/impl/cGameObject.h"
#include "source/sound/cSoundSet.h"

namespace {

const char* const kTextProperty = "text";
const char* const kResetAnimation = "reset";
const char* const kCompleteAnimation = "complete";

// Keeps only the translation and drops any rotation or scale, so Clear puts the objects back
// upright.
D3DXMATRIX PureTranslation(const D3DXVECTOR3& at) {
  D3DXMATRIX matrix;
  D3DXMatrixTranslation(&matrix, at.x, at.y, at.z);
  return matrix;
}

}  // namespace

// The crossout sound is resolved once here, and CrossOut plays this reference.
cItemTextList::cItemTextList() { AssignSoundByName(mCrossoutSound, kCrossoutSound); }

// Examples: ("Coin", 1) gives "Coin", ("Coin", 3) gives "Coinx3", ("", 1) gives "1" and ("", 3)
// gives "3".
std::string cItemTextList::LineLabel(const std::string& text, int32_t count) {
  if (count == 1) return text.empty() ? "1" : text;
  return (text.empty() ? std::string() : text + "x") + std::to_string(count);
}

// Homes are read from the local matrices before any line moves them. Free objects are taken from
// the back of mFreeObjects, so the highest-numbered object is used first.
void cItemTextList::SetParent(cGameObject* page, const std::string& prefix) {
  if (page == mParent) return;
  Clear();
  mParent = page;
  // With a null page the list stays cleared and unbound.
  if (page == nullptr) return;
  page->CollectNumberedChildren(mAllObjects, prefix, 0);
  mFreeObjects = mAllObjects;
  for (cGameObject* object : mAllObjects) mHomes.push_back(TranslationOf(object->GetLocalMatrix()));
}

// The line objects go back home with their rotation and scale reset.
void cItemTextList::Clear() {
  // Homes exist only while a page is bound, so the reset loop runs only then.
  if (mParent != nullptr) {
    for (size_t index = 0; index < mAllObjects.size(); ++index) {
      mAllObjects[index]->SetLocalMatrix(PureTranslation(mHomes[index]));
    }
  }
  mParent = nullptr;
  mHomes.clear();
  mLineObjects.clear();
  mFreeObjects.clear();
  mAllObjects.clear();
  mLines.clear();
  mCrossed.clear();
  mMoves.clear();
}

// Blanks the texts first, because Clear empties the vectors that name the line objects.
void cItemTextList::Reset() {
  for (cGameObject* object : mLineObjects) {
    object->SetString(kTextProperty, "");
    mFreeObjects.push_back(object);
  }
  mLineObjects.clear();
  Clear();
}

// Lines match by display text, not by item name. Adding a second "Coin" item raises remaining to 2
// and relabels the same object "Coinx2".
void cItemTextList::AddItem(const std::string& name, const std::string& text) {
  auto line = std::find_if(mLines.begin(), mLines.end(), [&](const cLine& entry) { return entry.text == text; });
  if (line == mLines.end()) {
    StartLine(name, text);
    return;
  }
  line->remaining += 1;
  line->items.push_back(name);
  mLineObjects[size_t(line - mLines.begin())]->SetString(kTextProperty, LineLabel(text, line->remaining));
}

// The position comes from the home of the slot this line takes, not from the object's own home,
// while the rotation comes from the current world matrix. The colour is reset because a reused
// object may still be faded out.
void cItemTextList::StartLine(const std::string& name, const std::string& text) {
  if (mFreeObjects.empty()) return;
  const size_t index = mLines.size();
  mLines.push_back(cLine{text, {name}, 1});
  cGameObject* object = mFreeObjects.back();
  mFreeObjects.pop_back();
  mLineObjects.push_back(object);
  object->SetString(kTextProperty, LineLabel(text, 1));
  object->ModelAnimation().Play(kResetAnimation);
  D3DXMATRIX local = object->GetWorldMatrix();
  local._41 = mHomes[index].x;
  local._42 = mHomes[index].y;
  local._43 = kLineDepth;
  object->SetLocalMatrix(local);
  object->SetColor(1, 1, 1, 1);
}

// A line already counted down to 0 (crossed out, still fading) takes no further find: a second
// crossing-out would remove a line twice.
cGameObject* cItemTextList::MarkFound(const std::string& name) {
  // Matches by item name; if a name sits under two lines, the first line counts it.
  auto line = std::find_if(mLines.begin(), mLines.end(), [&](const cLine& entry) {
    return std::find(entry.items.begin(), entry.items.end(), name) != entry.items.end();
  });
  // An unlisted name returns the bound page's child of that name.
  if (line == mLines.end()) return mParent != nullptr ? mParent->FindChild(name) : nullptr;
  if (line->remaining <= 0) return nullptr;
  line->remaining -= 1;
  const size_t index = size_t(line - mLines.begin());
  // Remaining 2 becomes 1 and the label turns back to "Coin"; remaining 1 becomes 0 and the line
  // is crossed out.
  if (line->remaining > 0) {
    mLineObjects[index]->SetString(kTextProperty, LineLabel(line->text, line->remaining));
  } else {
    CrossOut(index);
  }
  return nullptr;
}

// The sound plays only if the model really started "complete". The label stays as it is while the
// line fades.
void cItemTextList::CrossOut(size_t line) {
  cGameObject* object = mLineObjects[line];
  object->ModelAnimation().Play(kCompleteAnimation);
  if (object->ModelAnimation().IsPlaying(kCompleteAnimation)) GetSoundSet()->Play(mCrossoutSound, false, 0);
  mCrossed.push_back(cCrossed{line, kFadeTime});
}

// Slides step before fades, so a slide started by a line that leaves this frame first moves on the
// next frame.
void cItemTextList::Update(float dt) {
  StepMoves(dt);
  StepCrossed(dt);
}

// Each frame adds the share dt / duration of the displacement: with a duration of 0.5 and dt of
// 0.1, that is 0.2 of it. A duration of 0 applies the whole displacement at once.
void cItemTextList::StepMoves(float dt) {
  for (auto move = mMoves.begin(); move != mMoves.end();) {
    move->left -= dt;
    D3DXMATRIX world = move->object->GetWorldMatrix();
    const float share = move->duration > 0 ? dt / move->duration : 1.0f;
    world._41 += move->displacement.x * share;
    world._42 += move->displacement.y * share;
    world._43 += move->displacement.z * share;
    const bool done = move->left <= 0;
    if (done) {
      // Only x and y snap to the target; z keeps its accumulated value.
      world._41 = move->target.x;
      world._42 = move->target.y;
    }
    move->object->SetWorldMatrix(world);
    move = done ? mMoves.erase(move) : move + 1;
  }
}

void cItemTextList::StepCrossed(float dt) {
  for (size_t index = 0; index < mCrossed.size();) {
    // The index stays put after an erase, because the next record has moved into this slot.
    if (!StepCrossedLine(mCrossed[index], dt)) ++index;
  }
}

// Waits while the line's "complete" (or any model animation) plays, then fades.
bool cItemTextList::StepCrossedLine(cCrossed& record, float dt) {
  cGameObject* object = mLineObjects[record.line];
  if (object->ModelAnimation().IsAnyPlaying()) return false;
  record.left -= dt;
  // Alpha is 2 × left, clamped: left 0.5 gives 1, left 0.25 gives 0.5 and left 0 gives 0.
  object->SetColor(1, 1, 1, Clamp(2 * record.left, 0.0f, 1.0f));
  if (record.left > 0) return false;
  const size_t line = record.line;
  // The slide runs before the erase, because SlideUpBelow reads the list and its homes as they
  // stand before the line is removed.
  SlideUpBelow(line);
  EraseLine(line);
  return true;
}

// A line that is already sliding slides on: the new step is added to its record, and its target
// moves on from the old target, so two quick removals end two places higher.
void cItemTextList::SlideUpBelow(size_t line) {
  for (size_t below = line + 1; below < mLineObjects.size(); ++below) {
    cGameObject* object = mLineObjects[below];
    // Example: home y values of 100 above and 60 below give a step with y = 40.
    const D3DXVECTOR3 step = Vec3Subtract(mHomes[below - 1], mHomes[below]);
    auto move = std::find_if(mMoves.begin(), mMoves.end(), [&](const cMove& entry) { return entry.object == object; });
    if (move == mMoves.end()) {
      const D3DXVECTOR3 target = Vec3Add(TranslationOf(object->GetWorldMatrix()), step);
      mMoves.push_back(cMove{step, target, object, kMoveTime, kMoveTime});
      continue;
    }
    move->displacement = Vec3Add(move->displacement, step);
    move->target = Vec3Add(move->target, step);
    move->left += kMoveTime;
    move->duration += kMoveTime;
  }
}

// The record of the line is the one being stepped: it leaves with the line, and so does a slide
// the line was still making.
void cItemTextList::EraseLine(size_t line) {
  cGameObject* object = mLineObjects[line];
  // This also ends any slide that belongs to the leaving object, matched by pointer.
  std::erase_if(mMoves, [object](const cMove& move) { return move.object == object; });
  mFreeObjects.push_back(object);
  mLineObjects.erase(mLineObjects.begin() + std::ptrdiff_t(line));
  mLines.erase(mLines.begin() + std::ptrdiff_t(line));
  std::erase_if(mCrossed, [&](const cCrossed& record) { return record.line == line; });
  // Records of later lines move down one index, so they still name the same lines.
  for (cCrossed& record : mCrossed) {
    if (record.line > line) record.line -= 1;
  }
}
