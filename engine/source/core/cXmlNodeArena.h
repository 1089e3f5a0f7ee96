#pragma once
// Node storage for one parse: slots handed out from a few large blocks instead of one heap
// allocation per node, so building and freeing a parsed tree touch memory in document order.
//
// The arena counts its slots and frees itself once its builder has let go and every node taken
// from it has been destroyed, wherever those nodes have been moved in the meantime.

#include <atomic>
#include <cstddef>

class cXmlNodeArena {
 public:
  // A new arena owned by its builder; the first block holds about sizeHint bytes.
  static cXmlNodeArena* Create(size_t sizeHint);

  cXmlNodeArena(const cXmlNodeArena&) = delete;
  cXmlNodeArena& operator=(const cXmlNodeArena&) = delete;

  // Uninitialised storage for one node; only the builder allocates.
  void* Allocate(size_t size) {
    size = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (static_cast<size_t>(mEnd - mFree) < size) AddBlock(size);
    void* slot = mFree;
    mFree += size;
    return slot;
  }
  // Counts a node built in storage from Allocate.
  void Hold() { ++mHolders; }
  // The builder lets go: no more allocations.
  void Seal() { Release(1); }
  // Counts destroyed nodes of this arena; the last one frees the arena.
  void Release(size_t nodeCount);

 private:
  struct cBlock;
  static constexpr size_t kAlignment = alignof(std::max_align_t);

  explicit cXmlNodeArena(size_t sizeHint) : mNextBlockSize(sizeHint) {}
  ~cXmlNodeArena();
  void AddBlock(size_t size);

  cBlock* mBlocks = nullptr;
  std::byte* mFree = nullptr;
  std::byte* mEnd = nullptr;
  size_t mNextBlockSize;
  // Nodes handed out plus one for the builder, and how many of those have been released.
  size_t mHolders = 1;
  std::atomic<size_t> mReleased{0};
};
