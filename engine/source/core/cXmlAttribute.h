#pragma once
// One attribute of an XML element: a name, a value, and the next attribute of the same element.
//
// An attribute is set once, when it is made; its element adds, replaces and removes them
// (cXmlNode). A parsed attribute lives in the arena of its parse and views the arena's text; an
// attribute made by hand holds its name and value in one heap allocation, right behind itself.
// Either way it is a small record, as a document holds several attributes for every element.

#include <cstddef>
#include <cstdint>
#include <string_view>

class cXmlAttribute {
 public:
  // The longest name or value an attribute holds: the longest document the engine reads or
  // writes (cXmlDocument::kMaxTextSize).
  static constexpr size_t kMaxSize = size_t{1} << 30;

  cXmlAttribute(const cXmlAttribute&) = delete;
  cXmlAttribute& operator=(const cXmlAttribute&) = delete;

  std::string_view Name() const { return {mName, mNameSize}; }
  std::string_view Text() const { return {mText, mTextSize}; }
  const cXmlAttribute* Next() const { return mNext; }

 private:
  friend class cXmlNode;
  friend class cXmlParser;

  // A record that views text held elsewhere; both sizes at most kMaxSize.
  cXmlAttribute(std::string_view name, std::string_view text, bool onHeap)
      : mName(name.data()),
        mText(text.data()),
        mNameSize(static_cast<uint32_t>(name.size())),
        mOnHeap(onHeap),
        mTextSize(static_cast<uint32_t>(text.size())) {}

  // A heap record holding copies of name and text; both sizes at most kMaxSize.
  static cXmlAttribute* MakeOnHeap(std::string_view name, std::string_view text);
  // A heap copy of the attribute, wherever it lives.
  cXmlAttribute* CopyOnHeap() const { return MakeOnHeap(Name(), Text()); }
  // Frees a heap record; an arena record goes with its arena.
  static void Free(cXmlAttribute* attribute);
  bool OnHeap() const { return mOnHeap; }

  const char* mName;
  const char* mText;
  cXmlAttribute* mNext = nullptr;
  uint32_t mNameSize : 31;
  uint32_t mOnHeap : 1;
  uint32_t mTextSize;
};
