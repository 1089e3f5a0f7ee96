#include "source/core/cXmlNodeArena.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Below the allocator's default threshold for mapping fresh pages, so the blocks of one parse
// are reused by the next instead of being faulted in again.
constexpr size_t kMaxBlockSize = 64 * 1024;
constexpr size_t kMinBlockSize = 1024;

}  // namespace

struct cXmlNodeArena::cBlock {
  cBlock* next;
};

// The arena and its first block share one allocation, so a small parse allocates once; the
// arena's own storage comes first, rounded up so that the block stays aligned.
cXmlNodeArena* cXmlNodeArena::Create(size_t sizeHint) {
  constexpr size_t kArenaSize = (sizeof(cXmlNodeArena) + kAlignment - 1) & ~(kAlignment - 1);
  const size_t firstBlockSize = std::clamp(sizeHint, kMinBlockSize, kMaxBlockSize);
  std::byte* storage = static_cast<std::byte*>(::operator new(kArenaSize + firstBlockSize));
  auto* arena = new (storage) cXmlNodeArena(kMaxBlockSize);
  arena->mFree = storage + kArenaSize;
  arena->mEnd = arena->mFree + firstBlockSize;
  return arena;
}

cXmlNodeArena::~cXmlNodeArena() {
  while (mBlocks) {
    cBlock* next = mBlocks->next;
    ::operator delete(mBlocks);
    mBlocks = next;
  }
}

std::string_view cXmlNodeArena::CopyText(std::string_view text) {
  if (text.empty()) return {};
  char* copy = AllocateText(text.size());
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

void cXmlNodeArena::Release(size_t nodeCount) {
  if (mReleased.fetch_add(nodeCount, std::memory_order_acq_rel) + nodeCount == mHolders) {
    this->~cXmlNodeArena();
    ::operator delete(this);
  }
}

void cXmlNodeArena::AddBlock(size_t size) {
  constexpr size_t kHeader = kAlignment;
  static_assert(sizeof(cBlock) <= kHeader);
  const size_t blockSize = std::max(mNextBlockSize, kHeader + size);
  auto* block = static_cast<cBlock*>(::operator new(blockSize));
  block->next = mBlocks;
  mBlocks = block;
  mFree = reinterpret_cast<std::byte*>(block) + kHeader;
  mEnd = reinterpret_cast<std::byte*>(block) + blockSize;
  mNextBlockSize = kMaxBlockSize;
}
