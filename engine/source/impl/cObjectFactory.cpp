/*
 * Keeps the creators in a vector and maps each keyword to its creator's index. Registering a
 * keyword again appends a creator and repoints the keyword, leaving the old creator in the vector.
 */
#include "source/impl/cObjectFactory.h"

void cObjectFactory::RegisterKind(const std::string& keyword, Creator creator) {
  mCreators.push_back(creator);
  mKeywords[keyword] = int(mCreators.size()) - 1;
}

int cObjectFactory::FindKind(const std::string& keyword) const {
  auto found = mKeywords.find(keyword);
  return found == mKeywords.end() ? -1 : found->second;
}

cGameObject* cObjectFactory::CreateObject(const std::string& keyword, const std::string& name,
                                          cGameObject* parent) const {
  const int index = FindKind(keyword);
  // An unknown keyword, an index outside the vector or a null creator all give null without a
  // call.
  if (index < 0 || size_t(index) >= mCreators.size() || mCreators[index] == nullptr) return nullptr;
  return mCreators[index](name, parent);
}
