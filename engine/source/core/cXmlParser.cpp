#include "source/core/cXmlParser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "source/core/XmlEntities.h"
#include "source/core/cXmlNode.h"
#include "source/core/cXmlNodeArena.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Elements and attributes take two to three bytes per byte of input in scenario-like documents and
// up to four in configuration-like ones, and the arena holds a copy of the input too.
constexpr size_t kArenaBytesPerInputByte = 4;

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// "line L, column C: " for the byte at the offset of the text, both counted from 1; columns count
// UTF-8 characters, and the byte-order mark takes no column.
std::string PlaceOf(std::string_view text, size_t offset) {
  const std::string_view before = text.substr(0, offset);
  const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  const size_t lineBreak = before.rfind('\n');
  size_t lineStart = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
  if (lineStart == 0 && before.starts_with(kByteOrderMark)) lineStart = kByteOrderMark.size();
  const std::string_view lineHead = before.substr(std::min(lineStart, before.size()));
  const size_t column = 1 + static_cast<size_t>(std::count_if(lineHead.begin(), lineHead.end(),
                                                              [](char c) { return !IsUtf8Continuation(c); }));
  char place[64];
  std::snprintf(place, sizeof(place), "line %zu, column %zu: ", line, column);
  return place;
}

}  // namespace

size_t cXmlParser::ArenaSizeFor(size_t inputSize) { return inputSize * kArenaBytesPerInputByte; }

cXmlParser::cXmlParser(std::string_view bytes, cXmlNode& root, cXmlNodeArena& arena)
    : mArena(arena),
      mBytes(bytes),
      mInput(mArena.AllocateText(bytes.size())),
      mTokenizer(std::string_view(mInput, bytes.size())),
      mRoot(root) {
  if (!bytes.empty()) std::memcpy(mInput, bytes.data(), bytes.size());
}

cXmlParser::~cXmlParser() { mArena.Seal(); }

bool cXmlParser::Run(std::string& errorText) {
  // Plain markup is read by the fast readers; the token loop takes one token of any other form.
  while (ReadPlainMarkup() && mTokenizer.NextToken()) {
    if (!Step() || mEnded) break;
  }
  if (!mFailed) return true;
  errorText = mErrorText;
  return false;
}

bool cXmlParser::ReadPlainMarkup() {
  std::string_view name;
  for (;;) {
    switch (mState) {
      case eState::kWaitingForOpen:
        if (mTokenizer.ReadOpeningName(name)) {
          AfterOpen(name);
          break;
        }
        if (!mTokenizer.ReadDelimiter('<')) return true;
        mState = eState::kAfterOpen;
        continue;
      case eState::kAfterOpen:
        if (mTokenizer.ReadName(name)) {
          AfterOpen(name);
        } else if (mTokenizer.ReadDelimiter('/')) {
          mState = eState::kClosingTag;
          continue;
        } else {
          return true;
        }
        break;
      case eState::kInsideStartTag:
        ReadPlainAttributes();
        if (mTokenizer.ReadEmptyTagEnd()) {
          EndEmptyElement();
        } else if (mTokenizer.ReadDelimiter('/') || mTokenizer.ReadDelimiter('>')) {
          InsideStartTag(mTokenizer.Token());
        } else {
          return true;
        }
        break;
      case eState::kClosingTag:
        if (!mTokenizer.ReadName(name)) return true;
        ClosingTag(name);
        break;
    }
    if (mFailed || mEnded) return false;
  }
}

void cXmlParser::ReadPlainAttributes() {
  mTokenizer.ReadAttributes([this](std::string_view name, std::string_view value, bool hasAmpersand) {
    AppendAttribute(name, hasAmpersand ? DecodeAttribute(value) : value);
  });
}

bool cXmlParser::Step() {
  const std::string_view token = mTokenizer.Token();
  switch (mState) {
    case eState::kWaitingForOpen:
      if (token == "<") {
        mState = eState::kAfterOpen;
        return true;
      }
      if (token.starts_with(kByteOrderMark)) return true;
      return Fail(token, "XmlError::Open tag waiting, but found :" + std::string(token) + "\n");
    case eState::kAfterOpen:
      return AfterOpen(token);
    case eState::kClosingTag:
      return ClosingTag(token);
    case eState::kInsideStartTag:
      return InsideStartTag(token);
  }
  return false;
}

