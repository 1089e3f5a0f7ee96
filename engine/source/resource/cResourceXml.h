#pragma once
// The `xml` kind: a parsed XML document, found by the file's lower-case base name. This is how
// the engine and the game read their documents.

#include <string>

#include "source/core/cXmlDocument.h"
#include "source/resource/cResourceKind.h"
#include "source/resource/cResourceRef.h"

class cResourceXml : public cResourceKind<cResourceXml> {
 public:
  using cResourceKind::cResourceKind;

  // False when the bytes cannot be read; a document with an XML error loads empty.
  bool Load() override;
  // Clears the root's children and attributes; the root keeps its name.
  bool Unload() override;
  const char* KindName() const override { return "xml"; }

  cXmlDocument& Document() { return mDocument; }
  cXmlNode& Root() { return mDocument.Root(); }

 private:
  cXmlDocument mDocument;
};

using cXmlResourceRef = cResourceRef<cResourceXml>;

// Points the handle at the xml resource of that name (empty when there is none).
inline void AssignXmlByCString(const char* name, cXmlResourceRef& reference) { reference.Assign(name); }
