/*
 * Reads the running executable's path from the /proc/self/exe link.
 */
#include "platform/system/ExecutableFile.h"

#include <unistd.h>

#include <vector>

std::string ExecutableFilePath() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // readlink adds no terminator, and a result that fills the whole buffer may be cut short, so
  // that case counts as unreadable.
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
  return std::string(path.data(), static_cast<size_t>(length));
}
