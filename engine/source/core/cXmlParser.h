#pragma once
// Reads the bytes of an XML document into a tree of nodes and attributes built in one arena, as a
// small state machine over the tokens of cXmlTokenizer. The tokenizer reads a copy of the input
// held by the arena, so names and values are views of that copy, decoded in place where entities
// shrink them.

#include <string>
#include <string_view>

#include "source/core/cXmlNode.h"
#include "source/core/cXmlTokenizer.h"

class cXmlParser {
 public:
  // The bytes an arena needs to hold the parse of an input of that size, in most documents.
  static size_t ArenaSizeFor(size_t inputSize);

  // The tree goes under root, which must have no children or attributes yet; the first element
  // names it. The root is no node of the arena, so its attributes are heap copies. The bytes must
  // stay as they are until Run has returned.
  cXmlParser(std::string_view bytes, cXmlNode& root, cXmlNodeArena& arena);
  ~cXmlParser();

  cXmlParser(const cXmlParser&) = delete;
  cXmlParser& operator=(const cXmlParser&) = delete;

  // False with the error text set on a syntax error, led by the place of the token at fault:
  // "line 3, column 14: " (both counted from 1, columns in UTF-8 characters). The tree read so
  // far stays under the root.
  bool Run(std::string& errorText);

 private:
  enum class eState { kWaitingForOpen, kAfterOpen, kClosingTag, kInsideStartTag };

  // Handles the current token; false on a syntax error.
  bool Step();
  // Reads tokens of the forms that plain markup has in each state through the tokenizer's fast
  // readers, and handles them as Step would, until the next token is of another form; false
  // once the parse has failed or ended. A fast reader reads only where NextToken would return the
  // same token, so the tree and the errors are those of the token loop alone.
  bool ReadPlainMarkup();
  // The attributes of a start tag while they are written name="value".
  void ReadPlainAttributes();
  bool AfterOpen(std::string_view token);
  bool ClosingTag(std::string_view token);
  bool InsideStartTag(std::string_view token);
  // After "/>": the element has ended.
  void EndEmptyElement();
  // Skips to the end of a tag and waits for the next one.
  bool SkipTagRest();
  // Reads a token inside a construct; the end of the input ends the parse successfully.
  bool ReadToken();
  // Sets the error text for the token at fault, which views the arena's copy of the input.
  bool Fail(std::string_view token, std::string errorText);

  cXmlNode* NewNode(std::string_view name);
  void AppendChild(cXmlNode& parent, cXmlNode* child);
  // Makes the element the one whose start tag gives the next attributes.
  void StartAttributes(cXmlNode& element);
  // Appends an attribute to the element of the start tag being read.
  void AppendAttribute(std::string_view name, std::string_view value) {
    cXmlAttribute* attribute = mAttributesOfRoot ? cXmlAttribute::MakeOnHeap(name, value)
                                                 : new (mArena.Allocate(sizeof(cXmlAttribute)))
                                                       cXmlAttribute(name, value, false);
    *mAttributeEnd = attribute;
    mAttributeEnd = &attribute->mNext;
  }
  // Decodes raw text of the arena's copy of the input where it lies.
  std::string_view DecodeText(std::string_view raw);
  std::string_view DecodeAttribute(std::string_view raw);
  // The arena's copy of the input holds the bytes of the view.
  char* Writable(std::string_view view) const { return mInput + (view.data() - mInput); }

  cXmlNodeArena& mArena;
  std::string_view mBytes;
  char* mInput;
  cXmlTokenizer mTokenizer;
  cXmlNode& mRoot;
  cXmlNode* mCurrent = nullptr;
  // Where the next attribute of the current start tag is linked.
  cXmlAttribute** mAttributeEnd = nullptr;
  bool mAttributesOfRoot = false;
  eState mState = eState::kWaitingForOpen;
  bool mEnded = false;
  bool mFailed = false;
  std::string mErrorText;
};
