#include "source/core/cXmlNode.h"

#include <cstring>
#include <utility>

#include "source/core/StringUtils.h"
#include "source/core/cXmlNodeArena.h"

namespace {

struct cPathSplit {
  std::string_view head;
  std::string_view rest;
};

// Splits at the first "\"; the rest is empty when there is none.
cPathSplit SplitPath(std::string_view path) {
  size_t split = path.find('\\');
  if (split == std::string_view::npos) return {path, {}};
  return {path.substr(0, split), path.substr(split + 1)};
}

// Gives destroyed arena nodes back in runs rather than one at a time: the nodes of a parse lie
// together, so a whole tree usually costs a single release.
class cArenaReleases {
 public:
  ~cArenaReleases() { Flush(); }
  void Add(cXmlNodeArena* arena) {
    if (arena != mArena) {
      Flush();
      mArena = arena;
    }
    ++mCount;
  }

 private:
  void Flush() {
    if (mCount) mArena->Release(mCount);
    mCount = 0;
  }

  cXmlNodeArena* mArena = nullptr;
  size_t mCount = 0;
};

}  // namespace

cXmlNode::~cXmlNode() {
  if (mParent) Unlink();
  DeleteLists();
  delete[] mOwned;
}

void cXmlNode::DeleteLists() {
  if (cXmlNodeArena* arena = WholeParseArena()) {
    mChildren = {};
    mAttributes = {};
    arena->ReleaseAll();
    return;
  }
  if (mChildren.first) DeleteList(mChildren);
  if (mAttributes.first) DeleteList(mAttributes);
}

cXmlNodeArena* cXmlNode::WholeParseArena() const {
  // An arena node's lists hold only part of its parse.
  if (mArena) return nullptr;
  const cXmlNode* first = mChildren.first ? mChildren.first : mAttributes.first;
  if (first == nullptr || first->mArena == nullptr || !first->mArena->Intact()) return nullptr;
  for (const cXmlNode* listFirst : {mChildren.first, mAttributes.first}) {
    if (listFirst && listFirst->mArena != first->mArena) return nullptr;
  }
  return first->mArena;
}

void cXmlNode::Store(std::string_view name, std::string_view text) {
  Disturb();
  char* owned = nullptr;
  if (!name.empty() || !text.empty()) {
    owned = new char[name.size() + text.size()];
    if (!name.empty()) std::memcpy(owned, name.data(), name.size());
    if (!text.empty()) std::memcpy(owned + name.size(), text.data(), text.size());
  }
  delete[] mOwned;
  mOwned = owned;
  mName = std::string_view(owned, name.size());
  mText = std::string_view(owned ? owned + name.size() : nullptr, text.size());
}

void cXmlNode::operator delete(cXmlNode* node, std::destroying_delete_t) {
  cXmlNodeArena* arena = node->mArena;
  node->~cXmlNode();
  if (arena) {
    arena->Release(1);
  } else {
    ::operator delete(node);
  }
}

cXmlNode* cXmlNode::GetAttribute(std::string_view name) const {
  for (cXmlNode* attribute = mAttributes.first; attribute; attribute = attribute->mNext) {
    if (attribute->mName == name) return attribute;
  }
  return nullptr;
}

cXmlNode* cXmlNode::AddAttribute(std::string_view name) {
  auto* attribute = new cXmlNode(name);
  Append(mAttributes, attribute);
  return attribute;
}

void cXmlNode::AppendChild(cXmlNode* node) {
  node->Unlink();
  Append(mChildren, node);
}

void cXmlNode::ClearChildren() { DeleteLists(); }

cXmlNode* cXmlNode::FindChild(std::string_view path) const {
  if (path.empty()) return mChildren.first;
  const cXmlNode* node = this;
  for (;;) {
    cPathSplit split = SplitPath(path);
    cXmlNode* child = node->FindNamedChild(split.head);
    if (child == nullptr || split.rest.empty()) return child;
    node = child;
    path = split.rest;
  }
}

