/*
 * Runs a password game. Each deal takes kWordCount texts without repeats from a shuffled numbered
 * pool, picks the password among the first kPasswordChoices, and resets the attempts and the
 * history. mPhase drives Update: the reveal sweeps the words' text animation on and then enables
 * clicks. A wrong pick fills the next history row. The password or the last attempt disables the
 * words and waits for the animations before solving or dealing again.
 */
#include "minigames/cMiniGameComputer.h"

#include <algorithm>
#include <numeric>

#include "source/core/MathUtils.h"
#include "source/core/StringUtils.h"
#include "source/resource/cTextManager.h"
#include "sources/RandomIndex.h"

namespace {

// The sweep runs from the top-left corner of the screen to the middle of its bottom edge.
const D3DXVECTOR3 kSweepStart{0, 768, 0};
const D3DXVECTOR3 kSweepEnd{512, 0, 0};

void SetText(cGameObject* object, const std::u16string& text) {
  if (object != nullptr) object->SetCString("text", text);
}

}  // namespace

cMiniGameComputer::cMiniGameComputer(cGameObject* parent) : cMiniGameForm("computer", parent) {
  CollectNumberedChildren(mWordObjects, "word", 1);
  CollectNumberedChildren(mLikenessTexts, "symbols", 1);
  CollectNumberedChildren(mPickedTexts, "word_select", 1);
  CollectNumberedChildren(mLikenessLabels, "symbols_text", 1);
  for (cGameObject* word : mWordObjects) {
    word->SetEventHandler("on_click", MakeDelegate(this, &cMiniGameComputer::OnWordClick));
  }
  mAttemptsText = FindChild("attempts_number");
  BindSound("select", "bip");
  BindSound("failure", "error");
}

void cMiniGameComputer::Open() {
  cMiniGameForm::Open();
  // Clicks stay off until the reveal ends.
  SetWordsEnabled(false);
  NewDeal();
}

void cMiniGameComputer::NewDeal() {
  mRevealTime = kRevealSeconds;
  mPhase = kRevealing;
  std::vector<int32_t> pool(kPoolSize);
  std::iota(pool.begin(), pool.end(), 1);
  // Fisher–Yates shuffle of 1..kPoolSize; the first kWordCount numbers name the dealt texts.
  for (size_t k = 1; k < pool.size(); ++k) std::swap(pool[k], pool[RandomIndex(k + 1)]);
  ShowWords(pool);
  mPassword = mWordTexts[RandomIndex(kPasswordChoices)];
  mAttempts = kAttempts;
  SetAttemptsText();
  ClearHistory();
}

void cMiniGameComputer::ShowWords(const std::vector<int32_t>& pool) {
  // Texts exist for all kWordCount places; only places with an object are shown.
  mWordTexts.assign(kWordCount, u"");
  for (size_t k = 0; k < size_t(kWordCount); ++k) {
    mWordTexts[k] = GetTextManager()->Get("minigame\\parol_word" + std::to_string(pool[k]));
    if (k >= mWordObjects.size()) continue;
    cGameObject* word = mWordObjects[k];
    SetText(word, mWordTexts[k]);
    word->SetVisible(true);
    // Each word is shown again, since a clicked one was hidden, and its text animation is reset
    // until the sweep reaches it.
    word->SetString("appear_text", "true");
    word->SetString("anim_text", "false");
    word->SetString("anim_restart", "false");
  }
}

void cMiniGameComputer::ClearHistory() {
  for (cGameObject* text : mLikenessTexts) SetText(text, u"");
  for (cGameObject* text : mPickedTexts) SetText(text, u"");
  for (cGameObject* label : mLikenessLabels) label->SetVisible(false);
}

void cMiniGameComputer::SetAttemptsText() { SetText(mAttemptsText, ToWide(std::to_string(mAttempts))); }

void cMiniGameComputer::SetWordsEnabled(bool enabled) {
  for (cGameObject* word : mWordObjects) word->SetEnabled(enabled);
}

