/*
 * Splits a path at its last backslash, then splits the rest at its last dot: "a\b.TXT" gives
 * folder "a", name "b" and extension "txt".
 */
#include "sources/win32/cPathInfo.h"

#include "source/core/StringUtils.h"

cPathInfo::cPathInfo(const std::string& fullPath) : path(fullPath) {
  const size_t slash = path.rfind('\\');
  std::string rest = path;
  if (slash != std::string::npos) {
    folder = path.substr(0, slash);
    rest = path.substr(slash + 1);
  }
  // Only the part after the folder is searched, so "a.b\c" gives name "c" and no extension.
  const size_t dot = rest.rfind('.');
  if (dot != std::string::npos) {
    extension = ToLower(rest.substr(dot + 1));
    name = rest.substr(0, dot);
  } else {
    name = rest;
  }
  // Without a folder this starts with a backslash: "b.txt" gives "\b".
  folderAndName = folder + "\\" + name;
}