cXmlNode* cXmlNode::AddChildPath(std::string_view path) {
  cXmlNode* node = this;
  for (;;) {
    cPathSplit split = SplitPath(path);
    cXmlNode* child = split.rest.empty() ? nullptr : node->FindNamedChild(split.head);
    if (child == nullptr) {
      child = new cXmlNode(split.head);
      node->Append(node->mChildren, child);
    }
    if (split.rest.empty()) return child;
    node = child;
    path = split.rest;
  }
}

void cXmlNode::Swap(cXmlNode& other) {
  Disturb();
  other.Disturb();
  std::swap(mName, other.mName);
  std::swap(mText, other.mText);
  std::swap(mOwned, other.mOwned);
  std::swap(mChildren, other.mChildren);
  std::swap(mAttributes, other.mAttributes);
  // Text viewed in an arena lives as long as that arena's nodes: a node of another arena, or a
  // heap node, takes its own copy.
  if (mArena != other.mArena) {
    OwnText();
    other.OwnText();
  }
  AdoptLists();
  other.AdoptLists();
}

void cXmlNode::OwnText() {
  if (mOwned == nullptr) Store(mName, mText);
}

void cXmlNode::Append(cNodeList& list, cXmlNode* node) {
  Disturb();
  node->Disturb();
  if (list.first) list.first->Disturb();
  Link(list, node);
}

void cXmlNode::Unlink() {
  if (mParent == nullptr) return;
  Disturb();
  cNodeList& list = mParent->ListHolding(*this);
  if (list.first == this) {
    list.first = mNext;
    if (mNext) mNext->mPrevious = mPrevious;
  } else {
    mPrevious->mNext = mNext;
    (mNext ? mNext : list.first)->mPrevious = mPrevious;
  }
  mParent = mNext = mPrevious = nullptr;
}

cXmlNode::cNodeList& cXmlNode::ListHolding(const cXmlNode& node) {
  // Only the ends of a list tell which of the lists a node is in; unlinking a node inside a list
  // touches neither list.
  cXmlNode* const firstChild = mChildren.first;
  const bool isChild = firstChild && (firstChild == &node || firstChild->mPrevious == &node);
  return isChild ? mChildren : mAttributes;
}

cXmlNode* cXmlNode::FindNamedChild(std::string_view name) const {
  for (cXmlNode* child = mChildren.first; child; child = child->mNext) {
    if (child->mName == name) return child;
  }
  return nullptr;
}

void cXmlNode::AdoptLists() {
  for (cXmlNode* child = mChildren.first; child; child = child->mNext) child->mParent = this;
  for (cXmlNode* attribute = mAttributes.first; attribute; attribute = attribute->mNext) attribute->mParent = this;
}

void cXmlNode::DeleteList(cNodeList& list) {
  cXmlNode* node = list.first;
  list = {};
  cArenaReleases releases;
  // Post-order along the parent links: a node goes once its lists are empty, so no stack is
  // needed however deep the tree.
  while (node) {
    for (;;) {
      cXmlNode* below = node->mAttributes.first ? node->mAttributes.first : node->mChildren.first;
      if (below == nullptr) break;
      node = below;
    }
    cXmlNode* next = node->mNext;
    cXmlNode* parent = node->mParent;
    const bool nested = parent != this;
    if (nested) {
      cNodeList& owning = parent->mAttributes.first == node ? parent->mAttributes : parent->mChildren;
      owning.first = next;
    }
    // Nothing is left to unlink: the destructor only frees the strings.
    node->mParent = nullptr;
    node->mChildren.first = nullptr;
    node->mAttributes.first = nullptr;
    if (node->mArena) {
      releases.Add(node->mArena);
      node->~cXmlNode();
    } else {
      delete node;
    }
    node = next ? next : (nested ? parent : nullptr);
  }
}

std::string GetXmlAttribute(const cXmlNode& node, std::string_view name, const std::string& defaultText) {
  const cXmlNode* attribute = node.GetAttribute(name);
  return attribute ? std::string(attribute->Text()) : defaultText;
}

std::u16string GetXmlAttributeWide(const cXmlNode& node, std::string_view name, const std::u16string& defaultText) {
  const cXmlNode* attribute = node.GetAttribute(name);
  return attribute ? ToWide(attribute->Text()) : defaultText;
}
