/*
 * Builds a source's resources from either a packed archive or a folder tree, and writes them back
 * out as an archive. An archive is read in order: magic, compressed header with the method, kind
 * and name lists, then the entry table, each entry becoming a resource whose stream is a window
 * into the one archive file stream the source holds. A folder is walked with PushDirectory and
 * PopDirectory, recursing into subfolders before adding files, while mFoldersInScan guards against
 * link loops. WriteArchive writes a placeholder table, then the data blocks, then seeks back to
 * write the filled table.
 */
#include "source/resource/cResourceSource.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "source/Archiver/cArchiver.h"
#include "source/core/StreamFunctions.h"
#include "source/core/StringUtils.h"
#include "source/core/cFileStream.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/resource/cArchiveItemStream.h"
#include "source/resource/cResourceManager.h"
#include "sources/win32/FileFunctions.h"
#include "sources/win32/cFileFinder.h"
#include "sources/win32/cWin32File.h"

namespace {

const char* const kSourceFile = "source\\resource\\cResourceSource";
constexpr char kMagic[4] = {'R', 'D', 'F', 'Z'};
// Five 32-bit values per entry: 5 × 4 = 20 bytes.
constexpr uint32_t kEntrySize = 20;
// Working-copy metadata that may sit in any data folder; never game data.
constexpr const char* kVersionControlFolder = ".svn";

struct cEntry {
  uint32_t offset = 0;
  uint32_t size = 0;
  uint32_t kind = 0;
  uint32_t name = 0;
  uint32_t method = 0;
};

// Distinct names in order of first occurrence, each with its position.
class cNameList {
 public:
  // The emplace fails for a name already seen, so IndexOf("xml"), IndexOf("data"), IndexOf("xml")
  // give 0, 1, 0 and Names() is {"xml", "data"}.
  uint32_t IndexOf(const std::string& name) {
    const auto [entry, added] = mIndex.emplace(name, static_cast<uint32_t>(mNames.size()));
    if (added) mNames.push_back(name);
    return entry->second;
  }
  const std::vector<std::string>& Names() const { return mNames; }

 private:
  std::vector<std::string> mNames;
  std::unordered_map<std::string, uint32_t> mIndex;
};

void WriteTable(cStream& output, const std::vector<cEntry>& entries) {
  // The count, then each entry's values in the same order ReadEntry reads them back.
  WriteUInt32(static_cast<uint32_t>(entries.size()), output);
  for (const cEntry& entry : entries) {
    for (uint32_t value : {entry.offset, entry.size, entry.kind, entry.name, entry.method}) WriteUInt32(value, output);
  }
}

bool ReadEntry(cStream& table, cEntry& entry) {
  // The && stops at the first failed read, so a table cut short ends the caller's loop.
  return ReadUInt32(table, entry.offset) && ReadUInt32(table, entry.size) && ReadUInt32(table, entry.kind) &&
         ReadUInt32(table, entry.name) && ReadUInt32(table, entry.method);
}

// The bytes a resource is packed from; a list-defined one is loaded from its element first.
void WriteResourceData(cResource& resource, cStream& raw) {
  if (!resource.Descriptor().fromList) {
    resource.WriteData(raw);
    return;
  }
  // The reference loads the resource from its list element, which holds its data; the release
  // afterwards lets it unload again if no one else holds it.
  resource.AddRef();
  resource.WriteData(raw);
  ReleaseResource(&resource);
}

}  // namespace

// ---- Opening ---------------------------------------------------------------------------------

cResourceSource::cResourceSource(const std::string& path) {
  // A file under the path wins over a folder; a path matching neither leaves the source empty.
  const cFileFinder found(path, false);
  if (found.FileCount() != 0) {
    OpenArchive(path);
  } else if (found.FolderCount() != 0) {
    ScanFolder(path);
  }
}

cResourceSource::~cResourceSource() {
  for (const std::unique_ptr<cResource>& resource : mResources) resource->Unregister();
  // The resources' entry windows read from the archive stream, so they go first.
  mResources.clear();
}

void cResourceSource::OpenArchive(const std::string& path) {
  auto* file = new cFileStream(path, cWin32File::kOpenExisting, cWin32File::kAccessRead, cWin32File::kShareRead);
  // The stream is held even when it fails to open, and the source then has no resources.
  mArchiveStream.reset(file);
  if (!file->IsOpen()) return;
  // Zeroed so a short read never compares leftover bytes.
  char magic[sizeof kMagic] = {};
  if (file->Read(magic, sizeof magic) != sizeof magic || std::memcmp(magic, kMagic, sizeof magic) != 0) {
    LogAt(cLog::kError, kSourceFile, 0, "%s is not a packed archive", path.c_str());
    return;
  }
  cMemoryStream header;
  if (ReadHeader(path, header)) ReadEntries(path, header);
}

