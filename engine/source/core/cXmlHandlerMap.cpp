/*
 * Walks siblings through Next, passing each element to its tag's handler when one is set.
 */
#include "source/core/cXmlHandlerMap.h"

void cXmlHandlerMap::Dispatch(cXmlNode* first) const {
  for (cXmlNode* element = first; element; element = element->Next()) {
    auto found = mHandlers.find(element->Name());
    if (found != mHandlers.end() && found->second) found->second->Invoke(element);
  }
}
