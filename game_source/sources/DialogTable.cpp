/*
 * Builds the dialogue table from the XML tree of the document "strings". It finds the "dialogs"
 * group, then walks three levels of elements by position: dialogue, entry and line. The first two
 * levels are keyed by their "name" attribute, and each line's speaker and text are appended in
 * document order.
 */
#include "sources/DialogTable.h"

#include "source/core/StringUtils.h"
#include "sources/GameDocuments.h"

namespace {

const char* const kDocument = "strings";

const cXmlNode* FindDialogsGroup(const cXmlNode& root) {
  const cXmlNode* outer = root.FindChild("group");
  if (outer == nullptr) return nullptr;
  // Only the first "group" of the root is searched, so a "dialogs" group under a later group is
  // not found.
  for (const cXmlNode* child = outer->FirstChild(); child != nullptr; child = child->Next()) {
    if (child->Name() == "group" && GetXmlAttribute(*child, "name", "") == "dialogs") return child;
  }
  return nullptr;
}

void ReadEntry(const cXmlNode& entry, std::vector<cDialogLine>& lines) {
  for (const cXmlNode* line = entry.FirstChild(); line != nullptr; line = line->Next()) {
    // Element names are not checked here: every child of an entry becomes a line.
    cDialogLine read{GetXmlAttribute(*line, "name", ""), GetXmlAttributeWide(*line, "text", u"")};
    TrimBlanks(read.speaker);
    lines.push_back(std::move(read));
  }
}

}  // namespace

cDialogTable ReadDialogTable(const cXmlNode& root) {
  cDialogTable table;
  const cXmlNode* dialogs = FindDialogsGroup(root);
  if (dialogs == nullptr) return table;
  for (const cXmlNode* dialog = dialogs->FirstChild(); dialog != nullptr; dialog = dialog->Next()) {
    // operator[] creates the entry on first sight and reuses it when a name repeats, so repeated
    // dialogue names merge their entries.
    cDialogEntries& entries = table[GetXmlAttribute(*dialog, "name", "")];
    for (const cXmlNode* entry = dialog->FirstChild(); entry != nullptr; entry = entry->Next()) {
      ReadEntry(*entry, entries[GetXmlAttribute(*entry, "name", "")]);
    }
  }
  return table;
}

cDialogTable LoadDialogTable() {
  cXmlResourceRef document;
  if (!TakeGameDocument(kDocument, document)) return {};
  return ReadDialogTable(document->Root());
}
