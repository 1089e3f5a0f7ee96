#pragma once
// The characters of a location that name a common set (property `set`): the set is a child of the
// location and its members are its children. It shows one member at a time, picked at random by
// the members' `prob`, and plays that member's "idle"; when no model animation plays in the set
// any more the pick is made again (possibly the same member). It is no keyword of the scene
// files: only characters make it.

#include <string>
#include <vector>

#include "source/impl/cGameObject.h"

class cCharacter;

class cCharacterSet : public cGameObject {
 public:
  static constexpr const char* kTypeName = "character_set";
  static constexpr const char* kIdleAnimation = "idle";

  using cGameObject::cGameObject;

  // The set of that name in the character's parent location, made there (as its last child) when
  // it is new; the character is hidden and moved under it, keeping its local placement. A
  // character whose parent is no location joins nothing (logged).
  static void Join(const std::string& setName, cCharacter& character);

  const char* TypeName() const override { return kTypeName; }
  // A new pick when nothing plays, then the object's update.
  void Update(float dt) override;

  // The characters among the children, in the order they joined.
  std::vector<cCharacter*> Members() const;

 private:
  // Every member hidden; each in turn is chosen when its `prob` is at least a fresh Random()
  // modulo the sum of the weights (0 for a sum of 0), else the first; the chosen one shows and
  // plays "idle".
  void PickMember();
};
