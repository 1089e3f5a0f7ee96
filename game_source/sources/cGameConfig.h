#pragma once
// The game configuration document "game_config", read once at start-up: the text documents to
// load, the text layout switches, the bitmap fonts behind the numeric font ids, and the drawn
// cursors with their hot spots. Reading the document and handing its values to the engine are
// two steps, so the reader can be checked (and fuzzed) without a device.
//
//   <game_config>
//     <texts><text name="texts"/></texts>
//     <config invert_horizontal="0" skip_wrap="0"/>
//     <fonts><font name="demo_font" id="6" no_filter="1"/></fonts>
//     <cursors><cursor name="hours" model="cursors.hours" offset="-16 16 0"/></cursors>
//   </game_config>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/D3dxMath.h"

class cXmlNode;

class cGameConfig {
 public:
  struct cFont {
    std::string name;
    int32_t id = 0;
    bool noFilter = false;
  };
  struct cCursor {
    std::string name;
    std::string model;
    // Set only by a non-empty offset; numbers it lacks are 0.
    bool hasHotSpot = false;
    D3DXVECTOR3 hotSpot{0, 0, 0};
  };

  // Adds what the root's children say, in document order; elements of other names are skipped.
  // A `config` element sets both layout switches, an attribute it lacks to false.
  void Read(const cXmlNode& root);
  // Loads the text documents into the text manager, sets the text renderer's switches (only when
  // the document had a `config`), binds the fonts and registers the cursors, each in order.
  void Apply() const;

  std::vector<std::string> texts;
  bool hasLayout = false;
  bool invertHorizontal = false;
  bool skipWrap = false;
  std::vector<cFont> fonts;
  std::vector<cCursor> cursors;

 private:
  void ReadTexts(const cXmlNode& element);
  void ReadLayout(const cXmlNode& element);
  void ReadFonts(const cXmlNode& element);
  void ReadCursors(const cXmlNode& element);
};

// Reads "game_config" and applies it. Without the document (logged) nothing is loaded and the
// game runs on without texts, fonts and drawn cursors.
void LoadGameConfig();
