/*
 * Copies a scene object tree's enabled and visible flags, its playing motion and its playing model
 * animation into nested records, and applies them back. Saving builds one record per object,
 * mirroring the tree. Matching and applying look each object up by name among the children of its
 * parent's record, so the order of children need not match.
 */
#include "sources/SavedObjectState.h"

#include "source/impl/cGameObject.h"
#include "source/impl/cGraphicsModel.h"

namespace {

std::string PlayingMotion(const cGameObject& object) {
  const cAnimationPlayer* player = object.ObjectAnimation().GetPlayer();
  // A motion that is set but not playing is saved as "", so it is not restarted on apply.
  return player != nullptr && player->IsPlaying() ? object.ObjectAnimation().GetCurrentName() : std::string();
}

// A text object's model plays its appear timer without a name: nothing to restart.
std::string PlayingModelAnimation(const cGameObject& object) {
  cGraphicsModel* model = object.GetModel();
  return model != nullptr && model->IsPlaying() ? model->GetCurrentName() : std::string();
}

}  // namespace

void SaveObjectState(ObjectRecord& record, cGameObject& object) {
  record.name = object.GetName();
  record.enabled = object.IsEnabled();
  record.visible = object.IsVisible();
  record.motion = PlayingMotion(object);
  record.modelAnimation = PlayingModelAnimation(object);
  // Clearing before refilling keeps a reused record from holding stale children.
  record.children.clear();
  for (cGameObject* child : object.GetChildren()) {
    record.children.emplace_back();
    SaveObjectState(record.children.back(), *child);
  }
}

const ObjectRecord* FindObjectRecord(const ObjectRecord& parent, const cGameObject& object) {
  for (const ObjectRecord& child : parent.children) {
    // With duplicate names, every object of that name gets the first matching record.
    if (child.name == object.GetName()) return &child;
  }
  return nullptr;
}

bool MatchesSavedObjects(const ObjectRecord& parent, const std::vector<cGameObject*>& objects) {
  for (const cGameObject* object : objects) {
    const ObjectRecord* record = FindObjectRecord(parent, *object);
    // Each object's descendants are checked against that object's own record, not against parent.
    if (record == nullptr || !MatchesSavedObjects(*record, object->GetChildren())) return false;
  }
  return true;
}

bool ApplySavedObjectState(const ObjectRecord& parent, cGameObject& object) {
  const ObjectRecord* record = FindObjectRecord(parent, object);
  if (record == nullptr) return false;
  object.SetEnabled(record->enabled);
  object.SetVisible(record->visible);
  // An empty name means nothing was playing, and the object's current motion is left as it is.
  if (!record->motion.empty()) object.ObjectAnimation().PlayMotion(record->motion);
  // A saved model animation is skipped when the object has no model.
  if (!record->modelAnimation.empty() && object.GetModel() != nullptr) object.GetModel()->Play(record->modelAnimation);
  for (cGameObject* child : object.GetChildren()) {
    // Stops at the first child without a record; earlier siblings keep the state already applied.
    if (!ApplySavedObjectState(*record, *child)) return false;
  }
  return true;
}
