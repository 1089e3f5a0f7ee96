#pragma once
// The in-game panel "game_panel" (scene "gamepanel"): the hint button with its recharging hint,
// the aims pop-up "objectives", the mouse tooltip, the objects carried on the mouse, the clothing
// shown per location and the buttons for the in-game options, the travel map and the aims.
//
// Built once on the game screen's loading thread, as a child of the page-turn window's
// "rt/target"; it reaches the scene with that window. Everything else runs on the main thread.
// While it lives it is the game's panel (GetGamePanel, GetPanelSeam); its destructor clears both,
// so users that outlive it at exit find none.
//
// Aims live in the progress record: state 1 active, 2 solved; the stored text of an aim given
// with a number N is "N#" + text. Everything up to the first "#" is a sort key and never shown.
//
// The inventory: the record counts the items, the slots "slots_parent/inventory_N" show them.
// Used slots stand in display order, each at the home place of its index; free slots form a stack
// whose top takes the next new item. With no free slot an item is counted but not shown. The item
// held on the mouse is a pointer to its slot, which keeps its item and count.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/D3dxMath.h"
#include "source/directx/font/cTextBlock.h"
#include "source/sound/cResourceSound.h"
#include "source/windows/cGameWindow.h"
#include "sources/PanelEffects.h"
#include "sources/cFlyingItem.h"
#include "sources/cItemTextList.h"
#include "sources/cPanelSeam.h"

class cInventorySlot;
class cMesh;
class cOptionsMenu;
class cParticleSystem;

class cGamePanel : public cGameWindow, public cPanelSeam {
 public:
  static constexpr const char* kObjectName = "game_panel";
  static constexpr const char* kSceneName = "gamepanel";
  static constexpr const char* kOptionsScene = "in_game_options";
  static constexpr const char* kOptionsOpenSound = "menu_appear";
  static constexpr const char* kEffectsDocument = "effects_desc";
  static constexpr const char* kFlyEffect = "fly_effect";
  static constexpr const char* kSlotsParent = "slots_parent";
  static constexpr const char* kSlotPrefix = "inventory_";
  static constexpr int kPanelSort = 100;
  static constexpr int kOptionsSort = 90;
  static constexpr int kTextAimSort = 10;
  static constexpr int kTooltipFont = 6;
  // Hint charge gained per second: a full charge from empty takes 50 s.
  static constexpr float kHintRate = 0.02f;
  // The aims button waits this long after the pop-up closed.
  static constexpr float kAimsCooldown = 0.3f;
  static constexpr float kOptionsDepth = -1500;
  static constexpr int kFrameCount = 5;
  // The frame for 1, 2, 3, 4 and 5 or more aims.
  static constexpr const char* kObjectiveFrames[kFrameCount] = {"objectives_02", "objectives_01", "objectives_03",
                                                                 "objectives_00", "objectives_04"};

  // The parent is the page-turn window's "rt/target" (none when the window or the child is
  // missing).
  explicit cGamePanel(cGameObject* pageTurnWindow);
  ~cGamePanel() override;

  // Clamps the mouse, moves the carried objects to it, and closes the aims pop-up on a left
  // click; a right click lets go of the held item. Blocks the children unless working.
  bool HandleInput() override;
  // The aims cooldown, the pop-up's hiding, the window's life cycle and the hint charge.
  void Update(float dt) override;
  // The panel's model, then the held item and the tooltip at the mouse.
  void Draw() override;
  // Enabled exactly while working.
  void SetStateValue(int32_t state) override;
  // Releases the carried objects, hides the clothes and the pop-up, replays the active aims and
  // glows when the hint is full.
  void Open() override;
  // Closes the options window with the panel.
  void Close() override;

  // An unchanged text does nothing; while a dialogue is active every text is blank.
  void ShowTooltip(const std::u16string& text);
  // The object follows the mouse from the next input pass; the world matrix it had when first
  // attached is remembered for good.
  void AttachToCursor(cGameObject* object);
  // Shows the children of "clothes" whose property named like the location is "true".
  void ShowClothes(const std::string& locationName);

  void OnMenuButton(cGameObject* sender);
  void OnHintButton(cGameObject* sender);
  void OnMapButton(cGameObject* sender);
  void OnBackToMainMenu(cGameObject* sender);

  // ---- Aims ----
  // Gives an aim once: an empty text logs and still activates it.
  void GetAim(const std::string& name, const std::u16string& text, int32_t number);
  void SolveAim(const std::string& name);
  // The aims button: opens the pop-up over the active aims, or closes it.
  void ToggleAims(cGameObject* sender);
  // The displayed part of a stored aim text: after its first "#", the whole text without one.
  static std::u16string WithoutSortKey(const std::u16string& stored);

  // Where the tooltip of the given drawn width goes for the mouse at (x, y).
  static D3DXMATRIX TooltipMatrix(float mouseX, float mouseY, float width);
  // Where the held item of that local box goes: scale 0.8, centred at (x + 30, y - 40).
  static D3DXMATRIX CursorViewMatrix(float mouseX, float mouseY, const D3DXVECTOR3& boxMin, const D3DXVECTOR3& boxMax);

