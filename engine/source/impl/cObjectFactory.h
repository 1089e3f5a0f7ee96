#pragma once
// The object kinds by keyword: scene files name each object's kind, and the factory makes an
// object of that kind. Kinds are registered on the main thread before any loader runs; after that
// the factory is only read, from any thread, so it takes no lock.

#include <new>
#include <string>
#include <unordered_map>
#include <vector>

class cGameObject;

class cObjectFactory {
 public:
  // Makes an object of the kind, attached at the end of the parent's children when a parent is
  // given; null when it cannot be made.
  using Creator = cGameObject* (*)(const std::string& name, cGameObject* parent);

  // Appends the creator and points the keyword at it; a keyword registered again makes the new
  // kind from then on.
  void RegisterKind(const std::string& keyword, Creator creator);
  // Null for a keyword that is not registered (keywords match exactly) or a creator that fails;
  // the caller logs.
  cGameObject* CreateObject(const std::string& keyword, const std::string& name, cGameObject* parent) const;

  // The keyword's index among the creators, or -1.
  int FindKind(const std::string& keyword) const;
  size_t GetCreatorCount() const { return mCreators.size(); }

 private:
  std::vector<Creator> mCreators;
  std::unordered_map<std::string, int> mKeywords;
};

// The creator of a kind whose class is constructed from (name, parent).
template <class Kind>
cGameObject* CreateKind(const std::string& name, cGameObject* parent) {
  return new (std::nothrow) Kind(name, parent);
}
