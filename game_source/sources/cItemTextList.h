#pragma once
// The hidden-object item list on a page of the panel's diary: one line per distinct display text,
// shown by the page's numbered text objects ("text_items_0", "text_items_1", ...). Items that
// share a text share a line with a count ("Coinx2"); a found item counts its line down, and a
// line whose items are all found plays its model animation "complete" (a child mesh carries it),
// fades out and lets the lines below slide up into its place.
//
// Main thread only. The list does not own the page or its objects: the panel keeps the pages
// and resets the list before a bound page goes away.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/D3dxMath.h"
#include "source/sound/cResourceSound.h"

class cGameObject;

class cItemTextList {
 public:
  static constexpr const char* kCrossoutSound = "crossout";
  // A crossed-out line fades in this long once "complete" has ended; the lines below slide up
  // one place in the same time.
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kMoveTime = 0.5f;
  // A line that starts showing stands at this local depth in front of its page.
  static constexpr float kLineDepth = -200;

  struct cLine {
    std::string text;
    std::vector<std::string> items;
    int32_t remaining = 0;
  };
  struct cCrossed {
    size_t line = 0;
    float left = 0;
  };
  struct cMove {
    D3DXVECTOR3 displacement{0, 0, 0};
    D3DXVECTOR3 target{0, 0, 0};
    cGameObject* object = nullptr;
    float left = 0;
    float duration = 0;
  };

  cItemTextList();

  // Binds the list to the page's children prefix + 0, 1, ... up to the first missing number.
  // The page already bound changes nothing; another one clears the list first.
  void SetParent(cGameObject* page, const std::string& prefix);
  // Lists one item: a line with the same text counts it, otherwise a new line takes a free line
  // object (none free: the item is not listed).
  void AddItem(const std::string& name, const std::string& text);
  // Counts one find of the item: null when a line lists it; otherwise the bound page's child of
  // that name (its picture), or null.
  cGameObject* MarkFound(const std::string& name);
  // Blanks every line, puts the line objects back home and unbinds the list.
  void Reset();
  // Advances the slides and the fades of crossed-out lines.
  void Update(float dt);
  // No line is fading or sliding.
  bool IsIdle() const { return mCrossed.empty() && mMoves.empty(); }

  // What a line with that text and count shows: "T" for one, "Tx2" for two, the bare count when
  // the text is empty.
  static std::string LineLabel(const std::string& text, int32_t count);

  cGameObject* GetParent() const { return mParent; }
  const std::vector<cLine>& GetLines() const { return mLines; }
  const std::vector<cGameObject*>& GetLineObjects() const { return mLineObjects; }
  const std::vector<cGameObject*>& GetFreeObjects() const { return mFreeObjects; }
  const std::vector<cGameObject*>& GetAllObjects() const { return mAllObjects; }
  const std::vector<D3DXVECTOR3>& GetHomes() const { return mHomes; }
  const std::vector<cCrossed>& GetCrossed() const { return mCrossed; }
  const std::vector<cMove>& GetMoves() const { return mMoves; }

 private:
  void Clear();
  void StartLine(const std::string& name, const std::string& text);
  void CrossOut(size_t line);
  void StepMoves(float dt);
  void StepCrossed(float dt);
  // Whether the record has run out and its line left the list.
  bool StepCrossedLine(cCrossed& record, float dt);
  void SlideUpBelow(size_t line);
  void EraseLine(size_t line);

  cGameObject* mParent = nullptr;
  cSoundResourceRef mCrossoutSound;
  std::vector<D3DXVECTOR3> mHomes;
  std::vector<cGameObject*> mLineObjects;
  std::vector<cGameObject*> mFreeObjects;
  std::vector<cGameObject*> mAllObjects;
  std::vector<cLine> mLines;
  std::vector<cCrossed> mCrossed;
  std::vector<cMove> mMoves;
};
