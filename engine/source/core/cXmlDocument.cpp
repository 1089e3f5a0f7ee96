#include "source/core/cXmlDocument.h"

#include <cstring>
#include <vector>

#include "source/core/XmlEntities.h"
#include "source/core/cLog.h"
#include "source/core/cStream.h"
#include "source/core/cXmlParser.h"

namespace {

const char* const kSourceFile = "source\\core\\cXmlDocument";

// ---------------------------------------------------------------------------------------------
// Writer: one walk of the tree, run twice over the same code, first to measure the text and
// then to print it into storage of exactly that size.

// Adds up the length of the text; stops counting once past the limit.
class cMeasure {
 public:
  void Raw(std::string_view text) { mSize += text.size(); }
  void Raw(char) { ++mSize; }
  void Tabs(size_t count) { mSize += count; }
  void Escaped(std::string_view text) { mSize += EscapedXmlSize(text); }
  bool Fits() const { return mSize <= cXmlDocument::kMaxTextSize; }
  size_t Size() const { return mSize; }

 private:
  size_t mSize = 0;
};

class cPrint {
 public:
  explicit cPrint(char* out) : mOut(out) {}
  // Most pieces are a few bytes long: copied inline rather than by a library call each.
  void Raw(std::string_view text) {
    if (text.size() > kShortPiece) {
      std::memcpy(mOut, text.data(), text.size());
      mOut += text.size();
      return;
    }
    for (char c : text) *mOut++ = c;
  }
  void Raw(char c) { *mOut++ = c; }
  // A handful of tabs at most in usual documents.
  void Tabs(size_t count) {
    if (count > kShortPiece) {
      std::memset(mOut, '\t', count);
      mOut += count;
      return;
    }
    for (size_t tab = 0; tab < count; ++tab) *mOut++ = '\t';
  }
  void Escaped(std::string_view text) { mOut = WriteEscapedXml(text, mOut); }
  static bool Fits() { return true; }

 private:
  static constexpr size_t kShortPiece = 16;

  char* mOut;
};

bool IsSelfClosed(const cXmlNode& element) {
  return element.FirstChild() == nullptr && element.Text().empty();
}

template <typename Sink>
void StartTag(Sink& sink, const cXmlNode& element, size_t depth) {
  sink.Tabs(depth);
  sink.Raw('<');
  sink.Raw(element.Name());
  for (const cXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
    sink.Raw(' ');
    sink.Raw(attribute->Name());
    sink.Raw("=\"");
    sink.Escaped(attribute->Text());
    sink.Raw('"');
  }
  if (IsSelfClosed(element)) {
    sink.Raw("/>");
    return;
  }
  sink.Raw('>');
  sink.Escaped(element.Text());
}

template <typename Sink>
void EndTag(Sink& sink, const cXmlNode& element, size_t depth) {
  if (IsSelfClosed(element)) return;
  if (element.FirstChild()) {
    sink.Raw('\n');
    sink.Tabs(depth);
  }
  sink.Raw("</");
  sink.Raw(element.Name());
  sink.Raw('>');
}

// Walks the tree without recursion; false as soon as the sink is past its limit. Indentation
// grows with depth, so the text of a deep chain grows with the square of its depth.
template <typename Sink>
bool WriteTree(Sink& sink, const cXmlNode& top) {
  const cXmlNode* element = &top;
  size_t depth = 0;
  for (;;) {
    StartTag(sink, *element, depth);
    if (!sink.Fits()) return false;
    if (element->FirstChild()) {
      sink.Raw('\n');
      element = element->FirstChild();
      ++depth;
      continue;
    }
    for (;;) {
      EndTag(sink, *element, depth);
      if (!sink.Fits()) return false;
      if (element == &top) return true;
      if (element->Next()) break;
      element = element->Parent();
      --depth;
    }
    sink.Raw('\n');
    element = element->Next();
  }
}

}  // namespace

cXmlDocument::cXmlDocument(cStream& stream) : mRoot("") { Parse(stream); }

cXmlDocument::~cXmlDocument() {
  mRoot.ClearChildren();
  if (mArena) mArena->Drop();
}

bool cXmlDocument::Parse(cStream& stream) {
  const std::vector<uint8_t> bytes = stream.ReadAll();
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool cXmlDocument::Parse(std::string_view bytes) {
  mRoot.ClearChildren();
  mErrorText.clear();
  if (bytes.size() > kMaxTextSize) {
    mErrorText = "Xml::Document of " + std::to_string(bytes.size()) + " bytes is longer than " +
                 std::to_string(kMaxTextSize) + " bytes\n";
    return false;
  }
  mArena = cXmlNodeArena::Renew(mArena, cXmlParser::ArenaSizeFor(bytes.size()));
  cXmlNode parsed("");
  if (!cXmlParser(bytes, parsed, *mArena).Run(mErrorText)) return false;
  mRoot.Swap(parsed);
  return true;
}

std::string cXmlDocument::ToText() const {
  std::string text;
  MakeText(text);
  return text;
}

bool cXmlDocument::Save(cStream& stream) const {
  std::string text;
  if (!MakeText(text)) return false;
  stream.SetSize(0);
  return stream.Write(text.data(), static_cast<uint32_t>(text.size())) == text.size();
}

bool cXmlDocument::MakeText(std::string& text) const {
  cMeasure measure;
  measure.Raw(kHeader);
  if (!WriteTree(measure, mRoot)) {
    const std::string_view name = mRoot.Name();
    LogAt(cLog::kError, kSourceFile, 0, "XML document <%.*s> not written: its text would pass %zu bytes",
          static_cast<int>(name.size()), name.data(), kMaxTextSize);
    text.clear();
    return false;
  }
  text.resize(measure.Size());
  cPrint print(text.data());
  print.Raw(kHeader);
  WriteTree(print, mRoot);
  return true;
}
