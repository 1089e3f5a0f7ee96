#pragma once
// Node storage for one parse: slots handed out from a few large blocks instead of one heap
// allocation per node, so building and freeing a parsed tree touch memory in document order.
// The arena also holds the text the nodes view: a copy of the input and decoded values.
//
// The arena counts its slots and frees itself once its builder has let go and every node taken
// from it has been destroyed, wherever those nodes have been moved in the meantime.

#include <atomic>
#include <cstddef>
#include <string_view>

class cXmlNodeArena {
 public:
  // A new arena owned by its builder; the first block holds about sizeHint bytes.
  static cXmlNodeArena* Create(size_t sizeHint);

  cXmlNodeArena(const cXmlNodeArena&) = delete;
  cXmlNodeArena& operator=(const cXmlNodeArena&) = delete;

  // Uninitialised storage for one node, aligned for pointers (slots are packed to that, as a
  // parse writes a great many of them); only the builder allocates.
  static constexpr size_t kSlotAlignment = alignof(void*);
  void* Allocate(size_t size) {
    size = (size + kSlotAlignment - 1) & ~(kSlotAlignment - 1);
    if (static_cast<size_t>(mEnd - mFree) < size) AddBlock(size);
    void* slot = mFree;
    mFree += size;
    return slot;
  }
  // Storage for size bytes of text; only the builder allocates.
  char* AllocateText(size_t size) { return static_cast<char*>(Allocate(size)); }
  // A copy of the text that lives as long as the arena.
  std::string_view CopyText(std::string_view text);
  // Counts a node built in storage from Allocate.
  void Hold() { ++mHolders; }
  // The builder lets go: no more allocations.
  void Seal() {
    mSealed = true;
    Release(1);
  }
  // Counts destroyed nodes of this arena; the last one frees the arena.
  void Release(size_t nodeCount);

  // Whether the nodes still form the tree the builder made, all in the lists of one owner, with
  // no text of their own: then that owner may let them all go at once, unvisited.
  bool Intact() const { return mSealed && mIntact; }
  // A node of the arena was moved, edited or deleted alone, or another node joined its lists.
  void Disturb() { mIntact = false; }
  // Releases every node still counted; for the owner of an intact arena.
  void ReleaseAll() { Release(mHolders - mReleased.load(std::memory_order_acquire)); }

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
  bool mSealed = false;
  bool mIntact = true;
};