bool cResourceSource::ReadHeader(const std::string& path, cMemoryStream& header) {
  std::string method;
  uint32_t storedSize = 0;
  if (!ReadString(*mArchiveStream, method) || !ReadUInt32(*mArchiveStream, storedSize) ||
      storedSize > mArchiveStream->Remaining()) {
    LogAt(cLog::kError, kSourceFile, 0, "Damaged archive %s: the header is cut short", path.c_str());
    return false;
  }
  cMemoryStream stored;
  stored.CopyFrom(*mArchiveStream, storedSize);
  // The header is restored with the method named just before it in the file.
  if (!GetArchiver()->Decompress(stored, header, method)) {
    LogAt(cLog::kError, kSourceFile, 0, "Damaged archive %s: the header cannot be restored", path.c_str());
    return false;
  }
  // Rewound so ReadEntries reads the lists from the start.
  header.Seek(0, cStream::kBegin);
  return true;
}

void cResourceSource::ReadEntries(const std::string& path, cMemoryStream& header) {
  std::vector<std::string> methods;
  std::vector<std::string> kinds;
  std::vector<std::string> names;
  uint32_t count = 0;
  // The lists come from the restored header, but the count and table follow the stored header in
  // the archive stream itself. The 64-bit product keeps a damaged count from wrapping: 0x10000000
  // × 20 would wrap to 0x40000000 in 32 bits.
  if (!ReadStringList(header, methods) || !ReadStringList(header, kinds) || !ReadStringList(header, names) ||
      !ReadUInt32(*mArchiveStream, count) || uint64_t{count} * kEntrySize > mArchiveStream->Remaining()) {
    LogAt(cLog::kError, kSourceFile, 0, "Damaged archive %s: the header or the entry table is cut short",
          path.c_str());
    return;
  }
  cMemoryStream table;
  table.CopyFrom(*mArchiveStream, count * kEntrySize);
  table.Seek(0, cStream::kBegin);
  const uint32_t fileSize = mArchiveStream->Size();
  mResources.reserve(count);
  cEntry entry;
  // A failed read ends the loop early, keeping the entries read so far.
  for (uint32_t index = 0; index < count && ReadEntry(table, entry); ++index) {
    if (entry.kind >= kinds.size() || entry.name >= names.size() || entry.method >= methods.size() ||
        uint64_t{entry.offset} + entry.size > fileSize) {
      LogAt(cLog::kError, kSourceFile, 0, "Damaged archive %s: entry %u is skipped", path.c_str(), index);
      continue;
    }
    // No path: the data comes only from the window, restored by the entry's method.
    cResourceDescriptor descriptor(std::string(), methods[entry.method]);
    // The window over the shared archive stream is held by the descriptor with a count of 1;
    // copies of the descriptor share it.
    descriptor.SetStream(new cArchiveItemStream(*mArchiveStream, entry.offset, entry.size));
    // A kind with no factory now, such as one registered only later, makes a data resource under
    // the stored name.
    Add(GetResourceManager()->Create(kinds[entry.kind], names[entry.name], descriptor));
  }
}

// ---- Folder scan -----------------------------------------------------------------------------

void cResourceSource::ScanFolder(const std::string& folder) {
  // The finder matches names regardless of case but entering a folder does not: a folder that
  // cannot be entered is skipped rather than scanning the one we are in.
  if (!PushDirectory(folder)) {
    LogAt(cLog::kError, kSourceFile, 0, "Could not enter the folder %s", folder.c_str());
    return;
  }
  // A folder link may lead back to a folder being scanned, whose scan would never end.
  const std::string here = GetCurrentFolder();
  // The resolved current folder is compared, so a link reaching a folder still being scanned is
  // caught whatever name led there.
  if (std::find(mFoldersInScan.begin(), mFoldersInScan.end(), here) != mFoldersInScan.end()) {
    LogAt(cLog::kError, kSourceFile, 0, "The folder %s leads back into the scan; skipped", folder.c_str());
    PopDirectory();
    return;
  }
  mFoldersInScan.push_back(here);
  // Lists the folder just entered, since the push made it current.
  const cFileFinder listing("*.*", false);
  for (const std::string& subfolder : listing.Folders()) {
    // Subfolder names are relative, which works because the current folder is this one.
    if (subfolder != kVersionControlFolder) ScanFolder(subfolder);
  }
  // Files are added after the subfolders, so they register later and replace same-named resources
  // of the same kind found below.
  for (const cPathInfo& file : listing.Files()) AddFile(file);
  mFoldersInScan.pop_back();
  // Every path that pushed a folder pops it, leaving the current folder as it was for the caller.
  PopDirectory();
}

