#include "source/core/cSingleton.h"

cSingleton::cSingleton(cSingletonList& list) { list.PushFront(this); }

cSingletonList& cSingletonList::Process() {
  static cSingletonList list;
  return list;
}

void cSingletonList::DeleteSingletons() {
  while (!mServices.empty()) {
    cSingleton* service = mServices.front();
    delete service;
    mServices.pop_front();
  }
}
