#pragma once
// An element of an XML document, or one attribute of an element (name and value in text).
//
// An element owns its children and its attributes, both kept in document order as linked
// lists of nodes of this class. Text is UTF-8 and kept as bytes. Nodes are heap objects:
// deleting one unlinks it from its owner and deletes its whole subtree.

#include <string>
#include <string_view>

class cXmlNode {
 public:
  explicit cXmlNode(std::string name = {}) : mName(std::move(name)) {}
  virtual ~cXmlNode();

  cXmlNode(const cXmlNode&) = delete;
  cXmlNode& operator=(const cXmlNode&) = delete;

  const std::string& Name() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }
  // An element's text, or an attribute's value.
  const std::string& Text() const { return mText; }
  void SetText(std::string text) { mText = std::move(text); }

  cXmlNode* Parent() const { return mParent; }
  cXmlNode* Next() const { return mNext; }
  cXmlNode* Previous() const { return mPrevious; }
  cXmlNode* FirstChild() const { return mChildren.first; }
  cXmlNode* FirstAttribute() const { return mAttributes.first; }

  // The first attribute with exactly this name, or null.
  cXmlNode* GetAttribute(std::string_view name) const;
  // Appends an attribute with an empty value.
  cXmlNode* AddAttribute(std::string name);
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
  struct cNodeList {
    cXmlNode* first = nullptr;
    cXmlNode* last = nullptr;
  };

  void Append(cNodeList& list, cXmlNode* node);
  void Unlink();
  cXmlNode* FindNamedChild(std::string_view name) const;
  // Points the parent of every child and attribute at this node.
  void AdoptLists();
  // Deletes the nodes of the list and everything under them without recursion, so that
  // arbitrarily deep documents are freed safely.
  static void DeleteList(cNodeList& list);

  std::string mName;
  std::string mText;
  cXmlNode* mParent = nullptr;
  cXmlNode* mNext = nullptr;
  cXmlNode* mPrevious = nullptr;
  cNodeList mChildren;
  cNodeList mAttributes;
};

// The text of the node's attribute of that name, or the default when it has none.
std::string GetXmlAttribute(const cXmlNode& node, std::string_view name, const std::string& defaultText);
// The same converted from UTF-8 to a wide string.
std::u16string GetXmlAttributeWide(const cXmlNode& node, std::string_view name, const std::u16string& defaultText);
