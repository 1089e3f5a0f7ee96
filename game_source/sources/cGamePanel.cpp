#include "sources/cGamePanel.h"

#include <algorithm>
#include <atomic>

#include "source/core/MathUtils.h"
#include "source/core/cLog.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/mesh/cMesh.h"
#include "source/directx/particle/cParticleSystem.h"
#include "source/impl/cGraphicsModel.h"
#include "source/impl/cSceneResource.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cGameScene.h"
#include "source/input/cInputManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/cOptionsMenu.h"
#include "source/resource/cTextManager.h"
#include "sources/GameDocuments.h"
#include "sources/ItemCount.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGameProgress.h"
#include "sources/cInventorySlot.h"
#include "sources/cLocationForm.h"

namespace {

const char* const kSourceFile = "sources\\cGamePanel";
const char* const kTarget = "rt/target";
const char* const kHintAnimation = "hint";
const char* const kGlowAnimation = "glow";
const char* const kTaskAnimation = "task";
const char* const kShowAims = "obj_show";
const char* const kHideAims = "obj_hide";
const char* const kTextAim = "text_aim";
const char* const kTextAimPrefix = "text_aim_";
const char* const kShowModel = "show_model";
const char* const kDefaultCursor = "cursor";
constexpr char16_t kSortKeyEnd = u'#';
constexpr int kRightButton = 1;
// The tooltip moves aside near the bottom edge and never passes the right edge.
constexpr float kTooltipLowY = 730;
constexpr float kTooltipShiftX = 40;
constexpr float kTooltipShiftY = -50;
constexpr float kTooltipRightEdge = 1000;
constexpr float kCursorViewScale = 0.8f;
constexpr float kCursorViewShiftX = 30;
constexpr float kCursorViewShiftY = -40;
constexpr uint32_t kAimActive = 1;
constexpr uint32_t kAimSolved = 2;

// Set on the loading thread, read on the main thread.
std::atomic<cGamePanel*> gamePanel{nullptr};

void PlayOnBoth(cGameObject& object, const std::string& name) {
  object.ObjectAnimation().PlayMotion(name);
  object.ModelAnimation().Play(name);
}

const D3DXVECTOR2 MousePosition() {
  const cRay& ray = GetGameScene()->GetPickRay();
  return {ray.origin.x, ray.origin.y};
}

}  // namespace

cGamePanel* GetGamePanel() { return gamePanel.load(); }

bool IsDialogueActive() {
  cDialogManager* dialogs = GetDialogManager();
  return dialogs != nullptr && dialogs->IsActive();
}

bool IsTravelMapWorking() {
  cGameWindow* map = travelMap;
  return map != nullptr && map->GetState() == cGameWindow::kWorking;
}

cGamePanel::cGamePanel(cGameObject* pageTurnWindow)
    : cGameWindow(kObjectName, pageTurnWindow != nullptr ? pageTurnWindow->FindChildByPath(kTarget) : nullptr) {
  D3DXMatrixIdentity(&mSlotsHome);
  gamePanel.store(this);
  SetPanelSeam(this);
  LoadEffects();
  if (!LoadScene(kSceneName)) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "The scene %s is missing: the panel stays empty", kSceneName);
  }
  FindChildren();
  mIspyPages[""] = FindChildByPath(kDefaultPagePath);
  SetCollectWithoutModel(true);
  SetSort(kPanelSort);
  TakeSlots();
  BindButtons();
  RestHintButton();
  BuildOptionsWindow();
  mTooltipBlock.SetFont(CreateTextRenderer()->GetFont(kTooltipFont));
  AssignSoundByName(mHintSound, kHintAnimation);
  AssignSoundByName(mHintFullSound, "hint_full");
  PlayOnBoth(*this, "reset");
}

// Users reached through the globals outlive the panel at exit: they find none from here on.
cGamePanel::~cGamePanel() {
  cGamePanel* self = this;
  gamePanel.compare_exchange_strong(self, nullptr);
  ClearPanelSeam(this);
  for (const auto& [name, page] : mIspyPages) {
    if (!name.empty() && page != nullptr) page->SetEventHandler("on_delete", cObjectDelegateRef());
  }
  if (mOptionsWindow != nullptr) {
    mOptionsWindow->SetEventHandler("back_to_mmenu", cObjectDelegateRef());
    mOptionsWindow->SetEventHandler("on_delete", cObjectDelegateRef());
  }
}

void cGamePanel::ForgetOptionsWindow(cGameObject*) { mOptionsWindow = nullptr; }

