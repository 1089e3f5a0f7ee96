#pragma once
// Reads the bytes of an XML document into a tree of nodes built in one arena, as a small state
// machine over the tokens of cXmlTokenizer.

#include <string>
#include <string_view>

#include "source/core/cXmlNode.h"
#include "source/core/cXmlTokenizer.h"

class cXmlParser {
 public:
  // The tree goes under root, which must have no children or attributes yet; the first element
  // names it.
  cXmlParser(std::string_view bytes, cXmlNode& root);
  ~cXmlParser();

  cXmlParser(const cXmlParser&) = delete;
  cXmlParser& operator=(const cXmlParser&) = delete;

  // False with the error text set on a syntax error; the tree read so far stays under the root.
  bool Run(std::string& errorText);

 private:
  enum class eState { kWaitingForOpen, kAfterOpen, kClosingTag, kInsideStartTag };

  // Handles the current token; false on a syntax error.
  bool Step();
  bool AfterOpen(std::string_view token);
  bool ClosingTag(std::string_view token);
  bool InsideStartTag(std::string_view token);
  // Skips to the end of a tag and waits for the next one.
  bool SkipTagRest();
  // Reads a token inside a construct; the end of the input ends the parse successfully.
  bool ReadToken();
  bool Fail(std::string errorText);

  cXmlNode* NewNode(std::string_view name);
  void AppendChild(cXmlNode& parent, cXmlNode* child);
  cXmlNode* AppendAttribute(cXmlNode& element, std::string_view name);
  static void Append(cXmlNode& owner, cXmlNode::cNodeList& list, cXmlNode* node);

  cXmlTokenizer mTokenizer;
  cXmlNodeArena* mArena;
  cXmlNode& mRoot;
  cXmlNode* mCurrent = nullptr;
  eState mState = eState::kWaitingForOpen;
  bool mEnded = false;
  std::string mErrorText;
};
