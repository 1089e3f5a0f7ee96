#pragma once
// The registry of archive compression methods by name: it chooses the method when packing and
// restores the bytes of archive entries and headers. The empty method name means stored.

#include <map>
#include <string>
#include <vector>

#include "source/Archiver/cArchiverMethod.h"
#include "source/core/cSharedRef.h"
#include "source/core/cSingleton.h"

class cArchiver : public cSingletonService<cArchiver> {
 public:
  // Compression modes.
  static constexpr int kDefaultMethod = 0;   // the default method; stored when it fails
  static constexpr int kSmallestResult = 1;  // the smallest of stored and every method
  static constexpr int kStored = 2;

  // Registers the "Zlib" method, which becomes the default.
  cArchiver();

  // Keeps the archiver under its name, replacing one of the same name; the first one registered
  // becomes the default method. Always true.
  bool Register(cArchiverMethod* archiver);
  // Appends "" (stored), then every registered name in ascending byte order.
  void ListMethods(std::vector<std::string>& methods) const;
  const std::string& DefaultMethod() const { return mDefaultMethod; }

  // Writes the whole input to the output packed by the mode, and reports the method used ("" when
  // stored). Always true.
  bool Compress(cStream& input, cStream& output, int mode, std::string& method);
  // Writes the bytes restored from the whole input to the output; "" copies them. The output
  // receives nothing when the method is unknown or the input is damaged (false).
  bool Decompress(cStream& input, cStream& output, const std::string& method);
  // The same without the intermediate copy: the output's content is replaced, and left empty on
  // failure.
  bool DecompressInto(cStream& input, cMemoryStream& output, const std::string& method);

 private:
  // The archiver of the method, or null with an error logged as from the given line.
  cArchiverMethod* Find(const std::string& method, int line) const;

  std::map<std::string, cSharedRef<cArchiverMethod>> mArchivers;
  std::string mDefaultMethod;
};

// The archiver registry, created on first use.
inline cArchiver* GetArchiver() { return cArchiver::Instance(); }
