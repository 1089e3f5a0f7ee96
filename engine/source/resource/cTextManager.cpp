/*
 * Fills a chapter, section and phrase table from the group tree of a text document, and answers
 * lookups by splitting a key at its last two backslashes. LoadTexts finds the "texts" groups,
 * ReadChapters maps their child groups to chapters and sections, and ReadPhrases gathers each
 * section's phrases, including those in nested groups.
 */
#include "source/resource/cTextManager.h"

#include "source/core/StringUtils.h"
#include "source/resource/cResourceManager.h"

namespace {

// The replacements run in this order, so a backslash-n pair and an encoded carriage return each
// become one line feed, and an encoded line feed disappears before the text is widened.
std::u16string PhraseText(const cXmlNode& phrase) {
  std::string text = GetXmlAttribute(phrase, "text", "def");
  ReplaceAll(text, "\\n", "\n");
  ReplaceAll(text, "&#xD;", "\n");
  ReplaceAll(text, "&#xA;", "");
  return ToWide(text);
}

// The section's phrases, those in groups nested in it (to any depth) included, in document
// order. The walk follows the tree's own links, so a deep document cannot exhaust the stack.
void ReadPhrases(const cXmlNode& section, std::map<std::string, std::u16string>& phrases) {
  const cXmlNode* node = section.FirstChild();
  while (node != nullptr) {
    if (node->Name() == "phrase") phrases[GetXmlAttribute(*node, "name", "def")] = PhraseText(*node);
    // A group is entered first. Otherwise, or when the group is empty, the walk climbs through
    // parents until one has a next sibling. It stops at the section, so it never leaves it, and
    // next stays null once the section is done.
    const cXmlNode* next = node->Name() == "group" ? node->FirstChild() : nullptr;
    for (const cXmlNode* up = node; next == nullptr && up != &section; up = up->Parent()) next = up->Next();
    node = next;
  }
}

void ReadChapters(const cXmlNode& texts, cTextTable& chapters) {
  for (const cXmlNode* chapter = texts.FirstChild(); chapter != nullptr; chapter = chapter->Next()) {
    if (chapter->Name() != "group") continue;
    // operator[] creates the chapter even when it holds no section groups, and the same happens
    // below for a section with no phrases.
    auto& sections = chapters[GetXmlAttribute(*chapter, "name", "default")];
    for (const cXmlNode* section = chapter->FirstChild(); section != nullptr; section = section->Next()) {
      if (section->Name() == "group") ReadPhrases(*section, sections[GetXmlAttribute(*section, "name", "default")]);
    }
  }
}

}  // namespace

cTextManager::cTextManager() { GetResourceManager()->RegisterType("text_resource", &MakeResource<cResourceText>); }

void cTextManager::LoadTexts(const cXmlResourceRef& document) {
  if (!document) return;
  const cXmlNode* group = document->Root().FindChild("group");
  if (group == nullptr) return;
  for (const cXmlNode* child = group->FirstChild(); child != nullptr; child = child->Next()) {
    if (GetXmlAttribute(*child, "name", "") == "texts") ReadChapters(*child, mChapters);
  }
}

const std::u16string& cTextManager::Get(const std::string& key) const {
  // For "menu\title\ok", "ok" is split off and "menu\title" splits into chapter "menu" and section
  // "title". For "a\b\c\d" the chapter is "a\b", because only the last two backslashes split.
  const size_t last = key.rfind('\\');
  if (last == std::string::npos) return Find("default", "default", key);
  const std::string rest = key.substr(0, last);
  const std::string phrase = key.substr(last + 1);
  const size_t middle = rest.rfind('\\');
  if (middle == std::string::npos) return Find("default", rest, phrase);
  return Find(rest.substr(0, middle), rest.substr(middle + 1), phrase);
}

const std::u16string& cTextManager::Find(const std::string& chapter, const std::string& section,
                                         const std::string& phrase) const {
  // Returning a reference needs storage that outlives the call, so every miss shares one static
  // empty text.
  static const std::u16string kEmpty;
  const auto sections = mChapters.find(chapter);
  if (sections == mChapters.end()) return kEmpty;
  const auto phrases = sections->second.find(section);
  if (phrases == sections->second.end()) return kEmpty;
  const auto text = phrases->second.find(phrase);
  return text != phrases->second.end() ? text->second : kEmpty;
}
