#include "source/core/cXmlDocument.h"

#include <memory>
#include <vector>

#include "source/core/StringUtils.h"
#include "source/core/cStream.h"
#include "source/core/cXmlTokenizer.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Parser

enum class eParseState { kWaitingForOpen, kAfterOpen, kClosingTag, kInsideStartTag };

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string DecodeText(std::string text) {
  ReplaceAll(text, "&amp;", "&");
  ReplaceAll(text, "&quot;", "\"");
  return text;
}

std::string DecodeAttributeValue(std::string value) {
  value = DecodeText(std::move(value));
  ReplaceAll(value, "&#xA;", "");
  ReplaceAll(value, "&#xD;", "\n");
  return value;
}

// False when the input ends first.
bool SkipPastTagEnd(cXmlTokenizer& tokenizer) {
  while (tokenizer.NextToken()) {
    if (tokenizer.Token() == ">") return true;
  }
  return false;
}

class cXmlParser {
 public:
  explicit cXmlParser(std::string_view bytes) : mTokenizer(bytes), mRoot(new cXmlNode("")) {}

  // The parsed tree, or null with the error text set.
  std::unique_ptr<cXmlNode> Run(std::string& errorText) {
    while (mTokenizer.NextToken()) {
      if (!Step()) {
        errorText = mErrorText;
        return nullptr;
      }
      if (mEnded) break;
    }
    return std::move(mRoot);
  }

 private:
  // Handles the current token; false on a syntax error.
  bool Step() {
    const std::string& token = mTokenizer.Token();
    switch (mState) {
      case eParseState::kWaitingForOpen:
        if (token == "<") {
          mState = eParseState::kAfterOpen;
          return true;
        }
        if (token.starts_with(kByteOrderMark)) return true;
        return Fail("XmlError::Open tag waiting, but found :" + token + "\n");
      case eParseState::kAfterOpen:
        return AfterOpen(token);
      case eParseState::kClosingTag:
        return ClosingTag(token);
      case eParseState::kInsideStartTag:
        return InsideStartTag(token);
    }
    return false;
  }

  bool AfterOpen(const std::string& token) {
    if (token.starts_with("!--")) {
      mTokenizer.SkipToDoubleDash();
      return SkipTagRest();
    }
    if (token == "/") {
      mState = eParseState::kClosingTag;
      return true;
    }
    if (token.starts_with("?xml")) return SkipTagRest();
    if (mCurrent) {
      auto* element = new cXmlNode(token);
      mCurrent->AppendChild(element);
      mCurrent = element;
    } else {
      // The first element, or one after the outermost has closed, names the root.
      mRoot->SetName(token);
      mCurrent = mRoot.get();
    }
    mState = eParseState::kInsideStartTag;
    return true;
  }

  bool ClosingTag(const std::string& token) {
    // A closing tag with no open element is as wrong as one naming another element.
    if (mCurrent == nullptr || token != mCurrent->Name()) {
      return Fail("Xml::Looking for name " + (mCurrent ? mCurrent->Name() : std::string()) + " but found\n");
    }
    mCurrent = mCurrent->Parent();
    return SkipTagRest();
  }

  bool InsideStartTag(const std::string& token) {
    if (token == "/") {
      if (!ReadToken()) return true;
      if (mTokenizer.Token() != ">") return Fail("Xml::Missed close branch in node " + mCurrent->Name() + "\n");
      mCurrent = mCurrent->Parent();
      mState = eParseState::kWaitingForOpen;
      return true;
    }
    if (token == ">") {
      mCurrent->SetText(DecodeText(mTokenizer.ReadElementText()));
      mState = eParseState::kWaitingForOpen;
      return true;
    }
    cXmlNode* attribute = mCurrent->AddAttribute(token);
    if (!ReadToken()) return true;
    if (mTokenizer.Token() != "=") return Fail("Xml::Expected '=' but found " + mTokenizer.Token() + "\n");
    attribute->SetText(DecodeAttributeValue(mTokenizer.ReadQuotedValue()));
    return true;
  }

  // Skips to the end of a tag and waits for the next one.
  bool SkipTagRest() {
    if (SkipPastTagEnd(mTokenizer)) {
      mState = eParseState::kWaitingForOpen;
    } else {
      mEnded = true;
    }
    return true;
  }

  // Reads a token inside a construct; the end of the input ends the parse successfully.
  bool ReadToken() {
    if (!mTokenizer.NextToken()) mEnded = true;
    return !mEnded;
  }

  bool Fail(std::string errorText) {
    mErrorText = std::move(errorText);
    return false;
  }

  cXmlTokenizer mTokenizer;
  std::unique_ptr<cXmlNode> mRoot;
  cXmlNode* mCurrent = nullptr;
  eParseState mState = eParseState::kWaitingForOpen;
  bool mEnded = false;
  std::string mErrorText;
};

// ---------------------------------------------------------------------------------------------
// Writer

std::string Escape(std::string text) {
  ReplaceAll(text, "&", "&amp;");
  ReplaceAll(text, "\n", "&#xD;&#xA;");
  ReplaceAll(text, "\r", "");
  ReplaceAll(text, "\"", "&quot;");
  return text;
}

bool IsSelfClosed(const cXmlNode& element) {
  return element.FirstChild() == nullptr && element.Text().empty();
}

void AppendStartTag(std::string& out, const cXmlNode& element, size_t depth) {
  out.append(depth, '\t');
  out += '<';
  out += element.Name();
  for (const cXmlNode* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
    out += ' ';
    out += attribute->Name();
    out += "=\"";
    out += Escape(attribute->Text());
    out += '"';
  }
  if (IsSelfClosed(element)) {
    out += "/>";
    return;
  }
  out += '>';
  out += Escape(element.Text());
}

void AppendEndTag(std::string& out, const cXmlNode& element, size_t depth) {
  if (IsSelfClosed(element)) return;
  if (element.FirstChild()) {
    out += '\n';
    out.append(depth, '\t');
  }
  out += "</";
  out += element.Name();
  out += '>';
}

// Walks the tree without recursion, so that any depth can be written.
void AppendTree(std::string& out, const cXmlNode& top) {
  const cXmlNode* element = &top;
  size_t depth = 0;
  for (;;) {
    AppendStartTag(out, *element, depth);
    if (element->FirstChild()) {
      out += '\n';
      element = element->FirstChild();
      ++depth;
      continue;
    }
    for (;;) {
      AppendEndTag(out, *element, depth);
      if (element == &top) return;
      if (element->Next()) break;
      element = element->Parent();
      --depth;
    }
    out += '\n';
    element = element->Next();
  }
}

}  // namespace

cXmlDocument::cXmlDocument(cStream& stream) : mRoot("") { Parse(stream); }

bool cXmlDocument::Parse(cStream& stream) {
  const std::vector<uint8_t> bytes = stream.ReadAll();
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool cXmlDocument::Parse(std::string_view bytes) {
  mRoot.ClearChildren();
  mErrorText.clear();
  std::unique_ptr<cXmlNode> parsed = cXmlParser(bytes).Run(mErrorText);
  if (!parsed) return false;
  mRoot.Swap(*parsed);
  return true;
}

std::string cXmlDocument::ToText() const {
  std::string out(kHeader);
  AppendTree(out, mRoot);
  return out;
}

bool cXmlDocument::Save(cStream& stream) const {
  const std::string text = ToText();
  stream.SetSize(0);
  return stream.Write(text.data(), static_cast<uint32_t>(text.size())) == text.size();
}
