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
    if (!CanCreate(keyword)) return nullptr;
    return mCreators[size_t(IndexOf(keyword))](name, argument);
  }

  // Whether Create makes something for the keyword: it is registered with a creator.
  bool CanCreate(const std::string& keyword) const {
    const int32_t index = IndexOf(keyword);
    return index >= 0 && size_t(index) < mCreators.size() && mCreators[size_t(index)] != nullptr;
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
