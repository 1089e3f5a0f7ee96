/*
 * Builds a heap attribute as one block: the record, then the name bytes, then the text bytes.
 */
#include "source/core/cXmlAttribute.h"

#include <cstring>
#include <new>

cXmlAttribute* cXmlAttribute::MakeOnHeap(std::string_view name, std::string_view text) {
  void* storage = ::operator new(sizeof(cXmlAttribute) + name.size() + text.size());
  char* const bytes = static_cast<char*>(storage) + sizeof(cXmlAttribute);
  if (!name.empty()) std::memcpy(bytes, name.data(), name.size());
  if (!text.empty()) std::memcpy(bytes + name.size(), text.data(), text.size());
  // The record sits at the start of the block and its views point behind it, so freeing the block
  // frees the copies too.
  return new (storage) cXmlAttribute({bytes, name.size()}, {bytes + name.size(), text.size()}, true);
}

void cXmlAttribute::Free(cXmlAttribute* attribute) {
  if (!attribute->mOnHeap) return;
  attribute->~cXmlAttribute();
  ::operator delete(attribute);
}