bool cXmlParser::AfterOpen(std::string_view token) {
  if (token.starts_with("!--")) {
    mTokenizer.SkipToDoubleDash();
    return SkipTagRest();
  }
  if (token == "/") {
    mState = eState::kClosingTag;
    return true;
  }
  if (token.starts_with("?xml")) return SkipTagRest();
  if (mCurrent) {
    cXmlNode* element = NewNode(token);
    AppendChild(*mCurrent, element);
    mCurrent = element;
  } else {
    // The first element, or one after the outermost has closed, names the root.
    mRoot.SetName(token);
    mCurrent = &mRoot;
  }
  StartAttributes(*mCurrent);
  mState = eState::kInsideStartTag;
  return true;
}

bool cXmlParser::ClosingTag(std::string_view token) {
  // A closing tag with no open element is as wrong as one naming another element.
  if (mCurrent == nullptr || token != mCurrent->Name()) {
    return Fail(token, "Xml::Looking for name " +
                           std::string(mCurrent ? mCurrent->Name() : std::string_view()) + " but found " +
                           std::string(token) + "\n");
  }
  mCurrent = mCurrent->Parent();
  return SkipTagRest();
}

bool cXmlParser::InsideStartTag(std::string_view token) {
  if (token == "/") {
    if (!mTokenizer.ReadDelimiter('>') && !ReadToken()) return true;
    if (mTokenizer.Token() != ">") {
      return Fail(mTokenizer.Token(),
                  "Xml::Missed close branch in node " + std::string(mCurrent->Name()) + "\n");
    }
    EndEmptyElement();
    return true;
  }
  if (token == ">") {
    const std::string_view text = DecodeText(mTokenizer.ReadElementText());
    // The root is no node of the arena: it keeps a copy.
    if (mCurrent == &mRoot) {
      mRoot.SetText(text);
    } else {
      mCurrent->mText = text;
    }
    mState = eState::kWaitingForOpen;
    return true;
  }
  // The token names an attribute, kept with an empty value when the input ends after it.
  std::string_view value;
  bool hasAmpersand = false;
  if (mTokenizer.ReadAssignedValue(value, hasAmpersand)) {
    AppendAttribute(token, hasAmpersand ? DecodeAttribute(value) : value);
    return true;
  }
  if (!ReadToken()) {
    AppendAttribute(token, {});
    return true;
  }
  if (mTokenizer.Token() != "=") {
    return Fail(mTokenizer.Token(), "Xml::Expected '=' but found " + std::string(mTokenizer.Token()) + "\n");
  }
  AppendAttribute(token, DecodeAttribute(mTokenizer.ReadQuotedValue()));
  return true;
}

void cXmlParser::EndEmptyElement() {
  mCurrent = mCurrent->Parent();
  mState = eState::kWaitingForOpen;
}

bool cXmlParser::SkipTagRest() {
  while (mTokenizer.NextToken()) {
    if (mTokenizer.Token() == ">") {
      mState = eState::kWaitingForOpen;
      return true;
    }
  }
  mEnded = true;
  return true;
}

bool cXmlParser::ReadToken() {
  if (!mTokenizer.NextToken()) mEnded = true;
  return !mEnded;
}

bool cXmlParser::Fail(std::string_view token, std::string errorText) {
  // The copy of the input may be decoded in place before the token, and decoding can turn an
  // entity into a line feed: lines are counted in the bytes as given.
  mErrorText = PlaceOf(mBytes, static_cast<size_t>(token.data() - mInput)) + errorText;
  mFailed = true;
  return false;
}

cXmlNode* cXmlParser::NewNode(std::string_view name) {
  static_assert(alignof(cXmlNode) <= cXmlNodeArena::kSlotAlignment);
  return new (mArena) cXmlNode(name, mArena);
}

void cXmlParser::AppendChild(cXmlNode& parent, cXmlNode* child) { parent.LinkChild(child); }

void cXmlParser::StartAttributes(cXmlNode& element) {
  static_assert(alignof(cXmlAttribute) <= cXmlNodeArena::kSlotAlignment);
  mAttributesOfRoot = &element == &mRoot;
  // The root has attributes already when a second outermost element names it again.
  mAttributeEnd = &element.mFirstAttribute;
  while (*mAttributeEnd) mAttributeEnd = &(*mAttributeEnd)->mNext;
}

std::string_view cXmlParser::DecodeText(std::string_view raw) {
  if (raw.empty()) return {};
  char* at = Writable(raw);
  return {at, DecodeXmlText(raw, at)};
}

std::string_view cXmlParser::DecodeAttribute(std::string_view raw) {
  if (raw.empty()) return {};
  char* at = Writable(raw);
  return {at, DecodeXmlAttribute(raw, at)};
}