  // ---- Panel seam ----
  bool IsObjectivesVisible() const override;
  bool HitTest() override;
  bool HitsHintButton() override;
  void SetHintAllowed(bool allowed) override { mHintAllowed = allowed; }
  void SetTooltip(const std::u16string& text) override { ShowTooltip(text); }
  // A used slot shows the item with at least count of it.
  bool HasInventory(const std::string& item, int32_t count) const override;
  // The held slot's item; empty when nothing is held.
  std::string GetCursorItemName() const override;
  // Every used slot empties and goes back on the free stack; every slot forgets its view and its
  // flights; a held item is let go.
  void ClearInventory() override;
  // The object goes back to where it was when first attached; null detaches every object and
  // forgets those places.
  void DetachFromCursor(cGameObject* object) override;
  void ClosePanel(bool hideAtOnce) override;
  bool IsPointerOnPanel() const override { return mPointerOnPanel; }
  void DropCursorItem() override;
  bool IsOptionsOrMapOpen() const override;
  void PlayPanelAnimation(const std::string& name) override;

  void SetSlotClickedThisFrame(bool clicked) { mSlotClickedThisFrame = clicked; }

  // ---- Inventory ----
  // Counts the item in the record and shows it: in the slot that shows it already, else in the
  // free slot on top of the stack, placed at the next home. With fly the item flies in from the
  // source's translation with the effect kFlyEffect.
  void AddInventory(const D3DXMATRIX& source, const std::string& item, int32_t count, bool fly);
  // Takes count of the item from the record and from the slot that shows it, if any.
  void RemoveInventory(const std::string& item, int32_t count);
  // The first entry names the result (with "#" and a count, that many); the used slots showing any
  // entry slide onto the leftmost of them in cInventorySlot::kMoveTime, which then shows the result
  // while the others fade out and close the row. The record changes at once; a held item that is
  // combined is let go.
  void Combine(const std::vector<std::string>& items);
  // A used slot is still sliding.
  bool IsInventoryMoving() const;
  // Items are still flying into a used slot of the shown panel.
  bool IsInventoryFlying() const;
  // A click on a slot holds its item on the mouse, unless one is held already.
  void OnSlotClick(cGameObject* slot);
  // Hovering a slot shows its item's text "default\inventory\<item>" as the tooltip.
  void OnSlotSelect(cGameObject* slot);
  // An emptied slot leaves the row; the slots after it slide one place left. A held item of that
  // slot is let go.
  void OnSlotDrop(cGameObject* slot);
  // A new particle system of the named effect at the position, playing its setting "play"; null
  // when no effect has that name. The effect entry keeps the particle description alive.
  std::unique_ptr<cParticleSystem> PlayEffect(const std::string& name, const D3DXVECTOR3& position);
  const std::vector<cInventorySlot*>& GetUsedSlots() const { return mUsedSlots; }
  const std::vector<cInventorySlot*>& GetFreeSlots() const { return mFreeSlots; }
  cInventorySlot* GetCursorSlot() const { return mCursorSlot; }

  // ---- Hidden-object pages, the item list and the found-item effects ----
  static constexpr const char* kLinePrefix = "text_items_";
  static constexpr const char* kDefaultPagePath = "diary/lines_parent";
  // A found item's effect plays this long wherever it flies.
  static constexpr float kFoundEffectLength = 2.0f;
  // The hint markers stand at this world depth.
  static constexpr float kHintDepth = -1600;

  // A page built from the scene resource of that name, posted under "diary" (attached at the
  // next scene update). Nothing for the empty name or a page that exists.
  void AddIspyPage(const std::string& name);
  // Deletes the page (resetting the item list first when it is bound to it). The default page is
  // the panel's own child and stays.
  void RemoveIspyPage(const std::string& name);
  // Shows only the page of that name ("" the default page) and binds the item list to it.
  void SelectIspyPage(const std::string& name);
  // The children of the progress record's current page; out stays as it was when the page is
  // unknown.
  void GetIspyPageObjects(const std::vector<cGameObject*>*& out) const;
  void ClearItemList() { mItemList.Reset(); }
  // A find: counts the item's line down; with the found object (null when the find only counts)
  // the effect "diary_enable" flies to the item's picture on the page, or "ispy" plays where the
  // object was; then the panel plays the animation named like the item.
  void OnIspyFound(const D3DXMATRIX& matrix, const std::string& name, cGameObject* object);
  // The hint markers: "hint_fx" at (x, y), "hint_fx_2" at each slot showing the item (parked out
  // of sight when there is none), and the sound "hint".
  void UseHint(const std::string& item, float x, float y);
  // No found item flies and no line of the item list fades or slides.
  bool IsIspyIdle() const { return mFlyingItems.empty() && mItemList.IsIdle(); }
  bool HasFlyingItems() const { return !mFlyingItems.empty(); }
  // Ends every flight at once: a location going away takes the meshes its finds sparkle from.
  void DropFlyingItems() { mFlyingItems.clear(); }
  cItemTextList& GetItemList() { return mItemList; }
  const std::map<std::string, cGameObject*>& GetIspyPages() const { return mIspyPages; }
  const std::vector<cFlyingItem>& GetFlyingItems() const { return mFlyingItems; }

