#pragma once
// "computer": a password terminal. Each deal shows 21 words drawn from a pool of 50 localised
// words; they sweep in along a diagonal over 2 s, and one of the first twenty is the password.
// Four attempts: a wrong pick hides the word and fills a history row with the word and its
// likeness ("matching letters/password length"); the fourth wrong pick plays "failure" and deals
// anew once it has ended; the right pick plays "success", then the jingle. The words are
// `button_text` objects whose "on_click" picks; the input pass itself does nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameComputer : public cMiniGameForm {
 public:
  static constexpr int32_t kWordCount = 21;
  // The password is one of the first kPasswordChoices words shown.
  static constexpr int32_t kPasswordChoices = 20;
  static constexpr int32_t kPoolSize = 50;
  static constexpr int32_t kAttempts = 4;
  static constexpr float kRevealSeconds = 2.0f;
  enum ePhase : int32_t { kRevealing = 0, kPicking = 1, kLost = 2, kFound = 3 };

  explicit cMiniGameComputer(cGameObject* parent);

  // The words take the clicks.
  bool HandleInput() override { return false; }
  void Update(float dt) override;
  void Open() override;

  // The letters of the word that can each be matched to a different letter of the password; -1
  // for the password itself.
  static int32_t Likeness(const std::u16string& word, const std::u16string& password);

  const std::vector<cGameObject*>& GetWordObjects() const { return mWordObjects; }
  const std::vector<std::u16string>& GetWordTexts() const { return mWordTexts; }
  const std::u16string& GetPassword() const { return mPassword; }
  int32_t GetAttempts() const { return mAttempts; }
  int32_t GetPhase() const { return mPhase; }

 private:
  void NewDeal();
  void ShowWords(const std::vector<int32_t>& pool);
  void ClearHistory();
  void Reveal(float dt);
  void MarkSweptWords(float progress);
  void OnWordClick(cGameObject* word);
  void FillHistoryRow(size_t row, const std::u16string& word, int32_t likeness);
  void SetWordsEnabled(bool enabled);
  void SetAttemptsText();

  std::vector<cGameObject*> mWordObjects;
  std::vector<cGameObject*> mLikenessTexts;
  std::vector<cGameObject*> mPickedTexts;
  std::vector<cGameObject*> mLikenessLabels;
  cGameObject* mAttemptsText = nullptr;
  std::vector<std::u16string> mWordTexts;
  std::u16string mPassword;
  int32_t mAttempts = 0;
  float mRevealTime = 0;
  int32_t mPhase = kRevealing;
};
