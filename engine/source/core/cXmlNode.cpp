/*
 * Gives XML elements their storage, attributes and tree edits, for nodes that live either on the
 * heap or in a parse arena. Name and text are copied into one owned buffer once set by hand, and
 * each attribute that is set becomes a new heap record. Edits call Disturb so the arena stops
 * counting as intact. Deletion either returns a whole intact parse to its arena at once or walks
 * the subtree without recursion, batching arena releases.
 */
#include "source/core/cXmlNode.h"

#include <cstring>
#include <utility>

#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "source/core/cXmlNodeArena.h"

namespace {

const char* const kSourceFile = "source\\core\\cXmlNode";

struct cPathSplit {
  std::string_view head;
  std::string_view rest;
};

// Splits at the first "\"; the rest is empty when there is none.
cPathSplit SplitPath(std::string_view path) {
  // For "a\b\c" the head is "a" and the rest "b\c"; for "a" the head is "a" and the rest is empty.
  size_t split = path.find('\\');
  if (split == std::string_view::npos) return {path, {}};
  return {path.substr(0, split), path.substr(split + 1)};
}

// Gives destroyed arena nodes back in runs rather than one at a time: the nodes of a parse lie
// together, so a whole tree usually costs a single release.
class cArenaReleases {
 public:
  // Whatever count is still pending goes out when the batch ends.
  ~cArenaReleases() { Flush(); }
  void Add(cXmlNodeArena* arena) {
    // A node of another arena flushes the current run first, since one Release counts for one
    // arena only.
    if (arena != mArena) {
      Flush();
      mArena = arena;
    }
    ++mCount;
  }

 private:
  // Skipped when nothing is pending, so the initial null arena is never called.
  void Flush() {
    if (mCount) mArena->Release(mCount);
    mCount = 0;
  }

  cXmlNodeArena* mArena = nullptr;
  size_t mCount = 0;
};

}  // namespace

cXmlNode::~cXmlNode() {
  // Unlinking first keeps the old parent's list valid before the subtree, the attributes and the
  // owned buffer go.
  if (mParent) Unlink();
  DeleteLists();
  delete[] mOwned;
}

void cXmlNode::DeleteLists() {
  DeleteAttributes();
  // When the children are an untouched parse, one ReleaseAll frees them without visiting any node;
  // mFirstChild is cleared so no link to them is left.
  if (cXmlNodeArena* arena = WholeParseArena()) {
    mFirstChild = nullptr;
    arena->ReleaseAll();
    return;
  }
  if (mFirstChild) DeleteChildren();
}

cXmlNodeArena* cXmlNode::WholeParseArena() const {
  // An arena node's children hold only part of its parse.
  if (mArena || mFirstChild == nullptr) return nullptr;
  // The first child's arena is enough, because an intact arena means no node joined or left these
  // lists.
  cXmlNodeArena* arena = mFirstChild->mArena;
  return arena && arena->Intact() ? arena : nullptr;
}

void cXmlNode::Store(std::string_view name, std::string_view text) {
  Disturb();
  char* owned = nullptr;
  // Both empty gives no buffer and views with null data; otherwise name "ab" with text "xyz" gives
  // 5 bytes, with the text at offset 2.
  if (!name.empty() || !text.empty()) {
    owned = new char[name.size() + text.size()];
    if (!name.empty()) std::memcpy(owned, name.data(), name.size());
    if (!text.empty()) std::memcpy(owned + name.size(), text.data(), text.size());
  }
  // The old buffer is freed only after the copy, since name or text may view it, as SetName passes
  // mText.
  delete[] mOwned;
  mOwned = owned;
  mName = std::string_view(owned, name.size());
  mText = std::string_view(owned ? owned + name.size() : nullptr, text.size());
}

void cXmlNode::operator delete(cXmlNode* node, std::destroying_delete_t) {
  // The arena is read before the destructor runs; arena storage is counted back rather than freed.
  cXmlNodeArena* arena = node->mArena;
  node->~cXmlNode();
  if (arena) {
    arena->Release(1);
  } else {
    ::operator delete(node);
  }
}

const cXmlAttribute* cXmlNode::GetAttribute(std::string_view name) const {
  for (const cXmlAttribute* attribute = mFirstAttribute; attribute; attribute = attribute->mNext) {
    if (attribute->Name() == name) return attribute;
  }
  return nullptr;
}

bool cXmlNode::AddAttribute(std::string_view name, std::string_view text) {
  // Walks to the null link after the last attribute, so a duplicate name is still appended.
  cXmlAttribute** end = &mFirstAttribute;
  while (*end) end = &(*end)->mNext;
  return PutAttribute(end, name, text);
}

bool cXmlNode::SetAttribute(std::string_view name, std::string_view text) {
  return PutAttribute(AttributeLink(name), name, text);
}

bool cXmlNode::RemoveAttribute(std::string_view name) {
  cXmlAttribute** link = AttributeLink(name);
  cXmlAttribute* const attribute = *link;
  if (attribute == nullptr) return false;
  Disturb();
  *link = attribute->mNext;
  cXmlAttribute::Free(attribute);
  return true;
}

cXmlAttribute** cXmlNode::AttributeLink(std::string_view name) {
  cXmlAttribute** link = &mFirstAttribute;
  while (*link && (*link)->Name() != name) link = &(*link)->mNext;
  return link;
}

