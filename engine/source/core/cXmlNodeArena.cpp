#include "source/core/cXmlNodeArena.h"

#include <algorithm>
#include <new>

namespace {

// A parse fills its blocks at once, so few large ones cost less than many small ones; but a block
// past a few tens of megabytes is mapped afresh by the allocator on every parse instead of being
// taken from memory the process already holds.
constexpr size_t kMinBlockSize = 16 * 1024;
constexpr size_t kMaxBlockSize = 24 * 1024 * 1024;
// Kept blocks are reused while they hold no more than this many times what a parse needs.
constexpr size_t kMaxReuseWaste = 4;

size_t BlockSizeFor(size_t sizeHint) { return std::clamp(sizeHint, kMinBlockSize, kMaxBlockSize); }

}  // namespace

struct alignas(std::max_align_t) cXmlNodeArena::cBlock {
  cBlock* next = nullptr;
  size_t size;

  explicit cBlock(size_t bytes) : size(bytes) {}
  std::byte* Begin() { return reinterpret_cast<std::byte*>(this + 1); }
};

cXmlNodeArena* cXmlNodeArena::Renew(cXmlNodeArena* arena, size_t sizeHint) {
  const size_t blockSize = BlockSizeFor(sizeHint);
  if (arena && arena->Unused() && arena->mCapacity >= blockSize &&
      arena->mCapacity / kMaxReuseWaste <= blockSize) {
    arena->Restart();
    return arena;
  }
  if (arena) arena->Drop();
  return Create(sizeHint);
}

// The arena and its first block share one allocation, so a small parse allocates once; the
// arena's own storage comes first, rounded up so that the block stays aligned.
cXmlNodeArena* cXmlNodeArena::Create(size_t sizeHint) {
  constexpr size_t kArenaSize = (sizeof(cXmlNodeArena) + kAlignment - 1) & ~(kAlignment - 1);
  const size_t blockSize = BlockSizeFor(sizeHint);
  std::byte* storage = static_cast<std::byte*>(::operator new(kArenaSize + sizeof(cBlock) + blockSize));
  auto* arena = new (storage) cXmlNodeArena();
  arena->mFirst = new (storage + kArenaSize) cBlock(blockSize);
  arena->mCapacity = blockSize;
  arena->UseBlock(arena->mFirst);
  Poison(arena->mFirst);
  return arena;
}

cXmlNodeArena::~cXmlNodeArena() {
  // The first block is freed with the arena.
  cBlock* block = mFirst->next;
  while (block) {
    cBlock* next = block->next;
    ::operator delete(block);
    block = next;
  }
}

void cXmlNodeArena::Release(size_t nodeCount) {
  if (mReleased.fetch_add(nodeCount, std::memory_order_acq_rel) + nodeCount == mHolders) {
    this->~cXmlNodeArena();
    ::operator delete(this);
  }
}

void cXmlNodeArena::Restart() {
  for (cBlock* block = mFirst; block; block = block->next) Poison(block);
  UseBlock(mFirst);
  mHolders = 1;
  mReleased.store(0, std::memory_order_relaxed);
  mSealed = false;
  mIntact = true;
}

void cXmlNodeArena::NextBlock(size_t size) {
  cBlock* const kept = mCurrent->next;
  if (kept && kept->size >= size) {
    UseBlock(kept);
    return;
  }
  // Each new block adds half of what the arena holds, so a parse that outgrows its first block
  // takes a few more at most.
  const size_t blockSize = std::max(size, BlockSizeFor(mCapacity / 2));
  auto* block = new (::operator new(sizeof(cBlock) + blockSize)) cBlock(blockSize);
  block->next = kept;
  mCurrent->next = block;
  mCapacity += blockSize;
  UseBlock(block);
  Poison(block);
}

void cXmlNodeArena::Poison([[maybe_unused]] cBlock* block) {
  ASAN_POISON_MEMORY_REGION(block->Begin(), block->size);
}

void cXmlNodeArena::UseBlock(cBlock* block) {
  mCurrent = block;
  mFree = block->Begin();
  mEnd = mFree + block->size;
}