// A missing or unparsable document leaves no effects.
void cGamePanel::LoadEffects() {
  cXmlResourceRef document;
  if (TakeGameDocument(kEffectsDocument, document)) ReadPanelEffects(document->Root(), mEffects);
}

void cGamePanel::FindChildren() {
  mObjectives = FindChild("objectives");
  // The pop-up shows only from the aims button: shown as loaded, it would pause the locations'
  // input while the panel has never been opened.
  if (mObjectives != nullptr) mObjectives->SetVisible(false);
  for (const char* frame : kObjectiveFrames) {
    mObjectiveFrames.push_back(mObjectives != nullptr ? mObjectives->FindChild(frame) : nullptr);
  }
  // A text picks over its whole layout box: the aim line would take every click above the bar.
  if (cGameObject* textAim = FindChild(kTextAim)) textAim->SetEnabled(false);
  mHintFx = FindChild("hint_fx");
  mHintFx2 = FindChild("hint_fx_2");
  mClothes = FindChild("clothes");
  for (cGameObject* marker : {mHintFx, mHintFx2}) {
    if (marker == nullptr) continue;
    marker->SetEnabled(false);
    marker->SetSortRecursive(kPanelSort);
  }
}

// Every slot starts free; the last one is on top of the stack.
void cGamePanel::TakeSlots() {
  mSlotsParent = FindChild(kSlotsParent);
  if (mSlotsParent == nullptr) return;
  mSlotsParent->CollectNumberedChildren(mSlots, kSlotPrefix, 0);
  mSlotsHome = mSlotsParent->GetWorldMatrix();
  ClearInventory();
  for (cGameObject* slot : mSlots) {
    mSlotHomes.push_back(slot->GetLocalMatrix());
    BindSlot(slot);
  }
}

// A child of another kind keeps its home place but never shows an item.
void cGamePanel::BindSlot(cGameObject* slot) {
  auto* inventorySlot = dynamic_cast<cInventorySlot*>(slot);
  if (inventorySlot == nullptr) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "The slot %s is no inventory slot", slot->GetName().c_str());
    return;
  }
  mFreeSlots.push_back(inventorySlot);
  slot->SetEventHandler("click", MakeDelegate(this, &cGamePanel::OnSlotClick));
  slot->SetEventHandler("select", MakeDelegate(this, &cGamePanel::OnSlotSelect));
  slot->SetEventHandler("drop", MakeDelegate(this, &cGamePanel::OnSlotDrop));
}

void cGamePanel::BindButtons() {
  SetCallback("menu_button", "on_click", MakeDelegate(this, &cGamePanel::OnMenuButton));
  SetCallback("hint_button", "on_click", MakeDelegate(this, &cGamePanel::OnHintButton));
  SetCallback("room_button", "on_click", MakeDelegate(this, &cGamePanel::OnMapButton));
  SetCallback("button_aims_back/aims", "on_click", MakeDelegate(this, &cGamePanel::ToggleAims));
}

// "hint" stays the current animation of both channels, at rest, so the charge can seek it.
void cGamePanel::RestHintButton() {
  mHintButton = FindChild("hint_button");
  if (mHintButton == nullptr) return;
  mHintButton->ModelAnimation().Play(kHintAnimation);
  mHintButton->ModelAnimation().StopAll();
  mHintButton->ObjectAnimation().PlayMotion(kHintAnimation);
  mHintButton->ObjectAnimation().StopAll();
}

// Made without a parent and posted once set up: the main thread never sees it half made.
void cGamePanel::BuildOptionsWindow() {
  mOptionsWindow = new cOptionsMenu(kOptionsScene, nullptr);
  mOptionsWindow->SetSortRecursive(kOptionsSort);
  mOptionsWindow->SetEventHandler("back_to_mmenu", MakeDelegate(this, &cGamePanel::OnBackToMainMenu));
  mOptionsWindow->SetEventHandler("on_delete", MakeDelegate(this, &cGamePanel::ForgetOptionsWindow));
  mOptionsWindow->SetOpenSound(kOptionsOpenSound);
  GetGameScene()->AddObject(mOptionsWindow, GetGameScene()->GetDefaultCamera());
}

bool cGamePanel::HandleInput() {
  mSlotClickedThisFrame = false;
  mPointerOnPanel = HitsHintButton();
  MoveCarriedObjects();
  const bool result = GetState() == kWorking ? cGameObject::HandleInput() : true;
  if (GetInputManager()->GetBlock(cInputManager::kMouseBlock).IsPressed(kRightButton)) {
    DropCursorItem();
  } else if (!IsDialogueActive() && IsLeftButtonPressed() && IsAimsOpen() && !IsObjectivesAnimating()) {
    CloseAims();
  }
  return result;
}