bool cXmlNode::PutAttribute(cXmlAttribute** link, std::string_view name, std::string_view text) {
  // Checked before Disturb, so a refused attribute leaves the arena intact.
  if (name.size() > cXmlAttribute::kMaxSize || text.size() > cXmlAttribute::kMaxSize) {
    LogAt(cLog::kError, kSourceFile, 0,
          "XML attribute of %zu bytes, value of %zu bytes: longer than %zu bytes, not stored", name.size(),
          text.size(), cXmlAttribute::kMaxSize);
    return false;
  }
  // The record taken out may hold the bytes of name or text, so it goes once they are copied.
  Disturb();
  cXmlAttribute* const replaced = *link;
  cXmlAttribute* const attribute = cXmlAttribute::MakeOnHeap(name, text);
  // The new record takes the replaced one's place in the chain, keeping document order.
  attribute->mNext = replaced ? replaced->mNext : nullptr;
  *link = attribute;
  if (replaced) cXmlAttribute::Free(replaced);
  return true;
}

void cXmlNode::OwnAttributes() {
  for (cXmlAttribute** link = &mFirstAttribute; *link; link = &(*link)->mNext) {
    cXmlAttribute* const attribute = *link;
    // Heap records are kept; each arena record is replaced by a heap copy at the same place in the
    // chain.
    if (attribute->OnHeap()) continue;
    cXmlAttribute* const copy = attribute->CopyOnHeap();
    copy->mNext = attribute->mNext;
    *link = copy;
  }
}

void cXmlNode::DeleteAttributes() {
  cXmlAttribute* attribute = mFirstAttribute;
  // The head is cleared before freeing, so the node never points at freed records.
  mFirstAttribute = nullptr;
  while (attribute) {
    cXmlAttribute* const next = attribute->mNext;
    cXmlAttribute::Free(attribute);
    attribute = next;
  }
}

void cXmlNode::AppendChild(cXmlNode* node) {
  // Unlinking first lets a child of this node move to the end; the first child is disturbed too,
  // since it holds the last-child pointer.
  node->Unlink();
  Disturb();
  node->Disturb();
  if (mFirstChild) mFirstChild->Disturb();
  LinkChild(node);
}

void cXmlNode::ClearChildren() { DeleteLists(); }

cXmlNode* cXmlNode::FindChild(std::string_view path) const {
  // For "a\b" the search takes the first child named a, then a's first child named b.
  if (path.empty()) return mFirstChild;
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
    // Only intermediate parts are looked up, so adding "a\b" twice gives one a with two b
    // children.
    cXmlNode* child = split.rest.empty() ? nullptr : node->FindNamedChild(split.head);
    if (child == nullptr) {
      child = new cXmlNode(split.head);
      node->AppendChild(child);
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
  std::swap(mFirstChild, other.mFirstChild);
  std::swap(mFirstAttribute, other.mFirstAttribute);
  // Text and attributes held by an arena live as long as that arena's nodes: a node of another
  // arena, or a heap node, takes its own copies.
  if (mArena != other.mArena) {
    OwnText();
    other.OwnText();
    OwnAttributes();
    other.OwnAttributes();
  }
  // Children changed hands, so their parent links point at the node that now lists them.
  AdoptChildren();
  other.AdoptChildren();
}

void cXmlNode::OwnText() {
  // A null buffer means name and text view arena text or nothing; copying them frees the node from
  // that arena.
  if (mOwned == nullptr) Store(mName, mText);
}

void cXmlNode::Unlink() {
  if (mParent == nullptr) return;
  Disturb();
  // The first child's mPrevious holds the last child: removing the first passes it on to the new
  // first, and removing the last points the first at the new last.
  cXmlNode*& first = mParent->mFirstChild;
  if (first == this) {
    first = mNext;
    if (mNext) mNext->mPrevious = mPrevious;
  } else {
    mPrevious->mNext = mNext;
    (mNext ? mNext : first)->mPrevious = mPrevious;
  }
  mParent = mNext = mPrevious = nullptr;
}

cXmlNode* cXmlNode::FindNamedChild(std::string_view name) const {
  for (cXmlNode* child = mFirstChild; child; child = child->mNext) {
    if (child->mName == name) return child;
  }
  return nullptr;
}

void cXmlNode::AdoptChildren() {
  for (cXmlNode* child = mFirstChild; child; child = child->mNext) child->mParent = this;
}

void cXmlNode::DeleteChildren() {
  cXmlNode* node = mFirstChild;
  mFirstChild = nullptr;
  cArenaReleases releases;
  // Post-order along the parent links: a node goes once its children are gone, so no stack is
  // needed however deep the tree.
  while (node) {
    while (node->mFirstChild) node = node->mFirstChild;
    cXmlNode* next = node->mNext;
    cXmlNode* parent = node->mParent;
    // A nested node leaves its parent's list by moving mFirstChild on, so the walk back finds the
    // parent childless.
    const bool nested = parent != this;
    if (nested) parent->mFirstChild = next;
    // Nothing is left to unlink: the destructor only frees the attributes and strings.
    node->mParent = nullptr;
    if (node->mArena) {
      releases.Add(node->mArena);
      // Arena nodes are only destroyed here; their storage is counted back in batches.
      node->~cXmlNode();
    } else {
      delete node;
    }
    // With children A (holding B) and C: B goes, the walk climbs to A, deletes it, moves to C, and
    // ends there.
    node = next ? next : (nested ? parent : nullptr);
  }
}

std::string GetXmlAttribute(const cXmlNode& node, std::string_view name, const std::string& defaultText) {
  const cXmlAttribute* attribute = node.GetAttribute(name);
  // An attribute with empty text gives an empty string, not the default.
  return attribute ? std::string(attribute->Text()) : defaultText;
}

std::u16string GetXmlAttributeWide(const cXmlNode& node, std::string_view name, const std::u16string& defaultText) {
  const cXmlAttribute* attribute = node.GetAttribute(name);
  return attribute ? ToWide(attribute->Text()) : defaultText;
}
