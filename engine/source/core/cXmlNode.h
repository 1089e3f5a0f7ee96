#pragma once
// An element of an XML document.
//
// An element owns its children and its attributes (cXmlAttribute), both kept in document order
// as linked lists. Text is UTF-8 and kept as bytes. Nodes are heap objects: deleting one unlinks
// it from its owner and deletes its whole subtree. Nodes made by the parser live in the arena of
// their parse instead; they are moved and deleted the same way.
//
// Name and text are views: a parsed node's into text its arena holds, so parsing copies no
// string; once set by hand, into one heap buffer of the node's own holding both.

#include <new>
#include <string>
#include <string_view>

#include "source/core/cXmlAttribute.h"
#include "source/core/cXmlNodeArena.h"

class cXmlNode {
 public:
  explicit cXmlNode(std::string_view name = {}) { SetName(name); }
  ~cXmlNode();

  static void* operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void* storage) { ::operator delete(storage); }
  // Gives the storage back to the arena the node came from, or to the heap.
  static void operator delete(cXmlNode* node, std::destroying_delete_t);

  cXmlNode(const cXmlNode&) = delete;
  cXmlNode& operator=(const cXmlNode&) = delete;

  // Valid until the node's name or text is set again, or the node is deleted.
  std::string_view Name() const { return mName; }
  void SetName(std::string_view name) { Store(name, mText); }
  std::string_view Text() const { return mText; }
  void SetText(std::string_view text) { Store(mName, text); }

  cXmlNode* Parent() const { return mParent; }
  cXmlNode* Next() const { return mNext; }
  cXmlNode* Previous() const { return mPrevious && mPrevious->mNext ? mPrevious : nullptr; }
  cXmlNode* FirstChild() const { return mFirstChild; }
  // An attribute stays valid until it is set again or removed, its element is swapped with a node
  // of another parse (or with one made by hand), or the element is deleted.
  const cXmlAttribute* FirstAttribute() const { return mFirstAttribute; }
  // The first attribute with exactly this name, or null.
  const cXmlAttribute* GetAttribute(std::string_view name) const;

  // Appends an attribute, also when one of that name is there. False, with an error logged and
  // nothing added, when name or text is longer than cXmlAttribute::kMaxSize.
  bool AddAttribute(std::string_view name, std::string_view text = {});
  // Gives the first attribute of that name the text, in its place, or appends one; false as
  // AddAttribute.
  bool SetAttribute(std::string_view name, std::string_view text);
  // Removes the first attribute of that name; false when there is none.
  bool RemoveAttribute(std::string_view name);
  // Takes the heap node from its current owner, if any, and appends it to the children.
  void AppendChild(cXmlNode* node);
  // Deletes all children and attributes; name and text stay.
  void ClearChildren();

  // Follows a path of child names separated by "\": the first child of the head name, then
  // on in that child only. An empty path gives the first child; null when a name is missing.
  cXmlNode* FindChild(std::string_view path) const;
  // Walks the path like FindChild, creating missing elements on the way; the last part is
  // always a new element, appended to its parent.
  cXmlNode* AddChildPath(std::string_view path);

  // Exchanges name, text, children and attributes; the moved nodes get their new owner.
  void Swap(cXmlNode& other);

 private:
  friend class cXmlParser;

  // Appends a node that has no links yet, leaving the arenas undisturbed; inline, as a parse
  // links every node it makes. The children are held by the first: its mPrevious is the last
  // child, whose mNext is null, so appending needs no second pointer per list and per node.
  void LinkChild(cXmlNode* node) {
    node->mParent = this;
    node->mNext = nullptr;
    if (mFirstChild == nullptr) {
      mFirstChild = node;
      node->mPrevious = node;
      return;
    }
    cXmlNode* last = mFirstChild->mPrevious;
    last->mNext = node;
    node->mPrevious = last;
    mFirstChild->mPrevious = node;
  }
  void Unlink();
  cXmlNode* FindNamedChild(std::string_view name) const;
  // Points the parent of every child at this node.
  void AdoptChildren();
  // A parsed node in storage taken from the arena; a node whose construction fails is never
  // counted by the arena, so its slot just stays unused.
  static void* operator new(size_t size, cXmlNodeArena& arena) { return arena.Allocate(size); }
  static void operator delete(void*, cXmlNodeArena&) {}
  cXmlNode(std::string_view name, cXmlNodeArena& arena) : mName(name), mArena(&arena) { arena.Hold(); }

  // Copies name and text into a new buffer of the node's own; either may view the old one.
  void Store(std::string_view name, std::string_view text);
  void OwnText();

  // The link that points at the first attribute of that name, or at the null after the last.
  cXmlAttribute** AttributeLink(std::string_view name);
  // Puts a new heap attribute in place of the one the link points at (or at the end); false
  // when name or text is too long.
  bool PutAttribute(cXmlAttribute** link, std::string_view name, std::string_view text);
  // Turns every attribute into a heap copy, for a node that takes attributes from another arena,
  // which lives no longer than its own nodes.
  void OwnAttributes();
  void DeleteAttributes();

  // Deletes children and attributes; a whole untouched parse goes with its arena, its nodes
  // unvisited.
  void DeleteLists();
  // The arena whose intact parse fills this heap node's children, or null.
  cXmlNodeArena* WholeParseArena() const;
  void Disturb() const {
    if (mArena) mArena->Disturb();
  }
  // Deletes the children and everything under them without recursion, so that arbitrarily deep
  // documents are freed safely.
  void DeleteChildren();

  std::string_view mName;
  std::string_view mText;
  // Holds name and text once set by hand; null while they view arena text or nothing.
  char* mOwned = nullptr;
  cXmlNode* mParent = nullptr;
  cXmlNode* mNext = nullptr;
  cXmlNode* mPrevious = nullptr;
  cXmlNode* mFirstChild = nullptr;
  cXmlAttribute* mFirstAttribute = nullptr;
  // Where the node's storage came from; null for a heap node.
  cXmlNodeArena* mArena = nullptr;
};

// The text of the node's attribute of that name, or the default when it has none.
std::string GetXmlAttribute(const cXmlNode& node, std::string_view name, const std::string& defaultText);
// The same converted from UTF-8 to a wide string.
std::u16string GetXmlAttributeWide(const cXmlNode& node, std::string_view name, const std::u16string& defaultText);
