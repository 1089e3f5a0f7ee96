/*
 * Groups a location's characters by set name and shows one member at a time. Join moves a
 * character under its set, creating the set on first use, and Update picks again whenever no model
 * animation plays in the set, so the end of the picked member's "idle" brings the next pick.
 */
#include "sources/cCharacterSet.h"

#include <cstdint>

#include "source/core/Random.h"
#include "source/core/cLog.h"
#include "sources/cCharacter.h"
#include "sources/cLocationForm.h"

namespace {

const char* const kSourceFile = "sources\\cCharacterSet";

}  // namespace

void cCharacterSet::Join(const std::string& setName, cCharacter& character) {
  auto* location = dynamic_cast<cLocationForm*>(character.GetParent());
  if (location == nullptr) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "Character '%s' is not in a location: it joins no set '%s'",
          character.GetName().c_str(), setName.c_str());
    return;
  }
  // The reference into the location's map lets a new set be stored straight into the slot that
  // operator[] just made.
  cCharacterSet*& set = location->CharacterSets()[setName];
  if (set == nullptr) set = new cCharacterSet(setName, location);
  character.SetVisible(false);
  character.SetParent(set, false);
}

std::vector<cCharacter*> cCharacterSet::Members() const {
  std::vector<cCharacter*> members;
  for (cGameObject* child : GetChildren()) {
    if (auto* member = dynamic_cast<cCharacter*>(child)) members.push_back(member);
  }
  return members;
}

void cCharacterSet::Update(float dt) {
  if (!ModelAnimation().IsAnyPlaying()) PickMember();
  cGameObject::Update(dt);
}

void cCharacterSet::PickMember() {
  const std::vector<cCharacter*> members = Members();
  if (members.empty()) return;
  int64_t sum = 0;
  for (cCharacter* member : members) {
    member->SetVisible(false);
    sum += member->GetProb();
  }
  cCharacter* chosen = members.front();
  for (cCharacter* member : members) {
    // With weights 1 and 3 the sum is 4, so a runs from 0 to 3 and the first member wins when a is
    // 0 or 1.
    const int64_t a = sum != 0 ? Random() % sum : 0;
    if (member->GetProb() >= a) {
      chosen = member;
      break;
    }
  }
  chosen->SetVisible(true);
  chosen->ModelAnimation().Play(kIdleAnimation);
}