  cOptionsMenu* GetOptionsWindow() const { return mOptionsWindow; }
  const cPanelEffectMap& GetEffects() const { return mEffects; }
  cGameObject* GetHintButton() const { return mHintButton; }
  cGameObject* GetObjectives() const { return mObjectives; }
  const std::vector<cGameObject*>& GetObjectiveFrames() const { return mObjectiveFrames; }
  cGameObject* GetClothes() const { return mClothes; }
  cGameObject* GetHintFx() const { return mHintFx; }
  cGameObject* GetHintFx2() const { return mHintFx2; }
  const std::vector<cGameObject*>& GetSlots() const { return mSlots; }
  const std::vector<D3DXMATRIX>& GetSlotHomes() const { return mSlotHomes; }
  const D3DXMATRIX& GetSlotsHome() const { return mSlotsHome; }
  bool IsHintAllowed() const { return mHintAllowed; }
  const std::u16string& GetTooltip() const { return mTooltip; }
  const cTextBlock& GetTooltipBlock() const { return mTooltipBlock; }
  const std::vector<cGameObject*>& GetCursorObjects() const { return mCursorObjects; }
  float GetAimsCooldown() const { return mAimsCooldown; }
  const cMesh* GetCursorView() const { return mCursorView.get(); }
  const cSoundResourceRef& GetHintSound() const { return mHintSound; }
  const cSoundResourceRef& GetHintFullSound() const { return mHintFullSound; }

 private:
  void LoadEffects();
  void FindChildren();
  void TakeSlots();
  void BindButtons();
  void RestHintButton();
  void BuildOptionsWindow();
  // The options window's "on_delete": at exit either of the two may go first.
  void ForgetOptionsWindow(cGameObject* window);
  // A hidden-object page's "on_delete".
  void ForgetIspyPage(cGameObject* page);
  void ChargeHint(float dt);
  void ShowHintCharge(float charge);
  void ReplayActiveAims();
  void CloseAims();
  bool IsAimsOpen() const;
  bool IsObjectivesAnimating() const;
  std::vector<std::u16string> ActiveAimTexts() const;
  void ShowAims(const std::vector<std::u16string>& texts);
  void MoveCarriedObjects();
  void DrawCursorView(float mouseX, float mouseY);
  // Nothing is held on the mouse any more.
  void LetGoOfCursorItem();
  void DrawTooltip(float mouseX, float mouseY);
  void BindSlot(cGameObject* slot);
  cInventorySlot* UsedSlotShowing(const std::string& item) const;
  // The world position of the k-th home place.
  D3DXVECTOR3 HomePosition(size_t index) const;

  void UpdateFlyingItems(float dt);
  void DrawFlyingItems();
  // The world positions of the inventory slots that show the item, in display order.
  std::vector<D3DXVECTOR3> SlotPositionsShowing(const std::string& item) const;

  cOptionsMenu* mOptionsWindow = nullptr;
  cPanelEffectMap mEffects;
  std::map<std::string, cGameObject*> mIspyPages;
  cGameObject* mHintFx = nullptr;
  cGameObject* mHintFx2 = nullptr;
  cSoundResourceRef mHintSound;
  cSoundResourceRef mHintFullSound;
  bool mHintAllowed = false;
  std::u16string mTooltip;
  cTextBlock mTooltipBlock;
  std::vector<cFlyingItem> mFlyingItems;
  cItemTextList mItemList;
  std::map<cGameObject*, D3DXMATRIX> mCursorMatrices;
  std::vector<cGameObject*> mCursorObjects;
  cGameObject* mHintButton = nullptr;
  cGameObject* mObjectives = nullptr;
  std::vector<cGameObject*> mObjectiveFrames;
  cGameObject* mClothes = nullptr;
  float mAimsCooldown = 0;
  D3DXMATRIX mSlotsHome;
  cGameObject* mSlotsParent = nullptr;
  std::vector<cGameObject*> mSlots;
  std::vector<D3DXMATRIX> mSlotHomes;
  bool mSlotClickedThisFrame = false;
  bool mPointerOnPanel = false;
  std::vector<cInventorySlot*> mUsedSlots;
  std::vector<cInventorySlot*> mFreeSlots;
  cInventorySlot* mCursorSlot = nullptr;
  std::unique_ptr<cMesh> mCursorView;
};

// The game panel while it lives, else null. Set on the loading thread that builds it, cleared by
// its destructor.
cGamePanel* GetGamePanel();
// Lines queued or a speaker visible: the panel and the locations ignore clicks, and the tooltip
// stays blank.
bool IsDialogueActive();
// The travel map is working: the locations pause.
bool IsTravelMapWorking();