void cMiniGameComputer::Update(float dt) {
  cMiniGameForm::Update(dt);
  switch (mPhase) {
    case kRevealing:
      Reveal(dt);
      break;
    case kLost:
      // A loss deals again without closing once nothing under the form is playing.
      if (!IsSubtreePlaying()) NewDeal();
      break;
    case kFound:
      if (!IsSubtreePlaying() && !IsSolvedFlag()) Solve(PlaySound("victory"));
      break;
    default:
      break;
  }
}

void cMiniGameComputer::Reveal(float dt) {
  mRevealTime -= dt;
  // The frame that ends the reveal still sweeps below, with progress clamped to 1.
  if (mRevealTime < 0) {
    mPhase = kPicking;
    SetWordsEnabled(true);
  }
  // Progress is 0 until the last two seconds, then rises to 1: with 1 second left, 0.5.
  MarkSweptWords(Clamp(1 - mRevealTime * 0.5f, 0, 1));
}

// The words behind the sweep line (on the side of its start) start their text animation.
void cMiniGameComputer::MarkSweptWords(float progress) {
  if (progress <= 0) return;
  // point moves from (0, 768) towards (512, 0); at 0.5 it is (256, 384).
  const D3DXVECTOR3 point = Vec3Add(kSweepStart, Vec3Scale(Vec3Subtract(kSweepEnd, kSweepStart), progress));
  D3DXVECTOR3 normal = Vec3Subtract(point, kSweepStart);
  Vec3Normalize(normal);
  D3DXPLANE plane;
  PlaneFromNormalPoint(normal, point, plane);
  for (cGameObject* word : mWordObjects) {
    const D3DXMATRIX& world = word->GetWorldMatrix();
    // Negative means the word's translation lies on the start side of the plane through point;
    // marks are cleared only by ShowWords.
    if (plane.a * world._41 + plane.b * world._42 + plane.c * world._43 + plane.d < 0) {
      word->SetString("anim_text", "true");
    }
  }
}

void cMiniGameComputer::OnWordClick(cGameObject* word) {
  if (mAttempts <= 0) return;
  const auto found = std::find(mWordObjects.begin(), mWordObjects.end(), word);
  if (found == mWordObjects.end()) return;
  const size_t index = size_t(found - mWordObjects.begin());
  const std::u16string picked = index < mWordTexts.size() ? mWordTexts[index] : std::u16string();
  PlaySound("select");
  // An attempt is spent before judging, so even the winning pick costs one.
  --mAttempts;
  const int32_t likeness = Likeness(picked, mPassword);
  word->SetVisible(false);
  if (likeness < 0) {
    PlayOnBothChannels("success");
    mPhase = kFound;
    SetWordsEnabled(false);
  } else if (mAttempts == 0) {
    SetWordsEnabled(false);
    mPhase = kLost;
    PlayOnBothChannels("failure");
    PlaySound("failure");
  } else {
    SetAttemptsText();
    // The first wrong pick fills row 0, the next row 1.
    FillHistoryRow(size_t(kAttempts - 1 - mAttempts), picked, likeness);
  }
}

void cMiniGameComputer::FillHistoryRow(size_t row, const std::u16string& word, int32_t likeness) {
  // E.g. 3 shared letters with a 7-letter password shows "3/7".
  const std::string text = std::to_string(likeness) + "/" + std::to_string(mPassword.size());
  if (row < mLikenessTexts.size()) SetText(mLikenessTexts[row], ToWide(text));
  if (row < mPickedTexts.size()) SetText(mPickedTexts[row], word);
  if (row < mLikenessLabels.size()) mLikenessLabels[row]->SetVisible(true);
}

int32_t cMiniGameComputer::Likeness(const std::u16string& word, const std::u16string& password) {
  if (word == password) return -1;
  std::vector<bool> matched(password.size(), false);
  int32_t count = 0;
  // Each letter takes the first unused equal letter of the password, so repeats count only as
  // often as the password holds them: "AAB" against "ABC" gives 2.
  for (char16_t letter : word) {
    for (size_t at = 0; at < password.size(); ++at) {
      if (matched[at] || password[at] != letter) continue;
      matched[at] = true;
      ++count;
      break;
    }
  }
  return count;
}