void cResourceSource::AddFile(const cPathInfo& file) {
  cResourceManager* manager = GetResourceManager();
  // Only the name is lower-cased; the descriptor's path keeps the file's own case.
  const std::string name = ToLower(file.name);
  const cResourceDescriptor descriptor(GetCurrentFolder() + "\\" + file.path);
  std::vector<std::unique_ptr<cResource>> made;
  if (file.extension == "resource") {
    // The file's path is relative, and the current folder is the one being scanned.
    manager->LoadList(file.path, made);
    // A list that defines nothing, or cannot be read, is kept as a data resource under its base
    // name.
    if (made.empty()) made.push_back(manager->Create("data", name, descriptor));
  } else {
    made.push_back(manager->CreateByExtension(file.extension, name, descriptor));
  }
  for (std::unique_ptr<cResource>& resource : made) Add(std::move(resource));
}

void cResourceSource::Add(std::unique_ptr<cResource> resource) {
  // A null resource, as a factory may return, is dropped.
  if (!resource) return;
  mResources.push_back(std::move(resource));
  // The resource is owned by mResources before any name map points at it.
  mResources.back()->Register();
}

// ---- Writing ---------------------------------------------------------------------------------

bool cResourceSource::WriteArchive(cStream& output, int mode) {
  // The output is emptied first so a shorter archive leaves no old bytes behind.
  output.SetSize(0);
  output.Seek(0, cStream::kBegin);
  cArchiver* archiver = GetArchiver();
  std::vector<std::string> methods;
  // Every known method is listed, so any method Compress reports can be found by index.
  archiver->ListMethods(methods);
  cNameList kinds;
  cNameList names;
  // Offsets, sizes and method indexes stay zero until each block is written.
  std::vector<cEntry> entries(mResources.size());
  for (size_t i = 0; i < mResources.size(); ++i) {
    entries[i].kind = kinds.IndexOf(mResources[i]->KindName());
    entries[i].name = names.IndexOf(mResources[i]->Name());
  }

  output.Write(kMagic, sizeof kMagic);
  cMemoryStream header;
  WriteStringList(header, methods);
  WriteStringList(header, kinds.Names());
  WriteStringList(header, names.Names());
  cMemoryStream storedHeader;
  std::string headerMethod;
  // Compress reports the method it used in headerMethod, which is written before the stored header
  // so the reader can restore it.
  archiver->Compress(header, storedHeader, mode, headerMethod);
  WriteString(output, headerMethod);
  WriteUInt32(storedHeader.Size(), output);
  output.CopyFrom(storedHeader, cStream::kWholeStream);

  // The table's position is kept so the filled table can overwrite this placeholder, which has the
  // same size.
  const uint32_t tablePosition = output.Seek(0, cStream::kCurrent);
  WriteTable(output, entries);
  for (size_t i = 0; i < mResources.size(); ++i) {
    cResource& resource = *mResources[i];
    cMemoryStream raw;
    WriteResourceData(resource, raw);
    cMemoryStream stored;
    std::string method;
    // A resource whose CompressWhenPacking is false is stored whatever the mode.
    archiver->Compress(raw, stored, resource.CompressWhenPacking() ? mode : cArchiver::kStored, method);
    cEntry& entry = entries[i];
    entry.offset = output.Seek(0, cStream::kCurrent);
    entry.size = stored.Size();
    entry.method = static_cast<uint32_t>(FindString(methods, method));
    // The check comes before the copy: with offset 0x7FFFFF00 and size 0x200 the end passes
    // 0x7FFFFFFF and packing stops.
    if (uint64_t{entry.offset} + entry.size > kMaxArchiveSize) {
      LogAt(cLog::kError, kSourceFile, 0, "The archive would pass 2 GiB at the resource %s; nothing is written",
            resource.Name().c_str());
      output.SetSize(0);
      return false;
    }
    output.CopyFrom(stored, cStream::kWholeStream);
  }
  // The cast keeps the value since the position lies below kMaxArchiveSize.
  output.Seek(static_cast<int32_t>(tablePosition), cStream::kBegin);
  WriteTable(output, entries);
  return true;
}
