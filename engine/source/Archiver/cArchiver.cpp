/*
 * Keeps the compression methods in a map ordered by name and chooses one when packing: the default
 * method, the smallest result among every method and the stored input, or plain storage. Restoring
 * looks the method up by name, with the empty name meaning stored. Find logs a failed lookup
 * against the line number its caller passes.
 */
#include "source/Archiver/cArchiver.h"

#include "source/Archiver/cZlibArchiver.h"
#include "source/core/cLog.h"

cArchiver::cArchiver() { Register(new cZlibArchiver); }

bool cArchiver::Register(cArchiverMethod* archiver) {
  // The first method registered (the Zlib one, from the constructor) becomes the default;
  // registering another name later, or replacing one of the same name, leaves the default name as
  // it is.
  if (mArchivers.empty()) mDefaultMethod = archiver->Name();
  mArchivers[archiver->Name()].Reset(archiver);
  return true;
}

void cArchiver::ListMethods(std::vector<std::string>& methods) const {
  // The empty name comes first and stands for stored.
  methods.emplace_back();
  for (const auto& [name, archiver] : mArchivers) methods.push_back(name);
}

bool cArchiver::Compress(cStream& input, cStream& output, int mode, std::string& method) {
  method.clear();
  if (mode == kDefaultMethod) {
    const auto entry = mArchivers.find(mDefaultMethod);
    cMemoryStream packed;
    // Packing goes into a scratch stream, so a failed method writes nothing to the output before
    // the fallback below stores the input.
    if (entry != mArchivers.end() && entry->second->Compress(input, packed)) {
      method = mDefaultMethod;
      output.CopyFrom(packed, cStream::kWholeStream);
      return true;
    }
  } else if (mode == kSmallestResult) {
    // Starting from a copy of the input means a method wins only with a strictly smaller result
    // than storing; on equal sizes the earlier name in map order is kept.
    cMemoryStream best(input);
    for (const auto& [name, archiver] : mArchivers) {
      cMemoryStream packed;
      if (archiver->Compress(input, packed) && packed.Size() < best.Size()) {
        best = packed;
        method = name;
      }
    }
    output.CopyFrom(best, cStream::kWholeStream);
    return true;
  }
  // Reached for kStored, for any other mode value, and when the default method is missing or
  // fails; method stays empty, meaning stored.
  output.CopyFrom(input, cStream::kWholeStream);
  return true;
}

bool cArchiver::Decompress(cStream& input, cStream& output, const std::string& method) {
  if (method.empty()) {
    output.CopyFrom(input, cStream::kWholeStream);
    return true;
  }
  // The number is the line Find reports in its error log.
  cArchiverMethod* archiver = Find(method, 70);
  cMemoryStream restored;
  if (archiver == nullptr || !archiver->Decompress(input, restored)) return false;
  output.CopyFrom(restored, cStream::kWholeStream);
  return true;
}

bool cArchiver::DecompressInto(cStream& input, cMemoryStream& output, const std::string& method) {
  if (method.empty()) {
    output = input;
    return true;
  }
  cArchiverMethod* archiver = Find(method, 93);
  if (archiver == nullptr) {
    output.SetSize(0);
    return false;
  }
  return archiver->Decompress(input, output);
}

cArchiverMethod* cArchiver::Find(const std::string& method, int line) const {
  const auto entry = mArchivers.find(method);
  if (entry != mArchivers.end()) return entry->second.Get();
  LogAt(cLog::kError, "source\\Archiver\\cArchiver", line, "archiver method not found ");
  return nullptr;
}