void cGamePanel::MoveCarriedObjects() {
  if (mCursorObjects.empty()) return;
  const D3DXVECTOR2 mouse = MousePosition();
  // The mouse is in virtual-screen units, so it is held inside the virtual screen.
  const float x = Clamp(mouse.x, 0.0f, cGameApp::kScreenWidth);
  const float y = Clamp(mouse.y, 0.0f, cGameApp::kScreenHeight);
  for (cGameObject* object : mCursorObjects) {
    D3DXMATRIX world = object->GetWorldMatrix();
    world._41 = x;
    world._42 = y;
    object->SetWorldMatrix(world);
  }
}

void cGamePanel::Update(float dt) {
  mAimsCooldown -= dt;
  UpdateFlyingItems(dt);
  if (mObjectives != nullptr && mObjectives->IsVisible() && !IsAimsOpen() && !IsObjectivesAnimating()) {
    mObjectives->SetVisible(false);
  }
  cGameWindow::Update(dt);
  ChargeHint(dt);
  mItemList.Update(dt);
}

// The charge lives in the progress record; without one the button stays as it is.
void cGamePanel::ChargeHint(float dt) {
  if (currentProgress == nullptr) return;
  float& charge = currentProgress->hintCharge;
  if (charge >= 1) {
    ShowHintCharge(1);
    if (mHintButton != nullptr) mHintButton->SetEnabled(mHintAllowed);
    return;
  }
  if (charge == 0) PlayOnBoth(*this, kHintAnimation);
  charge = Clamp(charge + dt * kHintRate, 0.0f, 1.0f);
  ShowHintCharge(charge);
  if (mHintButton != nullptr) mHintButton->SetEnabled(false);
  if (charge < 1) return;
  GetSoundSet()->Play(mHintFullSound, false, 0);
  PlayOnBoth(*this, kGlowAnimation);
}

void cGamePanel::ShowHintCharge(float charge) {
  if (mHintButton == nullptr) return;
  mHintButton->ModelAnimation().SetPositionAll(charge);
  mHintButton->ObjectAnimation().SeekMotion(kHintAnimation, charge);
}

void cGamePanel::Draw() {
  cGameWindow::Draw();
  DrawFlyingItems();
  const D3DXVECTOR2 mouse = MousePosition();
  if (mCursorView != nullptr) DrawCursorView(mouse.x, mouse.y);
  if (!mTooltip.empty()) DrawTooltip(mouse.x, mouse.y);
}

void cGamePanel::DrawCursorView(float mouseX, float mouseY) {
  const cAABB box = mCursorView->GetBox();
  cDirectXGraphics* graphics = GetGraphics();
  graphics->SetWorld(CursorViewMatrix(mouseX, mouseY, box.min, box.max));
  graphics->EnableZBuffer(false);
  mCursorView->Draw(cColor{1, 1, 1, 1});
  graphics->EnableZBuffer(true);
}

void cGamePanel::DrawTooltip(float mouseX, float mouseY) {
  const float width = mTooltipBlock.bounds.max.x - mTooltipBlock.bounds.min.x;
  cDirectXGraphics* graphics = GetGraphics();
  graphics->SetWorld(TooltipMatrix(mouseX, mouseY, std::max(width, 0.0f)));
  graphics->EnableZBuffer(false);
  CreateTextRenderer()->Draw(mTooltipBlock, cColor{1, 1, 1, 1});
  graphics->EnableZBuffer(true);
}

D3DXMATRIX cGamePanel::TooltipMatrix(float mouseX, float mouseY, float width) {
  float x = mouseX;
  float y = mouseY;
  if (y > kTooltipLowY) {
    x += kTooltipShiftX;
    y += kTooltipShiftY;
  }
  if (x + width > kTooltipRightEdge) x = kTooltipRightEdge - width;
  D3DXMATRIX matrix;
  D3DXMatrixTranslation(&matrix, x, y, 0);
  return matrix;
}

D3DXMATRIX cGamePanel::CursorViewMatrix(float mouseX, float mouseY, const D3DXVECTOR3& boxMin,
                                        const D3DXVECTOR3& boxMax) {
  D3DXMATRIX matrix;
  D3DXMatrixScaling(&matrix, kCursorViewScale, kCursorViewScale, kCursorViewScale);
  matrix._41 = mouseX + kCursorViewShiftX - (boxMin.x + boxMax.x) * 0.5f * kCursorViewScale;
  matrix._42 = mouseY + kCursorViewShiftY - (boxMin.y + boxMax.y) * 0.5f * kCursorViewScale;
  matrix._43 = 0;
  return matrix;
}

