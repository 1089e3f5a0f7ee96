#pragma once
// "statue": a statue whose parts move between two poses, "hit1" and "hit2", one click each way.
// Five feathers come first (any order), then the head, then both arms; a part in the set pose can
// no longer be clicked. A click plays the part's motion <name>_<pose>; only a part that has that
// motion takes the pose. Once all eight parts are set and every motion has ended the doors open
// ("open_doors"), and after them "victory".

#include <array>
#include <map>
#include <string>

#include "minigames/cMiniGameForm.h"

class cMiniGameStatue : public cMiniGameForm {
 public:
  // The pose every part must take: two clicks from the start.
  static constexpr const char* kSetPose = "hit2";
  static constexpr std::array<const char*, 5> kFeathers = {"1_pero", "2_pero", "3_pero", "4_pero", "5_pero"};
  static constexpr const char* kHead = "head";
  static constexpr std::array<const char*, 2> kArms = {"l_arm", "r_arm"};

  explicit cMiniGameStatue(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  cGameObject* GetBody() const { return mBody; }
  // Empty while the part has not moved since the opening, else "hit1" or "hit2".
  std::string GetPose(const std::string& part) const;
  bool IsComplete() const { return mComplete; }
  bool AreDoorsOpening() const { return mDoors; }

 private:
  // Depth first below the object, each child tested before its own children.
  cGameObject* PartUnderPointer(cGameObject* object) const;
  bool MayMove(const std::string& part);
  bool IsSet(const std::string& part);
  bool AreAllSet();

  cGameObject* mBody = nullptr;
  std::map<std::string, std::string> mPoses;
  bool mComplete = false;
  bool mDoors = false;
};
