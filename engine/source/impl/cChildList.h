#pragma once
// A scene object's place in the tree: its parent and its ordered, owned children, with the
// lookups by name, path, property and number. Every change of the children clears the
// list-unchanged byte; a walk over the children sets it first and stops once it reads 0, since a
// handler called during the walk changed the list.

#include <string>
#include <string_view>
#include <vector>

class cGameObject;

class cChildList {
 public:
  explicit cChildList(cGameObject* owner) : mOwner(owner) {}
  // Deletes the children that are still listed, last first.
  virtual ~cChildList();

  cChildList(const cChildList&) = delete;
  cChildList& operator=(const cChildList&) = delete;

  cGameObject* GetParent() const { return mParent; }
  const std::vector<cGameObject*>& GetChildren() const { return mChildren; }

  // Moves the owner under the new parent (or out of the tree), appended as its last child.
  // With keepWorld the world matrix stays and the local matrix is derived again; without it the
  // local matrix stays and the world follows the new parent.
  void SetParent(cGameObject* parent, bool keepWorld);

  // Names and texts are compared exactly; only direct children unless said otherwise.
  cGameObject* FindChild(std::string_view name) const;
  // Depth first, pre-order; the owner's own name is not tested.
  cGameObject* FindChildRecursive(std::string_view name) const;
  // "a/b/c": each step a direct child. A trailing "/" is ignored; an empty step matches only a
  // child with an empty name.
  cGameObject* FindChildByPath(std::string_view path) const;
  // Whether the object is one of the direct children; compares addresses only, so it also
  // answers for an object that has been deleted since.
  bool HasChild(const cGameObject* child) const;
  cGameObject* FindChildByProperty(const std::string& property, const std::string& value) const;
  void CollectChildrenByProperty(std::vector<cGameObject*>& out, const std::string& property,
                                 const std::string& value) const;
  // Appends prefix + first, prefix + (first + 1), ... up to the first number that is missing.
  void CollectNumberedChildren(std::vector<cGameObject*>& out, const std::string& prefix, int first) const;

  // Puts a listed child first (toFront) or last, the others keeping their order.
  void MoveChild(cGameObject* child, bool toFront);

  void MarkListUnchanged() { mListUnchanged = true; }
  bool IsListUnchanged() const { return mListUnchanged; }

 protected:
  // Deletes the children last first; each child's destructor takes it out of the list.
  void DeleteChildren();
  // Takes the child at the index out of the list without counting it as a change: the walk that
  // deletes marked children goes on over the same list.
  cGameObject* DetachAt(size_t index);

 private:
  void Append(cGameObject* child);
  void Remove(cGameObject* child);

  cGameObject* mParent = nullptr;
  cGameObject* mOwner;
  std::vector<cGameObject*> mChildren;
  bool mListUnchanged = false;
};