void cGamePanel::SetStateValue(int32_t state) {
  SetEnabled(state == kWorking);
  cGameWindow::SetStateValue(state);
}

void cGamePanel::Open() {
  if (cGameObject* textAim = FindChild(kTextAim)) textAim->SetSort(kTextAimSort);
  mAimsCooldown = 0;
  DetachFromCursor(nullptr);
  if (mClothes != nullptr) {
    for (cGameObject* piece : mClothes->GetChildren()) piece->SetVisible(false);
  }
  cGameWindow::Open();
  PlayOnBoth(*this, "start");
  if (mObjectives != nullptr) mObjectives->SetVisible(false);
  ShowTooltip(u"");
  ReplayActiveAims();
  if (currentProgress != nullptr && currentProgress->hintCharge >= 1) PlayOnBoth(*this, kGlowAnimation);
  for (cInventorySlot* slot : mUsedSlots) slot->RefreshCountText();
}

void cGamePanel::Close() {
  cGameWindow::Close();
  if (mOptionsWindow != nullptr && mOptionsWindow->IsVisible()) mOptionsWindow->Close();
}

void cGamePanel::ClosePanel(bool hideAtOnce) {
  Close();
  if (hideAtOnce) EnterState(kHidden);
}

void cGamePanel::ShowTooltip(const std::u16string& text) {
  if (text == mTooltip) return;
  mTooltip = IsDialogueActive() ? std::u16string() : text;
  // Laid out in the design screen, as every text without a box of its own, so it wraps alike
  // whatever size the picture is drawn at.
  const cAABB design = GetGraphics()->GetDesignBox();
  const RECT rect{int32_t(design.min.x), int32_t(design.min.y), int32_t(design.max.x), int32_t(design.max.y)};
  CreateTextRenderer()->BuildText(rect, mTooltipBlock, mTooltip, 0);
}

bool cGamePanel::IsOptionsOrMapOpen() const {
  return (mOptionsWindow != nullptr && mOptionsWindow->IsVisible()) || IsTravelMapWorking();
}

void cGamePanel::AttachToCursor(cGameObject* object) {
  if (object == nullptr) return;
  mCursorMatrices.emplace(object, object->GetWorldMatrix());
  if (std::find(mCursorObjects.begin(), mCursorObjects.end(), object) == mCursorObjects.end()) {
    mCursorObjects.push_back(object);
  }
}

// The remembered matrix stays, so a later attach keeps the first one. Detaching all forgets every
// remembered matrix: the location whose objects they were is ending or starting, and an object
// made later at the same address must not be sent to an old place.
void cGamePanel::DetachFromCursor(cGameObject* object) {
  if (object == nullptr) {
    while (!mCursorObjects.empty()) DetachFromCursor(mCursorObjects.back());
    mCursorMatrices.clear();
    return;
  }
  auto remembered = mCursorMatrices.find(object);
  if (remembered != mCursorMatrices.end()) object->SetWorldMatrix(remembered->second);
  mCursorObjects.erase(std::remove(mCursorObjects.begin(), mCursorObjects.end(), object), mCursorObjects.end());
}

void cGamePanel::ShowClothes(const std::string& locationName) {
  if (mClothes == nullptr) return;
  std::vector<cGameObject*> worn;
  mClothes->CollectChildrenByProperty(worn, locationName, "true");
  for (cGameObject* piece : worn) piece->SetVisible(true);
}

void cGamePanel::DropCursorItem() {
  if (!mSlotClickedThisFrame) LetGoOfCursorItem();
}

void cGamePanel::LetGoOfCursorItem() {
  mCursorView.reset();
  mCursorSlot = nullptr;
}

void cGamePanel::PlayPanelAnimation(const std::string& name) { PlayOnBoth(*this, name); }

// A hidden panel shows no pop-up of its own, and it cannot be clicked away there.
bool cGamePanel::IsObjectivesVisible() const {
  return IsVisible() && mObjectives != nullptr && mObjectives->IsVisible();
}

bool cGamePanel::HitTest() { return cGameObject::HitTest(); }

bool cGamePanel::HitsHintButton() {
  return mHintButton != nullptr && mHintButton->Collision().HitTest(mHintButton->GetLocalPickRay());
}

void cGamePanel::OnMenuButton(cGameObject*) {
  GetCursorManager()->SetCursor(kDefaultCursor);
  if (mOptionsWindow != nullptr) {
    mOptionsWindow->MoveInSiblings(false);
    mOptionsWindow->Open();
    D3DXMATRIX local = mOptionsWindow->GetLocalMatrix();
    local._41 = 0;
    local._42 = 0;
    local._43 = kOptionsDepth;
    mOptionsWindow->SetLocalMatrix(local);
  }
  mPointerOnPanel = true;
}

