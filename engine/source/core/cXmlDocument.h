#pragma once
// An XML document: one root element, filled by parsing UTF-8 bytes and written back as text.
//
// The parser knows only the entities its own writer produces ("&amp;", "&quot;", and in
// attribute values "&#xD;&#xA;" for a line feed). A parse error leaves the root with its old
// name and no children; the error text, which names the place of the error, is kept for callers
// and tests, never logged.
//
// A parse builds its tree in an arena of the document's (cXmlNodeArena); parsing again reuses the
// arena's memory once no node of the last parse is left, wherever such nodes have been moved.

#include <string>
#include <string_view>

#include "source/core/cXmlNode.h"

class cStream;

class cXmlDocument {
 public:
  static constexpr std::string_view kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The longest text the writer makes, and the longest the parser reads; a document that would
  // need more is not written, nor read.
  static constexpr size_t kMaxTextSize = size_t{1} << 30;

  explicit cXmlDocument(std::string rootName = "default") : mRoot(std::move(rootName)) {}
  // Parses the whole stream; the root stays empty and named "" when that fails.
  explicit cXmlDocument(cStream& stream);
  ~cXmlDocument();

  cXmlDocument(const cXmlDocument&) = delete;
  cXmlDocument& operator=(const cXmlDocument&) = delete;

  cXmlNode& Root() { return mRoot; }
  const cXmlNode& Root() const { return mRoot; }

  // The first element of the bytes becomes the root. Elements still open at the end of the
  // input are kept as they are; zero bytes give an empty root named "".
  bool Parse(std::string_view bytes);
  // Parses the whole content of the stream, read into memory first.
  bool Parse(cStream& stream);
  // Why the last Parse failed; empty after a successful one. A syntax error is named with the
  // place of the token at fault, lines and columns counted from 1 and columns in UTF-8
  // characters: "line 3, column 14: Xml::Looking for name scene but found\n".
  const std::string& ErrorText() const { return mErrorText; }

  // The header line, then the root element and its subtree, one element per line indented
  // by tabs, with no final line feed. One tab per level makes the text grow with the square of
  // the depth: past kMaxTextSize the text is empty and an error is logged.
  std::string ToText() const;
  // Truncates the stream and writes ToText into it; false when not every byte was written, or
  // with the stream untouched when the text would pass kMaxTextSize.
  bool Save(cStream& stream) const;

 private:
  // The text of ToText; false with a log line, and the text empty, past kMaxTextSize.
  bool MakeText(std::string& text) const;

  cXmlNode mRoot;
  std::string mErrorText;
  // The arena of the last parse, or null before the first.
  cXmlNodeArena* mArena = nullptr;
};
