#pragma once
// "skull": four coloured lasers shine into the board; the player carries reflectors onto free
// mounting points so that every beam, bent from reflector to reflector, ends on the target of its
// own colour. How a reflector turns a beam depends only on the beam's incoming angle, by the
// ranges the document "skull_config" gives per reflector. The beams are textured strips rebuilt
// after every click; four on their own targets win.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "minigames/SkullBeams.h"
#include "minigames/cMiniGameForm.h"

class cGameVB;

class cMiniGameSkull : public cMiniGameForm {
 public:
  // Colour indexes: 0 blue, 1 red, 2 green, 3 yellow.
  static constexpr size_t kColours = 4;
  static constexpr const char* kLaserNames[kColours] = {"laser_blue", "laser_red", "laser_green", "laser_yello"};
  static constexpr const char* kBeamNames[kColours] = {"blue", "red", "green", "yellow"};
  static constexpr const char* kTargetNames[kColours] = {"reflector_blue_2", "reflector_red_2", "reflector_green_2",
                                                         "reflector_yello_2"};
  static constexpr const char* kBeamTextures[kColours] = {"laser_blue", "laser_red", "laser_green", "laser_yellow"};
  // A reflector put down floats this far in front of the minigame.
  static constexpr float kPlacedDepth = -500;
  // The beams lie just in front of the board, the lasers in front of their beams.
  static constexpr float kBeamDepth = -7;
  static constexpr float kLaserDepth = -10;
  // The pick box of a reflector is its own box moved by this much in x and in y.
  static constexpr float kPickShift = 5;

  explicit cMiniGameSkull(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Open() override;

  // Appends the records of "skull_config" to the reflectors' lists.
  void LoadConfig();
  // Traces the four beams again, rebuilds their strips and counts the beams on their own
  // targets; four win.
  void Retrace();

  const std::vector<cGameObject*>& GetReflectors() const { return mReflectors; }
  const std::vector<cGameObject*>& GetPoints() const { return mPoints; }
  // The point the reflector sits on, or null.
  cGameObject* GetPlacement(cGameObject* reflector) const;
  cGameObject* GetCarried() const { return mCarried; }
  int32_t GetHitCount() const { return mHitCount; }
  cGameVB* GetBeam(size_t colour) const { return mBeams[colour]; }
  // The segment starts and ends of the colour's beam at the last trace, in pairs.
  const std::vector<D3DXVECTOR3>& GetBeamPoints(size_t colour) const { return mBeamPoints[colour]; }
  const cSkullDeflections& GetDeflections() const { return mDeflections; }
  // Beams longer than this many segments are cut off: data that sends a beam back and forth
  // between reflectors would never end.
  size_t GetSegmentCap() const { return 2 * mReflectors.size() + 2; }

 private:
  void FindScene();
  void MakeBeams();
  void CollectReflectors();
  void PickUp();
  void PutDown();
  void Carry();
  bool IsPickedReflector(cGameObject* reflector);
  std::vector<cBeamReflector> ReflectorsForTrace() const;
  std::vector<cBeamStop> StopsForTrace() const;
  void TraceColour(size_t colour, const std::vector<cBeamReflector>& reflectors, const std::vector<cBeamStop>& stops);
  void FillBeam(size_t colour);
  float OwnDepth() const { return GetWorldMatrix()._43; }

  std::array<cGameObject*, kColours> mLasers{};
  std::array<cGameVB*, kColours> mBeams{};
  std::array<cGameObject*, kColours> mTargets{};
  std::array<std::vector<D3DXVECTOR3>, kColours> mBeamPoints;
  cGameObject* mBackground = nullptr;
  cAABB mClipBox;
  std::vector<cGameObject*> mReflectors;
  std::vector<cGameObject*> mPoints;
  // "skill", then the targets green, yellow, red, blue.
  std::vector<cGameObject*> mStops;
  std::vector<D3DXMATRIX> mHomes;
  std::map<cGameObject*, cGameObject*> mPlacements;
  cSkullDeflections mDeflections;
  cGameObject* mCarried = nullptr;
  D3DXMATRIX mCarryMatrix;
  float mCarryDepth = 0;
  int32_t mHitCount = 0;
  bool mCapLogged = false;
};