void cGamePanel::OnHintButton(cGameObject*) {
  if (IsDialogueActive()) return;
  if (cLocationForm* top = topLocation.load()) top->UseHint();
  mPointerOnPanel = true;
}

void cGamePanel::OnMapButton(cGameObject*) {
  if (IsOptionsOrMapOpen()) return;
  ShowTooltip(u"");
  mapExpectsLocation = false;
  if (cGameWindow* map = travelMap) map->Open();
  mapExpectsLocation = true;
}

void cGamePanel::OnBackToMainMenu(cGameObject*) {
  if (cLocationForm* top = topLocation.load()) top->BackToMainMenu(true);
  if (mOptionsWindow != nullptr) mOptionsWindow->Close();
  mPointerOnPanel = true;
}

// ---- Aims ----

std::u16string cGamePanel::WithoutSortKey(const std::u16string& stored) {
  const size_t end = stored.find(kSortKeyEnd);
  return end == std::u16string::npos ? stored : stored.substr(end + 1);
}

void cGamePanel::GetAim(const std::string& name, const std::u16string& text, int32_t number) {
  if (currentProgress == nullptr) return;
  uint32_t& state = currentProgress->aims[name];
  if (state != 0) return;
  if (text.empty()) {
    LogAt(cLog::kInfo, kSourceFile, __LINE__, "Aim '%s' not found.", name.c_str());
  } else {
    PlayOnBoth(*this, kTaskAnimation);
    SetChildText(kTextAim, WithoutSortKey(text));
    const std::string prefix = number != 0 ? std::to_string(number) + "#" : std::string();
    currentProgress->aimTexts[name] = std::u16string(prefix.begin(), prefix.end()) + text;
    if (cGameObject* heroine = FindChild("vesnara_get_aim")) heroine->SetString(kShowModel, "true");
  }
  state = kAimActive;
}

void cGamePanel::SolveAim(const std::string& name) {
  if (currentProgress == nullptr) return;
  uint32_t& state = currentProgress->aims[name];
  if (state == kAimActive) {
    if (cGameObject* heroine = FindChild("vesnara_solve_aim")) heroine->SetString(kShowModel, "true");
  }
  state = kAimSolved;
}

// The stored text keeps its sort key: it is given back as it is, with no number.
void cGamePanel::ReplayActiveAims() {
  if (currentProgress == nullptr) return;
  std::vector<std::string> active;
  for (auto& [name, state] : currentProgress->aims) {
    if (state != kAimActive) continue;
    state = 0;
    active.push_back(name);
  }
  for (const std::string& name : active) {
    auto stored = currentProgress->aimTexts.find(name);
    GetAim(name, stored != currentProgress->aimTexts.end() ? stored->second : std::u16string(), 0);
  }
}

void cGamePanel::ToggleAims(cGameObject*) {
  if (mAimsCooldown > 0 || IsDialogueActive()) return;
  if (IsAimsOpen()) {
    if (!IsObjectivesAnimating()) CloseAims();
    return;
  }
  ShowAims(ActiveAimTexts());
}

bool cGamePanel::IsAimsOpen() const {
  const cGameScene* scene = GetGameScene();
  return scene->GetTopModal() == this;
}

bool cGamePanel::IsObjectivesAnimating() const { return mObjectives != nullptr && mObjectives->IsAnimating(); }

void cGamePanel::CloseAims() {
  SetModal(false);
  if (mObjectives != nullptr) PlayOnBoth(*mObjectives, kHideAims);
  mAimsCooldown = kAimsCooldown;
}

// In the order of the aim names, then by the whole stored text, unit by unit: "10#" sorts before
// "2#".
std::vector<std::u16string> cGamePanel::ActiveAimTexts() const {
  std::vector<std::u16string> texts;
  if (currentProgress == nullptr) return texts;
  for (const auto& [name, state] : currentProgress->aims) {
    if (state != kAimActive) continue;
    auto stored = currentProgress->aimTexts.find(name);
    texts.push_back(stored != currentProgress->aimTexts.end() ? stored->second : std::u16string());
  }
  std::stable_sort(texts.begin(), texts.end());
  return texts;
}

