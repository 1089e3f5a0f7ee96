/*
 * Runs the lamp-and-wire board. The constructor gathers lamps, places, wires and the fixed links,
 * and Open restores that starting state, then lets current flow from lamp 0. HandleInput cycles
 * the held wire through pick-up, carry and drop. A drop onto a free place of the wire's kind adds
 * the place's link both ways, and lifting a placed wire removes it again. After each change
 * Relight hides every lamp and floods again through the link multimap, so the lit lamps always
 * match the current links; reaching kGoalLamp solves the board.
 */
#include "minigames/cMiniGameConnectors.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameCamera.h"
#include "source/impl/cGameScene.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameConnectors";

// The board's fixed links, each current-carrying both ways.
constexpr std::pair<int32_t, int32_t> kFixedLinks[] = {
    {0, 1},   {2, 3},   {4, 5},   {3, 8},   {6, 7},   {10, 11}, {7, 12},  {9, 14},  {10, 15}, {13, 18},
    {16, 22}, {17, 23}, {19, 26}, {15, 20}, {22, 28}, {24, 30}, {25, 31}, {27, 33}, {31, 32}, {34, 35}};

// "a-b": two lamp indexes.
bool ParseLink(const std::string& text, int32_t& a, int32_t& b) {
  int consumed = 0;
  // %n stores how many characters were read, so text with anything after the second number fails.
  // %i also reads 0x and leading-zero forms as hex and octal.
  return std::sscanf(text.c_str(), "%i-%i%n", &a, &b, &consumed) == 2 && size_t(consumed) == text.size();
}

}  // namespace

cMiniGameConnectors::cMiniGameConnectors(cGameObject* parent) : cMiniGameForm("connectors", parent) {
  ClipToChild("back");
  // Lamps are collected before places and links, since both check their indexes against
  // mLamps.size().
  CollectNumberedChildren(mLamps, "lamp_", 1);
  CollectPlaces();
  CollectWires();
  mIndicator = FindChild("indicator");
  BuildInitialLinks();
  BindSound("put", "connect");
  BindSound("take", "button_click");
}

void cMiniGameConnectors::CollectPlaces() {
  CollectPlaceKind(mVPlaces, "v_place_");
  CollectPlaceKind(mHPlaces, "h_place_");
  CollectPlaceKind(mDPlaces, "d_place_");
}

// Places are hit targets only. A place whose link names a lamp the board lacks takes no wire.
void cMiniGameConnectors::CollectPlaceKind(std::vector<cGameObject*>& places, const char* prefix) {
  std::vector<cGameObject*> found;
  CollectNumberedChildren(found, prefix, 1);
  for (cGameObject* place : found) {
    place->SetVisible(false);
    cLink link;
    if (!ParseLink(place->GetString("link"), link.first, link.second) || !IsLampIndex(link.first) ||
        !IsLampIndex(link.second)) {
      LogAt(cLog::kError, kSourceFile, __LINE__, "connectors: the place %s links no two lamps ('%s')",
            place->GetName().c_str(), place->GetString("link").c_str());
      continue;
    }
    // The place keeps its link so Drop can add it and a later pick-up can remove it.
    mPlaceLinks[place] = link;
    places.push_back(place);
  }
}

void cMiniGameConnectors::CollectWires() {
  RefreshTransforms(this);
  for (size_t wire = 0; wire < kWires; ++wire) {
    mWires[wire] = FindChild(kWireNames[wire]);
    if (mWires[wire] == nullptr) {
      LogAt(cLog::kError, kSourceFile, __LINE__, "connectors has no %s", kWireNames[wire]);
      continue;
    }
    // Open and SendHeldHome put the wire back to the local matrix read here.
    mHomes[wire] = mWires[wire]->GetLocalMatrix();
  }
}

// Links to lamps the board lacks would carry current nowhere; they are left out, logged once.
void cMiniGameConnectors::BuildInitialLinks() {
  bool logged = false;
  for (const auto& [a, b] : kFixedLinks) {
    if (IsLampIndex(a) && IsLampIndex(b)) {
      // Stored both ways, so equal_range on either lamp finds the link.
      mInitialLinks.emplace(a, b);
      mInitialLinks.emplace(b, a);
    } else if (!logged) {
      LogAt(cLog::kError, kSourceFile, __LINE__, "connectors has %i lamps: links beyond them are left out",
            int(mLamps.size()));
      logged = true;
    }
  }
}

cMiniGameConnectors::ePlaceKind cMiniGameConnectors::KindOfWire(size_t wire) {
  if (wire < 2) return ePlaceKind::kHorizontal;
  return wire < 5 ? ePlaceKind::kDiagonal : ePlaceKind::kVertical;
}

const std::vector<cGameObject*>& cMiniGameConnectors::GetPlaces(ePlaceKind kind) const {
  if (kind == ePlaceKind::kHorizontal) return mHPlaces;
  return kind == ePlaceKind::kDiagonal ? mDPlaces : mVPlaces;
}

bool cMiniGameConnectors::IsLinked(int32_t from, int32_t to) const {
  return FindLink(from, to) != mLinks.end();
}

// One entry from -> to; the end when there is none.
cMiniGameConnectors::cLinkMap::const_iterator cMiniGameConnectors::FindLink(int32_t from, int32_t to) const {
  const auto [first, last] = mLinks.equal_range(from);
  const auto found = std::find_if(first, last, [to](const auto& link) { return link.second == to; });
  // equal_range's own end becomes mLinks.end(), so callers compare against one value whatever lamp
  // they asked about.
  return found != last ? found : mLinks.end();
}

