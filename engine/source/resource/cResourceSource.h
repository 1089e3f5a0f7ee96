#pragma once
// One place resources come from: a folder tree of loose files or one packed archive file.
// Opening it creates and registers one resource per file, resource-list entry or archive entry
// (no data is read until a resource is first referenced); writing it out makes a packed archive.
//
// Packed archive: "RDFZ"; the header's method name; H and the stored header (the method, kind
// and resource name lists, packed by that method); N and N entries of five 32-bit values
// {offset, stored size, kind index, name index, method index}; then the data blocks in entry
// order. Integers are little-endian; the writer swaps them when ByteSwapOnWrite is set.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "source/core/cStream.h"
#include "source/resource/cResource.h"
#include "sources/win32/cPathInfo.h"

class cResourceSource {
 public:
  // Entries of an archive start and end below this offset (offsets are signed 32-bit).
  static constexpr uint64_t kMaxArchiveSize = 0x7FFFFFFF;

  // Opens the packed archive file or scans the folder at the path (relative to the current
  // folder). A path that names neither, a file that is not an archive, or a damaged archive
  // header gives a source without resources; a damaged entry is skipped. Damage is logged.
  explicit cResourceSource(const std::string& path);
  // Unregisters and deletes every resource (whatever its references), then closes the archive.
  virtual ~cResourceSource();
  cResourceSource(const cResourceSource&) = delete;
  cResourceSource& operator=(const cResourceSource&) = delete;

  // Replaces the output's content with a packed archive of every resource; the mode is as for
  // cArchiver::Compress, and resources that ask not to be compressed are stored. An archive
  // that would pass kMaxArchiveSize is refused: logged, the output emptied, false.
  bool WriteArchive(cStream& output, int mode);

  // The folder scan: subfolders first (so a folder's own files win name clashes), then files;
  // subfolders named exactly ".svn" are skipped (the folder itself is scanned whatever its name),
  // and so is a link back to a folder being scanned.
  void ScanFolder(const std::string& folder);
  // A file of the current folder becomes the resource of its extension's kind, named by its
  // lower-case base name; a ".resource" list adds what it defines, or itself as `data`.
  void AddFile(const cPathInfo& file);
  // Keeps and registers the resource.
  void Add(std::unique_ptr<cResource> resource);

  const std::vector<std::unique_ptr<cResource>>& Resources() const { return mResources; }

 private:
  void OpenArchive(const std::string& path);
  // The header block as stored, restored by its method; false when it is damaged.
  bool ReadHeader(const std::string& path, cMemoryStream& header);
  void ReadEntries(const std::string& path, cMemoryStream& header);

  std::vector<std::unique_ptr<cResource>> mResources;
  std::unique_ptr<cStream> mArchiveStream;
  // The folders the scan has entered and not yet left, as the system resolves them.
  std::vector<std::string> mFoldersInScan;
};
