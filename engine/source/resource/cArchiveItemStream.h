#pragma once
// The read-only window through which one packed-archive entry is read from the archive file that
// every entry of the archive shares.

#include "source/core/cSubStream.h"

class cArchiveItemStream : public cSubStream {
 public:
  using cSubStream::cSubStream;

  // The seek and the read on the shared archive stream happen together under the resource
  // manager's lock, whatever thread reads.
  uint32_t Read(void* buffer, uint32_t count) override;
};
