/*
 * Turns the "game_config" document into engine settings in two passes. Read walks the root's
 * children once, fills the lists and layout switches, and holds no engine state. Apply then hands
 * each list to the text manager, the text renderer and the cursor manager. LoadGameConfig ties the
 * two together for one document taken from the game documents.
 */
#include "sources/cGameConfig.h"

#include "source/core/PropertyText.h"
#include "source/core/StringUtils.h"
#include "source/core/cXmlNode.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/font/cResourceFont.h"
#include "source/impl/cCursorManager.h"
#include "source/resource/MissingResources.h"
#include "source/resource/cTextManager.h"
#include "sources/GameDocuments.h"

namespace {

// Used both to take the document and as the document named when a font resource is reported
// missing.
constexpr const char* kDocumentName = "game_config";
const char* const kSourceFile = "sources\\cGameConfig";

// True only for a present attribute of exactly "1" or "true".
bool BoolAttribute(const cXmlNode& element, const char* name) { return ParseBool(GetXmlAttribute(element, name, "")); }

}  // namespace

// Sections may repeat: lists keep growing in document order, while a later `config` replaces the
// switches an earlier one set.
void cGameConfig::Read(const cXmlNode& root) {
  for (const cXmlNode* element = root.FirstChild(); element != nullptr; element = element->Next()) {
    const std::string_view name = element->Name();
    if (name == "texts") {
      ReadTexts(*element);
    } else if (name == "config") {
      ReadLayout(*element);
    } else if (name == "fonts") {
      ReadFonts(*element);
    } else if (name == "cursors") {
      ReadCursors(*element);
    }
  }
}

void cGameConfig::ReadTexts(const cXmlNode& element) {
  for (const cXmlNode* text = element.FirstChild(); text != nullptr; text = text->Next()) {
    if (text->Name() == "text") texts.push_back(GetXmlAttribute(*text, "name", ""));
  }
}

void cGameConfig::ReadLayout(const cXmlNode& element) {
  hasLayout = true;
  invertHorizontal = BoolAttribute(element, "invert_horizontal");
  skipWrap = BoolAttribute(element, "skip_wrap");
}

void cGameConfig::ReadFonts(const cXmlNode& element) {
  for (const cXmlNode* font = element.FirstChild(); font != nullptr; font = font->Next()) {
    if (font->Name() != "font") continue;
    // A font without an id is read as id 0, so several such fonts share that id.
    fonts.push_back({GetXmlAttribute(*font, "name", ""), StringToInt(GetXmlAttribute(*font, "id", "0")),
                     BoolAttribute(*font, "no_filter")});
  }
}

void cGameConfig::ReadCursors(const cXmlNode& element) {
  for (const cXmlNode* cursor = element.FirstChild(); cursor != nullptr; cursor = cursor->Next()) {
    if (cursor->Name() != "cursor") continue;
    cCursor entry{GetXmlAttribute(*cursor, "name", ""), GetXmlAttribute(*cursor, "model", "")};
    const std::string offset = GetXmlAttribute(*cursor, "offset", "");
    // An empty or absent offset leaves hasHotSpot false, so Apply sets no hot spot for the cursor.
    if (!offset.empty()) {
      entry.hasHotSpot = true;
      ParsePropertyText(offset, entry.hotSpot);
    }
    cursors.push_back(std::move(entry));
  }
}

void cGameConfig::Apply() const {
  for (const std::string& name : texts) {
    cXmlResourceRef document;
    if (TakeGameDocument(name, document)) GetTextManager()->LoadTexts(document);
  }
  cDirectXGraphicsText* renderer = CreateTextRenderer();
  // Without a `config` section the renderer keeps whatever switch values it already had.
  if (hasLayout) {
    renderer->invertHorizontal = invertHorizontal;
    renderer->skipWrap = skipWrap;
  }
  for (const cFont& font : fonts) {
    // A missing font is only reported: the font is still registered under its id and its filtering
    // is still set.
    if (LookupFontResource(font.name) == nullptr)
      ReportMissingResource(kSourceFile, "Font", "font", font.name, kDocumentName);
    renderer->RegisterFont(font.id, font.name);
    renderer->SetFontFiltering(font.id, font.noFilter);
  }
  cCursorManager* cursorManager = GetCursorManager();
  for (const cCursor& cursor : cursors) {
    cursorManager->AddCursor(cursor.name, cursor.model);
    if (cursor.hasHotSpot) cursorManager->SetHotSpot(cursor.name, cursor.hotSpot);
  }
}

void LoadGameConfig() {
  cXmlResourceRef document;
  if (!TakeGameDocument(kDocumentName, document)) return;
  cGameConfig config;
  config.Read(document->Root());
  config.Apply();
}
