/*
 * Reads the descriptor's bytes into the document on load, and empties the root on unload.
 */
#include "source/resource/cResourceXml.h"

bool cResourceXml::Load() {
  cMemoryStream bytes;
  if (!Descriptor().GetData(bytes)) return false;
  mDocument.Parse(bytes);
  return true;
}

bool cResourceXml::Unload() {
  mDocument.Root().ClearChildren();
  return true;
}
