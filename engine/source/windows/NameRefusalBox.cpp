/*
 * Maps each name refusal reason to a pair of text keys by a linear search of a small table, and
 * shows them, localized, in the shared OK box.
 */
#include "source/windows/NameRefusalBox.h"

#include "source/resource/cTextManager.h"
#include "source/windows/SharedDialogs.h"

namespace {

struct cRefusalTexts {
  eNameRefusal reason;
  const char* title;
  const char* text;
};

const cRefusalTexts kTexts[] = {
    {eNameRefusal::kTaken, "name_conflict_title", "name_conflict_text"},
    {eNameRefusal::kTooLong, "name_refused_title", "name_too_long_text"},
    {eNameRefusal::kUnusableCharacters, "name_refused_title", "name_characters_text"},
    {eNameRefusal::kFileInTheWay, "name_refused_title", "name_file_text"},
    {eNameRefusal::kFileError, "files_not_changed_title", "name_save_text"},
};

// A reason no name entry is expected to meet (no player to rename, an empty name).
const cRefusalTexts kOtherReason = {eNameRefusal::kUnavailable, "name_refused_title", "name_refused_text"};

const cRefusalTexts& TextsOf(eNameRefusal reason) {
  for (const cRefusalTexts& texts : kTexts) {
    // The first row with the reason wins; a reason absent from the table, kUnavailable included,
    // falls to kOtherReason.
    if (texts.reason == reason) return texts;
  }
  return kOtherReason;
}

}  // namespace

void ShowNameRefusal(eNameRefusal reason, const cObjectDelegateRef& onOk) {
  const cRefusalTexts& texts = TextsOf(reason);
  // ShowMessageOk does nothing while the OK box is already visible or not yet made, so onOk is
  // then never called.
  ShowMessageOk(LocalizedText(texts.title), LocalizedText(texts.text), onOk);
}

void ShowFilesNotChanged(const cObjectDelegateRef& onOk) { ShowNameRefusal(eNameRefusal::kFileError, onOk); }
