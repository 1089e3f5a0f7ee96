/*
 * Reads an archive entry while holding the resource manager's lock.
 */
#include "source/resource/cArchiveItemStream.h"

#include "source/resource/cResourceManager.h"

uint32_t cArchiveItemStream::Read(void* buffer, uint32_t count) {
  cAutoLock lock(GetResourceManager()->Lock());
  return cSubStream::Read(buffer, count);
}
