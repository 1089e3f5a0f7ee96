#include "source/core/cSingleton.h"

cSingleton::cSingleton(cSingletonList& list) { list.PushFront(this); }

cSingletonList& cSingletonList::Process() {
  static cSingletonList list;
  return list;
}

void cSingletonList::DeleteSingletons() {
  while (!mServices.empty()) {
    // Unlisted before it is deleted: its destructor may list a service it creates on first use.
    cSingleton* service = mServices.front();
    mServices.pop_front();
    delete service;
  }
}
