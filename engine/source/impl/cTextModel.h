#pragma once
// The model of text-bearing objects: a laid-out text block drawn inside a rectangular box in the
// owner's space. The text is laid out again lazily, at the first draw after its text, font,
// alignment or cut mode changed, and only once a font id has been given. An appear timer lets
// callers wait as if the text were typed out; the whole block is always drawn.
//
// The box is the design screen, or the bounds of a mesh named with SetModel (the mesh is never
// drawn). The kinds that embed the model install its kind properties (alignment,
// text_id, font_id, text); Attach installs appear_text, anim_text, anim_restart and short_text.

#include <cstdint>
#include <span>
#include <string>

#include "source/directx/font/cTextBlock.h"
#include "source/directx/mesh/cMesh.h"
#include "source/impl/cGraphicsModel.h"
#include "source/impl/cTextPickShape.h"

class cDirectXTexture;
class cPropertyMap;
class cQuadBatch;

class cTextModel : public cGraphicsModel {
 public:
  // Seconds between appear steps, and how far the appear count grows per step.
  static constexpr float kAppearStepSeconds = 0.05f;
  static constexpr int32_t kAppearStepCount = 2;
  // The font id of a model no font was given to.
  static constexpr int32_t kNoFont = -1;

  cTextModel();
  ~cTextModel() override;
  cTextModel(const cTextModel&) = delete;
  cTextModel& operator=(const cTextModel&) = delete;

  // Nothing to play: lengths and times are 0, and only the appear timer counts as playing.
  float GetLength() override { return 0.0f; }
  float GetTime() override { return 0.0f; }
  void Play(const std::string&) override {}
  void Resume() override {}
  void SetLoop(const std::string&, bool) override {}
  void SetTime(float) override {}
  void SetFraction(float) override {}
  void Stop() override {}
  // The appear timer runs, may advance and has not reached the end of the block.
  bool IsPlaying() override;
  bool IsPlayingName(const std::string&) override { return false; }
  bool IsCurrent(const std::string&) override { return false; }
  // Points the owner's collision at the text's shape and installs appear_text, anim_text,
  // anim_restart and short_text on it.
  void Attach(cGameObject* owner) override;
  const std::string& GetCurrentName() override;
  bool IsLooping() override { return false; }

  cTextBlock* GetTextBlock() override { return &mBlock; }
  D3DXMATRIX GetBoxMatrix() override { return mBoxMatrix; }
  cAABB GetBox() override { return mBox; }
  const cAABB& Box() const { return mBox; }

  // Lays the text out when it changed, then draws it in the owner's effective colour.
  void Draw() override;
  // The page texture when the text (laid out first when it changed) draws as quads that a batch
  // can take; null when it draws otherwise.
  cDirectXTexture* BatchTexture();
  // Whether this text, with a batch texture, draws exactly as first's but for its quads and
  // world, so that both join one batch: the same texture and colour.
  bool JoinsTextBatch(cTextModel& first);
  // The quads of its page.
  uint32_t QuadCount() const;
  // Draws the texts (each joining the first's batch) through the batch as their Draws would, in
  // one draw; false, with nothing drawn, when the batch cannot draw them.
  static bool DrawTexts(std::span<cTextModel* const> models, cQuadBatch& batch);
  // Advances the appear timer; with dt 0 it only settles, even when not animated.
  void Update(float dt) override;
  void UpdateOwnerBounds() override {}
  // The box becomes the bounds of the mesh of that name ("resource.mesh"), when it exists.
  void SetModel(const std::string& name) override;
  void SetAnimSpeed(const std::string&, float) override {}
  void SetTextureOffset(float, float) override {}

  // Installs alignment, text_id and font_id on the map, setter-only.
  void RegisterLayoutProperties(cPropertyMap& properties);
  // Installs the layout properties and text.
  void RegisterKindProperties(cPropertyMap& properties);

  // Two letters: horizontal 'c' centre or 'r' right (else left), vertical 'c' centre or 't' top
  // (else bottom).
  void SetAlignment(const std::string& letters);
  // The localised text of the key; empty when there is none.
  void SetTextId(const std::string& key);
  // The block takes the renderer's font of the id (an unbound id falls back to the lowest one);
  // the id is kept as given.
  void SetFontId(int32_t id);
  void SetText(const std::u16string& text);
  // Cuts a text too long for its box with an ellipsis.
  void SetShortText(bool shortText);
  // Starts the appear timer over; a running timer settles at once.
  void RestartAppear();

  // (0, 0, box width, box height), in whole units: the rectangle text is laid out in.
  RECT LayoutRect() const;

  const std::u16string& GetText() const { return mText; }
  int32_t GetFontId() const { return mFontId; }
  int32_t GetAlignment() const { return mAlignment; }
  bool IsShortText() const { return mShortText; }
  bool IsDirty() const { return mDirty; }
  bool IsAppearing() const { return mAppearing; }
  bool IsAnimated() const { return mAnimated; }
  int32_t GetAppearCount() const { return mAppearCount; }

 private:
  void Layout();
  // Sets the world the text draws at: the box in the owner's world.
  void SetDrawWorld() const;
  // Changes to the text reach the block once a font id has been given.
  void MarkDirtyWhenFontGiven() { mDirty = mDirty || mFontId >= 0; }

  void SetAlignmentProperty(const std::string* letters) { SetAlignment(*letters); }
  void SetTextIdProperty(const std::string* key) { SetTextId(*key); }
  void SetFontIdProperty(const int* id) { SetFontId(*id); }
  void SetTextProperty(const std::u16string* text) { SetText(*text); }
  void SetRestartProperty(const bool*) { RestartAppear(); }
  void SetShortTextProperty(const bool* shortText) { SetShortText(*shortText); }

  cTextPickShape mPickShape{*this};
  cMesh mMesh;
  cAABB mBox;
  D3DXMATRIX mBoxMatrix;
  int32_t mFontId = kNoFont;
  std::u16string mText;
  cTextBlock mBlock;
  int32_t mAlignment = 0;
  bool mDirty = false;
  bool mAppearing = false;
  bool mAnimated = false;
  int32_t mAppearCount = 0;
  float mAppearTimer = kAppearStepSeconds;
  bool mShortText = false;
};