void cMiniGameConnectors::Open() {
  cMiniGameForm::Open();
  if (mIndicator != nullptr) mIndicator->SetVisible(false);
  mOccupied.fill(nullptr);
  for (cGameObject* lamp : mLamps) lamp->SetVisible(false);
  for (size_t wire = 0; wire < kWires; ++wire) {
    if (mWires[wire] != nullptr) mWires[wire]->SetLocalMatrix(mHomes[wire]);
  }
  mHeld = nullptr;
  // Copying the fixed links drops every wire link, and mOccupied was cleared above, so both agree
  // that no wire lies on a place.
  mLinks = mInitialLinks;
  Light(0);
}

bool cMiniGameConnectors::HandleInput() {
  if (IsSolved()) return false;
  if (IsLeftButtonPressed()) {
    if (mHeld == nullptr) {
      PickUpWireUnderPointer();
    } else {
      Drop();
    }
  } else if (mHeld != nullptr && GetBorderBox().HitsSegment(GetGameScene()->GetPickRay())) {
    Carry();
  }
  return false;
}

void cMiniGameConnectors::PickUpWireUnderPointer() {
  for (size_t wire = 0; wire < kWires; ++wire) {
    cGameObject* picked = mWires[wire];
    if (picked == nullptr || !IsUnderPointer(picked)) continue;
    mHeld = picked;
    PlaySound("take");
    D3DXMATRIX local = picked->GetLocalMatrix();
    local._43 = kCarriedZ;
    picked->SetLocalMatrix(local);
    picked->SetSort(kCarriedSort);
    // A wire lifted from a place frees it and removes only its own link. The lamps are then
    // recomputed from scratch, since any lamp past the cut may now be dark.
    if (mOccupied[wire] != nullptr) {
      RemoveLink(mPlaceLinks[mOccupied[wire]]);
      mOccupied[wire] = nullptr;
      Relight();
    }
    return;
  }
}

void cMiniGameConnectors::Drop() {
  size_t wire = 0;
  while (mWires[wire] != mHeld) ++wire;
  for (cGameObject* place : GetPlaces(KindOfWire(wire))) {
    if (!IsUnderPointer(place)) continue;
    // The held wire's own entry was cleared at pick-up, so its old place counts as free. A place
    // taken by another wire sends the held one home.
    for (cGameObject* occupied : mOccupied) {
      if (occupied == place) return SendHeldHome();
    }
    PlaySound("put");
    const D3DXMATRIX& at = place->GetWorldMatrix();
    D3DXMATRIX placed;
    // The world matrix becomes a pure translation to the place's position, so the wire keeps no
    // turn or scale from its carried pose.
    D3DXMatrixTranslation(&placed, at._41, at._42, at._43);
    mHeld->SetWorldMatrix(placed);
    AddLink(mPlaceLinks[place]);
    mOccupied[wire] = place;
    Relight();
    mHeld = nullptr;
    return;
  }
  SendHeldHome();
}

void cMiniGameConnectors::SendHeldHome() {
  for (size_t wire = 0; wire < kWires; ++wire) {
    if (mWires[wire] == mHeld) mHeld->SetLocalMatrix(mHomes[wire]);
  }
  mHeld = nullptr;
}

// Only x and y follow the pointer: the wire keeps its depth and its turn.
void cMiniGameConnectors::Carry() {
  const D3DXVECTOR3& pointer = GetGameScene()->GetPickRay().origin;
  D3DXMATRIX placed = mHeld->GetWorldMatrix();
  placed._41 = pointer.x;
  placed._42 = pointer.y;
  mHeld->SetWorldMatrix(placed);
}

void cMiniGameConnectors::AddLink(const cLink& link) {
  // The multimap keeps duplicates, so a wire beside a fixed link between the same lamps adds a
  // second pair of entries.
  mLinks.emplace(link.first, link.second);
  mLinks.emplace(link.second, link.first);
}

// Only the wire's own link goes: one entry each way. A fixed link between the same two lamps is
// an entry of its own and stays, so lifting a wire never cuts the board's wiring.
void cMiniGameConnectors::RemoveLink(const cLink& link) {
  for (const auto& [from, to] : {link, cLink{link.second, link.first}}) {
    const auto entry = FindLink(from, to);
    if (entry != mLinks.end()) mLinks.erase(entry);
  }
}

void cMiniGameConnectors::Relight() {
  // Everything is hidden first, because Light uses visibility as its visited mark.
  for (cGameObject* lamp : mLamps) lamp->SetVisible(false);
  Light(0);
}

void cMiniGameConnectors::Light(int32_t lamp) {
  // A lit lamp is never entered again, which ends the walk on cycles, including each link's own
  // reverse entry.
  if (!IsLampIndex(lamp) || mLamps[size_t(lamp)]->IsVisible()) return;
  if (lamp == kGoalLamp) {
    if (mIndicator != nullptr) mIndicator->SetVisible(true);
    // Solving does not stop the flood: the goal lamp is still lit and its links followed below.
    Solve(PlaySound("victory"));
  }
  mLamps[size_t(lamp)]->SetVisible(true);
  const auto [first, last] = mLinks.equal_range(lamp);
  for (auto link = first; link != last; ++link) Light(link->second);
}
