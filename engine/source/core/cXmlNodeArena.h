#pragma once
// Storage for the nodes, attributes and text of a parse: slots handed out from a few large blocks
// instead of one heap allocation each, so building and freeing a parsed tree touch memory in
// document order. The text is a copy of the input, which the parsed names and values view.
//
// The arena belongs to an owner (the document that parses into it) and counts the nodes built in
// it. It frees itself once the owner has let go and every node taken from it has been destroyed,
// wherever those nodes have been moved in the meantime. An owner whose nodes are all gone may
// start the arena over for its next parse, keeping the blocks it has already touched.

#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstddef>

class cXmlNodeArena {
 public:
  // An arena for a parse that needs about sizeHint bytes: the given arena (which may be null)
  // started over when none of its nodes is left and its blocks suit the size; otherwise a new
  // one, and the given one is let go. The caller owns the result.
  static cXmlNodeArena* Renew(cXmlNodeArena* arena, size_t sizeHint);

  cXmlNodeArena(const cXmlNodeArena&) = delete;
  cXmlNodeArena& operator=(const cXmlNodeArena&) = delete;

  // Uninitialised storage for one node or attribute, aligned for pointers (slots are packed to
  // that, as a parse writes a great many of them); only a parse allocates.
  static constexpr size_t kSlotAlignment = alignof(void*);
  void* Allocate(size_t size) {
    size = (size + kSlotAlignment - 1) & ~(kSlotAlignment - 1);
    if (static_cast<size_t>(mEnd - mFree) < size) NextBlock(size);
    void* slot = mFree;
    mFree += size;
    ASAN_UNPOISON_MEMORY_REGION(slot, size);
    return slot;
  }
  // Storage for size bytes of text; only a parse allocates.
  char* AllocateText(size_t size) { return static_cast<char*>(Allocate(size)); }
  // Counts a node built in storage from Allocate.
  void Hold() { ++mHolders; }
  // The parse has ended: no more allocations.
  void Seal() { mSealed = true; }
  // Counts destroyed nodes of this arena; the last one frees the arena once the owner has let go.
  void Release(size_t nodeCount);
  // The owner lets go.
  void Drop() { Release(1); }

  // Whether the nodes still form the tree the parse made, all in the lists of one owner, with no
  // text or attributes of their own: then that owner may let them all go at once, unvisited.
  bool Intact() const { return mSealed && mIntact; }
  // A node of the arena was moved, edited or deleted alone, or another node joined its lists.
  void Disturb() { mIntact = false; }
  // Releases every node; for the owner of the lists of an intact arena, whose nodes are all there.
  void ReleaseAll() { Release(mHolders - 1); }

 private:
  struct cBlock;
  static constexpr size_t kAlignment = alignof(std::max_align_t);

  cXmlNodeArena() = default;
  ~cXmlNodeArena();
  static cXmlNodeArena* Create(size_t sizeHint);
  // Whether the owner holds the only count left.
  bool Unused() const { return mReleased.load(std::memory_order_acquire) + 1 == mHolders; }
  // Forgets every slot and fills the blocks again from the first; for an unused arena.
  void Restart();
  // Moves on to a block with room for size bytes: the next one kept from an earlier parse, or a
  // new one.
  void NextBlock(size_t size);
  void UseBlock(cBlock* block);
  // Under AddressSanitizer, storage not handed out by this parse cannot be read: a view kept from
  // an earlier parse of a restarted arena shows up.
  static void Poison(cBlock* block);

  cBlock* mFirst = nullptr;
  cBlock* mCurrent = nullptr;
  std::byte* mFree = nullptr;
  std::byte* mEnd = nullptr;
  // Bytes in all blocks.
  size_t mCapacity = 0;
  // Nodes built plus one for the owner, and how many of those have been released.
  size_t mHolders = 1;
  std::atomic<size_t> mReleased{0};
  bool mSealed = false;
  bool mIntact = true;
};
