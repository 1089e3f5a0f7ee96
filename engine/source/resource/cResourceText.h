#pragma once
// The `text_resource` kind: a table of wide texts by chapter, section and phrase name, defined in
// resource lists and packed in a binary form. No part of the engine looks these up; the texts
// the player reads come from the text manager.
//
// Binary form: chapter count; per chapter in name order its name and section count; per section
// in name order its name and its phrases as WriteWideStringMap writes them.

#include <map>
#include <string>

#include "source/resource/cResourceKind.h"

// Chapter -> section -> phrase -> text.
using cTextTable = std::map<std::string, std::map<std::string, std::map<std::string, std::u16string>>>;

class cResourceText : public cResourceKind<cResourceText> {
 public:
  using cResourceKind::cResourceKind;

  // Reads the binary form while the table is empty; damaged data is logged and leaves it empty.
  // True whether or not anything was read.
  bool Load() override;
  bool Unload() override;
  // `chapter` elements (name, default "default") holding `section` elements (name, default
  // "default") holding `phrase` elements (name and text, default "def"); "\n" in a text becomes
  // a line feed.
  void LoadFromXml(const cXmlNode& element) override;
  void WriteData(cStream& output) override;
  const char* KindName() const override { return "text_resource"; }

  const cTextTable& Table() const { return mTable; }

 private:
  cTextTable mTable;
};
