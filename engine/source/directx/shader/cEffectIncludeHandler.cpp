/*
 * Resolves an effect include to the raw bytes of the fx resource named by the include's file name.
 */
#include "source/directx/shader/cEffectIncludeHandler.h"

#include "source/core/cMemoryStream.h"
#include "source/directx/shader/cResourceEffect.h"
#include "sources/win32/cPathInfo.h"

bool cEffectIncludeHandler::Open(std::string_view name, std::string& text) {
  // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
  // name. Both separators are stripped in turn, so "a/b\c.fx" and "a\b/c.fx" both give "c.fx".
  name = name.substr(name.find_last_of('\\') + 1);
  name = name.substr(name.find_last_of('/') + 1);
  cResourceEffect* resource = cResourceEffect::LookupResource(cPathInfo(std::string(name)).name);
  cMemoryStream bytes;
  if (resource == nullptr || !resource->Descriptor().GetData(bytes)) return false;
  text.clear();
  // An empty file gives empty text and still succeeds.
  if (bytes.Size() > 0) text.assign(reinterpret_cast<const char*>(bytes.Data()), bytes.Size());
  return true;
}
