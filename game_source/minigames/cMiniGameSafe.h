#pragma once
// "safe": a dial with eight symbols round it. Dragging the handle round its centre turns the dial
// (twice the pointer's angle about the centre, as a fraction of a turn); letting go inside the
// sector of the combination's next symbol lights that symbol. Four in order open the safe.

#include <array>
#include <cstdint>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameSafe : public cMiniGameForm {
 public:
  static constexpr int32_t kSymbols = 8;
  static constexpr int32_t kNoSymbol = -1;
  static constexpr float kTurnSoundPause = 0.3f;
  // The answer: symbol indexes 0..7 in the order they are to be lit.
  static constexpr std::array<int32_t, 4> kCombination{2, 5, 0, 6};

  struct cSector {
    float from, to;
    int32_t symbol;
  };
  // Which symbol the dial points at; the first sector holding the position counts.
  static const std::vector<cSector>& Sectors();
  // The symbol at a dial position, or kNoSymbol between the sectors.
  static int32_t SymbolAt(float position);

  explicit cMiniGameSafe(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  float GetPosition() const { return mPosition; }
  int32_t GetProgress() const { return mProgress; }
  bool IsDragging() const { return mDragging; }
  cGameObject* GetHandle() const { return mHandle; }
  const D3DXVECTOR3& GetPivot() const { return mPivot; }

 private:
  void Turn(const D3DXVECTOR3& point);
  void LetGo();
  void ShowPosition();

  D3DXVECTOR3 mAnchor{0, 0, 0};
  D3DXVECTOR3 mPivot{0, 0, 0};
  cGameObject* mHandle = nullptr;
  std::vector<cGameObject*> mSymbols;
  int32_t mProgress = 0;
  bool mDragging = false;
  float mPosition = 0;
  float mTurnSoundTimer = 0;
};