void cGamePanel::ShowAims(const std::vector<std::u16string>& texts) {
  for (cGameObject* frame : mObjectiveFrames) {
    if (frame != nullptr) frame->SetVisible(false);
  }
  if (texts.empty() || mObjectives == nullptr) return;
  mObjectives->SetVisible(true);
  PlayOnBoth(*mObjectives, kShowAims);
  const size_t lines = std::min<size_t>(texts.size(), kFrameCount);
  if (cGameObject* frame = mObjectiveFrames[lines - 1]) {
    frame->SetVisible(true);
    for (size_t line = 0; line < lines; ++line) {
      cGameObject* text = frame->FindChild(kTextAimPrefix + std::to_string(line));
      if (text != nullptr) text->SetCString("text", WithoutSortKey(texts[line]));
    }
  }
  SetModal(true);
}

// ---- Inventory ----

void cGamePanel::AddInventory(const D3DXMATRIX& source, const std::string& item, int32_t count, bool fly) {
  if (currentProgress != nullptr) currentProgress->ChangeInventoryCount(item, count);
  std::unique_ptr<cParticleSystem> effect;
  if (fly) effect = PlayEffect(kFlyEffect, {source._41, source._42, source._43});
  if (cInventorySlot* shown = UsedSlotShowing(item)) {
    shown->AddCount(source, count, fly, std::move(effect));
    return;
  }
  if (mFreeSlots.empty()) return;
  cInventorySlot* slot = mFreeSlots.back();
  slot->SetLocalMatrix(mSlotHomes[mUsedSlots.size()]);
  mUsedSlots.push_back(slot);
  slot->SetItem(item);
  // The flight aims at where the slot now stands, not where it stood at the last update.
  RefreshTransforms(slot);
  slot->AddCount(source, count, fly, std::move(effect));
  mFreeSlots.pop_back();
}

void cGamePanel::RemoveInventory(const std::string& item, int32_t count) {
  if (currentProgress != nullptr) currentProgress->ChangeInventoryCount(item, -count);
  if (cInventorySlot* shown = UsedSlotShowing(item)) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    shown->AddCount(identity, -count, false, nullptr);
  }
}

bool cGamePanel::HasInventory(const std::string& item, int32_t count) const {
  return std::any_of(mUsedSlots.begin(), mUsedSlots.end(), [&](const cInventorySlot* slot) {
    return slot->GetItemName() == item && slot->GetCount() >= count;
  });
}

std::string cGamePanel::GetCursorItemName() const {
  return mCursorSlot != nullptr ? mCursorSlot->GetItemName() : std::string();
}

cInventorySlot* cGamePanel::UsedSlotShowing(const std::string& item) const {
  auto found = std::find_if(mUsedSlots.begin(), mUsedSlots.end(),
                            [&](const cInventorySlot* slot) { return slot->GetItemName() == item; });
  return found != mUsedSlots.end() ? *found : nullptr;
}

// The item list goes with the inventory: it is emptied and unbound; so does a held item.
void cGamePanel::ClearInventory() {
  mItemList.Reset();
  LetGoOfCursorItem();
  while (!mUsedSlots.empty()) {
    cInventorySlot* slot = mUsedSlots.front();
    slot->SetItem("");
    mFreeSlots.push_back(slot);
    mUsedSlots.erase(mUsedSlots.begin());
  }
  for (cInventorySlot* slot : mFreeSlots) slot->ClearViews();
}

// The record gives back what the merged slots held and counts the result once, with the count
// its name carries: the slot that becomes the result reads the same name the same way.
void cGamePanel::Combine(const std::vector<std::string>& items) {
  if (items.empty()) return;
  D3DXVECTOR3 lowest{cGameApp::kScreenWidth, cGameApp::kScreenHeight, 0};
  cInventorySlot* leftmost = nullptr;
  std::vector<cInventorySlot*> merged;
  for (cInventorySlot* slot : mUsedSlots) {
    if (std::find(items.begin(), items.end(), slot->GetItemName()) == items.end()) continue;
    if (currentProgress != nullptr) currentProgress->ChangeInventoryCount(slot->GetItemName(), -slot->GetCount());
    merged.push_back(slot);
    const D3DXMATRIX& world = slot->GetWorldMatrix();
    if (world._41 < lowest.x) leftmost = slot;
    lowest = {std::min(lowest.x, world._41), std::min(lowest.y, world._42), std::min(lowest.z, world._43)};
  }
  for (cInventorySlot* slot : merged) slot->MergeTo(lowest);
  // A held item that is combined is used up: its slot becomes the result or empties.
  if (std::find(merged.begin(), merged.end(), mCursorSlot) != merged.end()) LetGoOfCursorItem();
  if (leftmost == nullptr) return;
  const cItemCount result = SplitItemCount(items.front());
  if (currentProgress != nullptr) currentProgress->ChangeInventoryCount(result.item, result.count);
  leftmost->BecomeMergeResult(items.front());
}

