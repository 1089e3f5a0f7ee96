#pragma once
// The game's dialogues as the document "strings" holds them: dialogue name -> entry name -> the
// lines in order. Only the positions of elements count below the "dialogs" group, never their
// names; the same dialogue or entry named twice adds to the one entry.

#include <map>
#include <string>
#include <vector>

#include "source/core/cXmlNode.h"

struct cDialogLine {
  // Without blanks or control characters at either end.
  std::string speaker;
  std::u16string text;
};

using cDialogEntries = std::map<std::string, std::vector<cDialogLine>>;
using cDialogTable = std::map<std::string, cDialogEntries>;

// The dialogues under the root element: its first child "group", then that element's first child
// "group" whose "name" is exactly "dialogs". Empty when either is missing.
cDialogTable ReadDialogTable(const cXmlNode& root);

// The dialogues of the document "strings"; empty, with a level-2 line naming the document, when no
// source holds it or it does not parse.
cDialogTable LoadDialogTable();
