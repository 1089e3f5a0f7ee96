#include "sources/LocationChange.h"

#include "source/core/cLog.h"

namespace {

const char* const kSourceFile = "sources\\LocationChange";

// The game has no loader thread yet: the request is only logged.
void LogUnbuiltLocation(const std::string& name) {
  LogAt(cLog::kInfo, kSourceFile, __LINE__, "No location loader: location '%s' is not built", name.c_str());
}

cLocationLoaderStarter& Starter() {
  static cLocationLoaderStarter starter = &LogUnbuiltLocation;
  return starter;
}

}  // namespace

void StartLocationLoader(const std::string& name) { Starter()(name); }

void SetLocationLoaderStarter(cLocationLoaderStarter starter) {
  Starter() = starter ? std::move(starter) : cLocationLoaderStarter(&LogUnbuiltLocation);
}
