/*
 * Holds a three-level table of chapter, section and phrase name to wide text. Load fills it from
 * the descriptor's bytes, LoadFromXml from a list element's children, and WriteData writes the
 * same layout that ReadTable reads back. Unload empties it, which is also the state Load treats as
 * not yet loaded.
 */
#include "source/resource/cResourceText.h"

#include "source/core/StreamFunctions.h"
#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/core/cXmlNode.h"

namespace {

// A name and a count take at least 8 bytes.
constexpr uint32_t kNamedCountSize = 8;

bool ReadTable(cStream& stream, cTextTable& table) {
  uint32_t chapters = 0;
  // kNamedCountSize is passed as the least bytes each chapter takes.
  if (!ReadCount(stream, kNamedCountSize, "text chapter", chapters)) return false;
  for (uint32_t chapter = 0; chapter < chapters; ++chapter) {
    std::string chapterName;
    uint32_t sections = 0;
    if (!ReadString(stream, chapterName) || !ReadCount(stream, kNamedCountSize, "text section", sections)) {
      return false;
    }
    for (uint32_t section = 0; section < sections; ++section) {
      std::string sectionName;
      // operator[] creates the chapter and section on first use, so repeated names merge into one
      // entry.
      if (!ReadString(stream, sectionName) || !ReadWideStringMap(stream, table[chapterName][sectionName])) {
        return false;
      }
    }
  }
  return true;
}

// The element's children of one tag.
template <class Visit>
void ForEachChild(const cXmlNode& element, std::string_view tag, Visit visit) {
  for (const cXmlNode* child = element.FirstChild(); child != nullptr; child = child->Next()) {
    if (child->Name() == tag) visit(*child);
  }
}

}  // namespace

bool cResourceText::Load() {
  // A non-empty table counts as loaded, so one filled by LoadFromXml is not overwritten; an empty
  // one is read again on every call.
  if (!mTable.empty()) return true;
  cMemoryStream data;
  // When no data can be had the table stays empty without a log; only bytes that fail to parse are
  // logged and cleared.
  if (Descriptor().GetData(data) && !ReadTable(data, mTable)) {
    LogAt(cLog::kError, "source\\resource\\cResourceText", 0, "Damaged text resource %s", Name().c_str());
    mTable.clear();
  }
  // Always true, even when nothing was read.
  return true;
}

bool cResourceText::Unload() {
  mTable.clear();
  return true;
}

void cResourceText::LoadFromXml(const cXmlNode& element) {
  ForEachChild(element, "chapter", [&](const cXmlNode& chapter) {
    ForEachChild(chapter, "section", [&](const cXmlNode& section) {
      // A chapter or section without a name attribute goes under "default".
      auto& phrases = mTable[GetXmlAttribute(chapter, "name", "default")][GetXmlAttribute(section, "name", "default")];
      ForEachChild(section, "phrase", [&](const cXmlNode& phrase) {
        std::string text = GetXmlAttribute(phrase, "text", "def");
        // The two characters backslash and n in the attribute become a newline.
        ReplaceAll(text, "\\n", "\n");
        // A phrase without a name goes under "def"; a repeated name keeps the last text.
        phrases[GetXmlAttribute(phrase, "name", "def")] = ToWide(text);
      });
    });
  });
}

void cResourceText::WriteData(cStream& output) {
  WriteUInt32(static_cast<uint32_t>(mTable.size()), output);
  for (const auto& [chapter, sections] : mTable) {
    WriteString(output, chapter);
    WriteUInt32(static_cast<uint32_t>(sections.size()), output);
    for (const auto& [section, phrases] : sections) {
      WriteString(output, section);
      WriteWideStringMap(output, phrases);
    }
  }
}
