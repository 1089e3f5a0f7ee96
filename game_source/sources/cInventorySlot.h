#pragma once
// The object kind "inventory": one place of the game panel's inventory row. It shows an item (the
// item's gscene mesh "dummy") with a count label in its child "count", lets items fly in from
// where they were picked up, slides to close gaps and merges when items are combined. The panel
// decides which slot shows what; the slot tells it through its events "click" and "select"
// (hovered, with the slot as sender) and "drop" (it became empty).
//
// Main thread only: scene update, draw and input passes, and scenario commands.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/D3dxMath.h"
#include "source/core/cColor.h"
#include "source/directx/mesh/cMesh.h"
#include "source/directx/particle/cParticleSystem.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"

class cInventorySlot : public cGameObject {
 public:
  static constexpr const char* kKeyword = "inventory";
  static constexpr const char* kCountChild = "count";

  enum : int32_t {
    kIdle = 0,
    // Sliding onto the merge point, then showing the combined item.
    kMerging = 1,
    // Fading out in place; empties itself at the end.
    kEmptying = 2,
    // Sliding onto the merge point, then emptying.
    kMergingAway = 3,
  };

  static constexpr int kSort = 20;
  static constexpr int kCountSort = 51;
  // The slot's own depth under its parent while it shows an item.
  static constexpr float kItemLocalDepth = -40;
  // World depths of the drawn item, a flying item and its particles.
  static constexpr float kItemDepth = -1080;
  static constexpr float kFlightDepth = -1100;
  static constexpr float kEffectDepth = -1200;
  // A flight: fade in where it starts, then move 70 % of the way, then the last 30 %.
  static constexpr float kFlightTime = 1.1f;
  static constexpr float kFlightFadeEnd = 0.8f;
  static constexpr float kFlightFadeTime = 0.3f;
  static constexpr float kFlightSlowdown = 0.4f;
  static constexpr float kFlightFastShare = 0.7f;
  // The particles outlast the flight by half a second.
  static constexpr float kFlightEffectTime = kFlightTime + 0.5f;
  static constexpr float kMoveTime = 0.5f;
  static constexpr float kFadeTime = 0.3f;
  // Hover grows the item to this at one unit per second.
  static constexpr float kHoverScale = 1.12f;

  // One item flying into the slot.
  struct cFlyIn {
    std::unique_ptr<cMesh> view;
    D3DXMATRIX start;
    D3DXMATRIX current;
    cColor colour{1, 1, 1, 0};
    std::unique_ptr<cParticleSystem> effect;
    float progress = 0;
    float timer = kFlightTime;
  };

  cInventorySlot(const std::string& name, cGameObject* parent);
  ~cInventorySlot() override;

  // The slot and its subtree go to kSort; the count label is disabled.
  void OnLoaded() override;
  // Hover and click, only while the slot holds a positive count; never blocks the children.
  bool HandleInput() override;
  const char* TypeName() const override { return kKeyword; }
  // The flying items and their particles, then the item itself once it has arrived. The slot's
  // own model only gives its shape for hovering.
  void Draw() override;
  // Fade-out, hover growth, flights and the slide.
  void Update(float dt) override;

  // Shows a new item (none for the empty name) with count 0 and the label hidden.
  void SetItem(const std::string& name);
  // Changes the count by n. A positive n with fly starts a flight from the source matrix, carrying
  // the effect (set to run kFlightEffectTime, once); otherwise the effect is dropped and the item
  // shows at once. A count that falls from above 0 below 1 empties the slot and fires "drop".
  void AddCount(const D3DXMATRIX& source, int32_t n, bool fly, std::unique_ptr<cParticleSystem> effect);
  // The label from the count: empty at 1, the number from 2; nothing changes at 0 or below.
  void RefreshCountText();
  // Slides to the world position in kMoveTime; refused unless idle.
  void MoveTo(const D3DXVECTOR3& position);
  // Combining: slides to the merge point when idle, and empties itself there.
  void MergeTo(const D3DXVECTOR3& point);
  // Combining, the slot the others merge onto: at the end of its slide it shows the item named
  // (with "#" and a count, that many).
  void BecomeMergeResult(const std::string& pendingName);
  // Forgets the item's view and every flight.
  void ClearViews();

  const std::string& GetItemName() const { return mItemName; }
  int32_t GetCount() const { return mCount; }
  int32_t GetSlotState() const { return mState; }
  const std::string& GetPendingName() const { return mPendingName; }
  bool IsArrived() const { return mArrived; }
  bool IsHovered() const { return mHovered; }
  float GetScale() const { return mScale; }
  float GetMoveTimer() const { return mMoveTimer; }
  float GetFadeTimer() const { return mFadeTimer; }
  const cMesh* GetView() const { return mView.get(); }
  const std::vector<std::unique_ptr<cFlyIn>>& GetFlyIns() const { return mFlyIns; }
  cGameObject* GetCountText() const { return FindChild(kCountChild); }
  // Where the item is drawn: scaled by the hover scale, its box centred on the slot at kItemDepth.
  D3DXMATRIX ItemMatrix() const;

 private:
  void LoadShape();
  void StartFlight(const D3DXMATRIX& source, std::unique_ptr<cParticleSystem> effect);
  void ShowCountAtOnce();
  void SetCountText(const std::string& text);
  void Empty();
  void UpdateFade(float dt);
  void UpdateHover(float dt);
  void UpdateFlights(float dt);
  // Whether the flight has arrived.
  bool StepFlight(cFlyIn& flight, float dt);
  void Arrive();
  void UpdateMove(float dt);
  void EndMove();
  D3DXVECTOR3 WorldPosition() const;
  void PlaceAt(const D3DXVECTOR3& position);

  int32_t mState = kIdle;
  std::string mPendingName;
  std::vector<std::unique_ptr<cFlyIn>> mFlyIns;
  bool mArrived = false;
  bool mHovered = false;
  cObjectDelegateRef* mOnClick;
  cObjectDelegateRef* mOnSelect;
  cObjectDelegateRef* mOnDrop;
  // Gives the slot its shape for hovering; never drawn, so a deferred load happens at the first
  // input or draw pass that needs it.
  cMeshModel mMeshModel{false};
  std::string mItemName;
  int32_t mCount = 0;
  float mMoveTimer = -1;
  float mFadeTimer = -1;
  D3DXVECTOR3 mMoveTarget{0, 0, 0};
  D3DXVECTOR3 mMoveVelocity{0, 0, 0};
  float mScale = 1;
  std::unique_ptr<cMesh> mView;
};

// Registers the kind "inventory" with the scene's object factory.
void RegisterInventoryKind();
