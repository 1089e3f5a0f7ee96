#pragma once
// Keyword to creator: scenario commands and minigames are made by name through it. Keywords
// match as exact bytes. Registering a keyword again points it at the newer creator. Filled in its
// owner's constructor and only read afterwards, so lookups take no lock.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

template <class T, class Argument>
class cCreatorRegistry {
 public:
  using cCreator = T* (*)(const std::string& name, Argument argument);

  void Register(const std::string& keyword, cCreator creator) {
    mCreators.push_back(creator);
    mIndex[keyword] = int32_t(mCreators.size()) - 1;
  }

  // Null for a keyword that is not registered.
  T* Create(const std::string& keyword, const std::string& name, Argument argument) const {
    const int32_t index = IndexOf(keyword);
    if (index < 0 || size_t(index) >= mCreators.size() || mCreators[size_t(index)] == nullptr) return nullptr;
    return mCreators[size_t(index)](name, argument);
  }

  // -1 for a keyword that is not registered.
  int32_t IndexOf(const std::string& keyword) const {
    auto found = mIndex.find(keyword);
    return found != mIndex.end() ? found->second : -1;
  }
  size_t Size() const { return mCreators.size(); }

 private:
  std::vector<cCreator> mCreators;
  std::map<std::string, int32_t> mIndex;
};
