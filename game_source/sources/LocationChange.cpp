#include "sources/LocationChange.h"

#include "sources/cLocationLoader.h"

namespace {

// The game's own: a loader thread, without preloading the travel map.
void StartLoaderThread(const std::string& name) { cLocationLoader::Start(name, false); }

cLocationLoaderStarter& Starter() {
  static cLocationLoaderStarter starter = &StartLoaderThread;
  return starter;
}

}  // namespace

void StartLocationLoader(const std::string& name) { Starter()(name); }

void SetLocationLoaderStarter(cLocationLoaderStarter starter) {
  Starter() = starter ? std::move(starter) : cLocationLoaderStarter(&StartLoaderThread);
}
