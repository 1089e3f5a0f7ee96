#pragma once
// The texts the player reads, by key: chapter, section and phrase names joined by "\". They are
// loaded from the game's text document (the localisation source supplies the language's
// version) and read afterwards from any thread; the manager takes no lock.

#include <string>

#include "source/core/cSingleton.h"
#include "source/resource/cResourceText.h"
#include "source/resource/cResourceXml.h"

class cTextManager : public cSingletonService<cTextManager> {
 public:
  // Registers the kind `text_resource` (resource lists only, no extension).
  cTextManager();

  // Adds the texts of the document: under the root's first `group`, every child named "texts"
  // holds chapter groups holding section groups holding `phrase` elements (name and text,
  // default "def"); groups nested in a section belong to it. In a text, "\n" and "&#xD;" become
  // line feeds and "&#xA;" is dropped. A phrase read again replaces the earlier text.
  void LoadTexts(const cXmlResourceRef& document);
  // The text of "phrase", "section\phrase" or "chapter\section\phrase" (a missing chapter or
  // section is "default"; the chapter may hold "\" itself), or an empty text.
  const std::u16string& Get(const std::string& key) const;
  // The stored text, or one process-wide empty text.
  const std::u16string& Find(const std::string& chapter, const std::string& section,
                             const std::string& phrase) const;

 private:
  cTextTable mChapters;
};

// The text manager, created on first use.
inline cTextManager* GetTextManager() { return cTextManager::Instance(); }
// The text manager's text of a key (see Get).
inline const std::u16string& LocalizedText(const char* key) { return GetTextManager()->Get(key); }
