#pragma once
// "connectors": a board of lamps joined by fixed links, and six loose wires. A click picks a wire
// up, it follows the pointer inside the border, and the next click drops it on a free place of its
// kind, which links the place's two lamps. Current runs from the first lamp along the links; when
// it reaches the 30th lamp the indicator lights and the puzzle is solved.

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameConnectors : public cMiniGameForm {
 public:
  static constexpr size_t kWires = 6;
  static constexpr int32_t kGoalLamp = 29;
  // Where a carried wire floats, in front of the board.
  static constexpr float kCarriedZ = -326;
  static constexpr int kCarriedSort = 1;
  // The wires in index order; the index decides the places a wire fits.
  static constexpr const char* kWireNames[kWires] = {"wire_00", "wire_02", "wire_01", "wire_03", "wire_04", "wire_05"};

  enum class ePlaceKind { kHorizontal, kDiagonal, kVertical };

  explicit cMiniGameConnectors(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Open() override;

  // Wires 0 and 1 lie on "h" places, 2 to 4 on "d" places, 5 on "v" places.
  static ePlaceKind KindOfWire(size_t wire);

  const std::vector<cGameObject*>& GetPlaces(ePlaceKind kind) const;
  const std::vector<cGameObject*>& GetLamps() const { return mLamps; }
  cGameObject* GetWire(size_t wire) const { return mWires[wire]; }
  // The place the wire lies on, or null.
  cGameObject* GetOccupied(size_t wire) const { return mOccupied[wire]; }
  cGameObject* GetHeldWire() const { return mHeld; }
  cGameObject* GetIndicator() const { return mIndicator; }
  bool IsLinked(int32_t from, int32_t to) const;

 private:
  using cLink = std::pair<int32_t, int32_t>;
  using cLinkMap = std::multimap<int32_t, int32_t>;

  void CollectPlaces();
  void CollectWires();
  void BuildInitialLinks();
  // Keeps the places of the prefix whose link joins two lamps of the board.
  void CollectPlaceKind(std::vector<cGameObject*>& places, const char* prefix);
  bool IsLampIndex(int32_t lamp) const { return lamp >= 0 && size_t(lamp) < mLamps.size(); }
  void AddLink(const cLink& link);
  // The links that one wire added: a fixed link between the same lamps stays.
  void RemoveLink(const cLink& link);
  cLinkMap::const_iterator FindLink(int32_t from, int32_t to) const;
  void PickUpWireUnderPointer();
  void Drop();
  void SendHeldHome();
  void Carry();
  void Relight();
  void Light(int32_t lamp);

  std::vector<cGameObject*> mVPlaces;
  std::vector<cGameObject*> mHPlaces;
  std::vector<cGameObject*> mDPlaces;
  std::array<cGameObject*, kWires> mWires{};
  std::array<cGameObject*, kWires> mOccupied{};
  std::vector<cGameObject*> mLamps;
  cLinkMap mLinks;
  cLinkMap mInitialLinks;
  std::map<cGameObject*, cLink> mPlaceLinks;
  std::array<D3DXMATRIX, kWires> mHomes{};
  cGameObject* mIndicator = nullptr;
  cGameObject* mHeld = nullptr;
};
