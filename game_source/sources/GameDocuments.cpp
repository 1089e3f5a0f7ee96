/*
 * Looks up an XML document resource by name and accepts it only when it exists and parsed without
 * error; otherwise it logs and empties the reference.
 */
#include "sources/GameDocuments.h"

#include "source/core/cLog.h"

namespace {

const char* const kSourceFile = "sources\\GameDocuments";

}  // namespace

bool TakeGameDocument(const std::string& name, cXmlResourceRef& document) {
  document.Assign(name);
  if (!document) {
    LogResourceNotFound(kSourceFile, "Document", "xml", name);
    return false;
  }
  std::string error = document->Document().ErrorText();
  if (error.empty()) return true;
  while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
  LogAt(cLog::kError, kSourceFile, 0, "The document %s does not parse: %s", name.c_str(), error.c_str());
  // Resetting keeps the caller from holding a document that failed to parse.
  document = cXmlResourceRef();
  return false;
}