bool cGamePanel::IsInventoryMoving() const {
  return std::any_of(mUsedSlots.begin(), mUsedSlots.end(),
                     [](const cInventorySlot* slot) { return slot->GetMoveTimer() > 0; });
}

bool cGamePanel::IsInventoryFlying() const {
  // A hidden panel is not updated: its flights stand still until it shows again, and nothing may
  // wait for them meanwhile (a location's delay would wait for ever).
  if (!IsVisible()) return false;
  return std::any_of(mUsedSlots.begin(), mUsedSlots.end(),
                     [](const cInventorySlot* slot) { return !slot->GetFlyIns().empty(); });
}

void cGamePanel::OnSlotClick(cGameObject* sender) {
  if (IsDialogueActive()) return;
  mPointerOnPanel = true;
  if (mCursorSlot != nullptr) return;
  auto* slot = dynamic_cast<cInventorySlot*>(sender);
  if (std::find(mUsedSlots.begin(), mUsedSlots.end(), slot) == mUsedSlots.end()) return;
  mSlotClickedThisFrame = true;
  mCursorSlot = slot;
  mCursorView = std::make_unique<cMesh>(slot->GetItemName());
}

void cGamePanel::OnSlotSelect(cGameObject* sender) {
  if (IsDialogueActive()) return;
  mPointerOnPanel = true;
  auto* slot = dynamic_cast<cInventorySlot*>(sender);
  if (std::find(mUsedSlots.begin(), mUsedSlots.end(), slot) == mUsedSlots.end()) return;
  ShowTooltip(GetTextManager()->Find("default", "inventory", slot->GetItemName()));
}

// A held item whose slot empties is gone: the slot may show another item next.
void cGamePanel::OnSlotDrop(cGameObject* sender) {
  if (sender == mCursorSlot) LetGoOfCursorItem();
  auto dropped = std::find(mUsedSlots.begin(), mUsedSlots.end(), dynamic_cast<cInventorySlot*>(sender));
  if (dropped == mUsedSlots.end()) return;
  mFreeSlots.push_back(*dropped);
  const size_t first = size_t(dropped - mUsedSlots.begin());
  mUsedSlots.erase(dropped);
  for (size_t index = first; index < mUsedSlots.size(); ++index) mUsedSlots[index]->MoveTo(HomePosition(index));
}

// Where "slots_parent" is now: the panel moves after it was built (it opens at another depth),
// and a slot sent where the row stood then would leave its count label behind the bar.
D3DXVECTOR3 cGamePanel::HomePosition(size_t index) const {
  const D3DXMATRIX& home = mSlotHomes[index];
  D3DXVECTOR3 position;
  Vec3Transform(position, {home._41, home._42, home._43}, mSlotsParent->GetWorldMatrix());
  return position;
}

std::unique_ptr<cParticleSystem> cGamePanel::PlayEffect(const std::string& name, const D3DXVECTOR3& position) {
  auto found = mEffects.find(name);
  if (found == mEffects.end()) return nullptr;
  const cPanelEffect& effect = found->second;
  auto system = std::make_unique<cParticleSystem>(effect.particles ? effect.particles->GetDescription() : nullptr);
  D3DXMATRIX transform = effect.matrix;
  transform._41 = position.x;
  transform._42 = position.y;
  transform._43 = position.z;
  system->SetTransform(transform);
  system->SetDuration(effect.length);
  system->Play("play");
  return system;
}

// ---- Hidden-object pages, the item list and the found-item effects ----

namespace {

const char* const kDiary = "diary";
const char* const kDiaryEnableEffect = "diary_enable";
const char* const kFoundEffect = "ispy";
// Where "hint_fx_2" waits when the hint needs no item: out of sight.
const D3DXVECTOR3 kHintFx2Parked{-1000, -1000, 100};

void PlaceMarker(cGameObject* marker, const D3DXVECTOR3& at) {
  if (marker == nullptr) return;
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, at.x, at.y, at.z);
  marker->SetWorldMatrix(world);
  marker->ObjectAnimation().PlayMotion(kHintAnimation);
  marker->ModelAnimation().Play(kHintAnimation);
}

}  // namespace

