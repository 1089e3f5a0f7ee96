/*
 * Keeps the parent link and the ordered child list of one scene object and answers lookups over
 * them. SetParent keeps both sides in step: it removes the owner from the old parent's list,
 * appends it to the new one through their cChildList bases, then updates the owner's parent
 * transform. Appending, removing and reordering clear the list-unchanged flag; DetachAt does not.
 */
#include "source/impl/cChildList.h"

#include <algorithm>

#include "source/impl/cGameObject.h"

cChildList::~cChildList() { DeleteChildren(); }

// back() is read afresh on each pass because every deletion shrinks the vector.
void cChildList::DeleteChildren() {
  while (!mChildren.empty()) delete mChildren.back();
}

// The child's own cChildList base is reached by cast so that its parent link is cleared without
// Remove, which would clear the flag.
cGameObject* cChildList::DetachAt(size_t index) {
  cGameObject* child = mChildren[index];
  mChildren.erase(mChildren.begin() + static_cast<std::ptrdiff_t>(index));
  static_cast<cChildList*>(child)->mParent = nullptr;
  child->SetParentTransform(nullptr);
  return child;
}

void cChildList::Append(cGameObject* child) {
  // A child already listed is not added twice, yet the list still counts as changed.
  if (std::find(mChildren.begin(), mChildren.end(), child) == mChildren.end()) mChildren.push_back(child);
  mListUnchanged = false;
}

void cChildList::Remove(cGameObject* child) {
  auto found = std::find(mChildren.begin(), mChildren.end(), child);
  if (found == mChildren.end()) return;
  mChildren.erase(found);
  mListUnchanged = false;
}

void cChildList::SetParent(cGameObject* parent, bool keepWorld) {
  if (parent == mParent) return;
  // The world matrix is read before any parent change, so keepWorld restores the pose the object
  // had under the old parent.
  const D3DXMATRIX world = mOwner->GetWorldMatrix();
  if (mParent != nullptr) static_cast<cChildList*>(mParent)->Remove(mOwner);
  mOwner->SetParentTransform(nullptr);
  mParent = parent;
  if (parent != nullptr) {
    static_cast<cChildList*>(parent)->Append(mOwner);
    mOwner->SetParentTransform(parent);
  }
  if (keepWorld) mOwner->SetWorldMatrix(world);
  mOwner->MarkWorldDirty();
}

cGameObject* cChildList::FindChild(std::string_view name) const {
  for (cGameObject* child : mChildren) {
    if (child->GetName() == name) return child;
  }
  return nullptr;
}

bool cChildList::HasChild(const cGameObject* child) const {
  return std::find(mChildren.begin(), mChildren.end(), child) != mChildren.end();
}

cGameObject* cChildList::FindChildRecursive(std::string_view name) const {
  for (cGameObject* child : mChildren) {
    if (child->GetName() == name) return child;
    if (cGameObject* found = child->FindChildRecursive(name)) return found;
  }
  return nullptr;
}

// Example: "a/b" finds child a, then asks a for "b"; "a/" stops at a.
cGameObject* cChildList::FindChildByPath(std::string_view path) const {
  const size_t slash = path.find('/');
  cGameObject* step = FindChild(path.substr(0, slash));
  if (step == nullptr || slash == std::string_view::npos || slash + 1 == path.size()) return step;
  return step->FindChildByPath(path.substr(slash + 1));
}

cGameObject* cChildList::FindChildByProperty(const std::string& property, const std::string& value) const {
  for (cGameObject* child : mChildren) {
    if (child->GetString(property) == value) return child;
  }
  return nullptr;
}

void cChildList::CollectChildrenByProperty(std::vector<cGameObject*>& out, const std::string& property,
                                           const std::string& value) const {
  for (cGameObject* child : mChildren) {
    if (child->GetString(property) == value) out.push_back(child);
  }
}

void cChildList::CollectNumberedChildren(std::vector<cGameObject*>& out, const std::string& prefix,
                                         int first) const {
  // The search stops at the first gap: with item1, item2 and item4 and first 1, only the first two
  // are collected.
  for (int number = first;; ++number) {
    cGameObject* child = FindChild(prefix + std::to_string(number));
    if (child == nullptr) return;
    out.push_back(child);
  }
}

void cChildList::MoveChild(cGameObject* child, bool toFront) {
  auto found = std::find(mChildren.begin(), mChildren.end(), child);
  if (found == mChildren.end()) return;
  mChildren.erase(found);
  if (toFront) {
    mChildren.insert(mChildren.begin(), child);
  } else {
    mChildren.push_back(child);
  }
  mListUnchanged = false;
}
