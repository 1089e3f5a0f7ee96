/*
 * Looks the name up under the lock; an unseen name gets the number of names so far plus one.
 */
#include "source/core/cNameRegistry.h"

int cNameRegistry::GetId(std::string_view name) {
  cAutoLock lock(mLock);
  if (auto found = mIds.find(name); found != mIds.end()) return found->second;
  const int id = static_cast<int>(mIds.size()) + 1;
  mIds.emplace(std::string(name), id);
  return id;
}