// Without "diary" the page goes under the panel itself, so the tree still owns it.
void cGamePanel::AddIspyPage(const std::string& name) {
  if (name.empty() || mIspyPages.count(name) != 0) return;
  auto* page = new cGameObject(name, nullptr);
  mIspyPages[name] = page;
  page->SetEventHandler("on_delete", MakeDelegate(this, &cGamePanel::ForgetIspyPage));
  cSceneResourceRef scene;
  AssignSceneByName(name, scene);
  if (scene) {
    page->LoadFromNode(scene->GetRoot());
  } else {
    LogAt(cLog::kError, kSourceFile, __LINE__, "The page %s has no scene: it stays empty", name.c_str());
  }
  cGameObject* diary = FindChild(kDiary);
  GetGameScene()->AddObject(page, diary != nullptr ? diary : this);
}

// A page not attached yet is still in the scene's queue: it is marked, and the scene deletes it
// once it has attached it.
void cGamePanel::RemoveIspyPage(const std::string& name) {
  auto found = mIspyPages.find(name);
  if (name.empty() || found == mIspyPages.end()) return;
  cGameObject* page = found->second;
  page->SetEventHandler("on_delete", cObjectDelegateRef());
  ForgetIspyPage(page);
  if (page->GetParent() == nullptr) {
    page->MarkForDelete();
  } else {
    delete page;
  }
}

// A page that goes away, removed or deleted with the scene: its entry, the item list on it and
// the flights to its pictures end with it.
void cGamePanel::ForgetIspyPage(cGameObject* page) {
  std::erase_if(mIspyPages, [page](const auto& entry) { return !entry.first.empty() && entry.second == page; });
  if (mItemList.GetParent() == page) mItemList.Reset();
  std::erase_if(mFlyingItems, [page](const cFlyingItem& item) {
    return item.GetTarget() != nullptr && item.GetTarget()->GetParent() == page;
  });
}

void cGamePanel::SelectIspyPage(const std::string& name) {
  cGameObject* selected = nullptr;
  for (const auto& [pageName, page] : mIspyPages) {
    if (page == nullptr) continue;
    page->SetVisible(pageName == name);
    if (pageName == name) selected = page;
  }
  if (selected != nullptr && selected != mItemList.GetParent()) mItemList.SetParent(selected, kLinePrefix);
}

void cGamePanel::GetIspyPageObjects(const std::vector<cGameObject*>*& out) const {
  if (currentProgress == nullptr) return;
  auto found = mIspyPages.find(currentProgress->ispyPage);
  if (found != mIspyPages.end() && found->second != nullptr) out = &found->second->GetChildren();
}

void cGamePanel::OnIspyFound(const D3DXMATRIX& matrix, const std::string& name, cGameObject* object) {
  cGameObject* target = mItemList.MarkFound(name);
  if (object == nullptr) return;
  const D3DXVECTOR3 from = TranslationOf(matrix);
  const D3DXVECTOR3 to = target != nullptr ? TranslationOf(target->GetWorldMatrix()) : from;
  std::unique_ptr<cParticleSystem> effect = PlayEffect(target != nullptr ? kDiaryEnableEffect : kFoundEffect, from);
  if (effect != nullptr) {
    effect->SetDuration(kFoundEffectLength);
    if (target == nullptr && object->GetModel() != nullptr) {
      effect->SetEmissionShape(object->GetModel()->GetMeshInstance());
    }
    mFlyingItems.emplace_back(from, to, target, std::move(effect));
    if (target != nullptr) {
      target->SetVisible(true);
      target->SetColor(1, 1, 1, 0);
    }
  }
  PlayOnBoth(*this, name);
}

// The record goes once its effect has stopped; the picture stays where the flight left it.
void cGamePanel::UpdateFlyingItems(float dt) {
  for (cFlyingItem& item : mFlyingItems) item.Update(dt);
  std::erase_if(mFlyingItems, [](const cFlyingItem& item) { return !item.IsPlaying(); });
}

void cGamePanel::DrawFlyingItems() {
  for (cFlyingItem& item : mFlyingItems) item.Draw();
}

void cGamePanel::UseHint(const std::string& item, float x, float y) {
  PlaceMarker(mHintFx, {x, y, kHintDepth});
  GetSoundSet()->Play(mHintSound, false, 0);
  if (item.empty()) {
    PlaceMarker(mHintFx2, kHintFx2Parked);
    return;
  }
  for (const D3DXVECTOR3& slot : SlotPositionsShowing(item)) PlaceMarker(mHintFx2, {slot.x, slot.y, kHintDepth});
}

std::vector<D3DXVECTOR3> cGamePanel::SlotPositionsShowing(const std::string& item) const {
  std::vector<D3DXVECTOR3> positions;
  for (const cInventorySlot* slot : mUsedSlots) {
    if (slot->GetItemName() == item) positions.push_back(TranslationOf(slot->GetWorldMatrix()));
  }
  return positions;
}
