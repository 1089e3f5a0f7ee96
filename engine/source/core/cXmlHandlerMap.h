#pragma once
// Hands the elements of a sibling list to handlers chosen by tag name (resource lists, fonts).

#include <map>
#include <string>

#include "source/core/cDelegate.h"
#include "source/core/cXmlNode.h"

class cXmlHandlerMap {
 public:
  // Stores or replaces the handler of the tag.
  void Set(const std::string& tag, cDelegateRef<cXmlNode*> handler) { mHandlers[tag] = std::move(handler); }
  // Invokes, for the element and each following sibling in order, the handler of its tag.
  void Dispatch(cXmlNode* first) const;

 private:
  std::map<std::string, cDelegateRef<cXmlNode*>, std::less<>> mHandlers;
};
