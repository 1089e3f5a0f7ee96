/*
 * Checks cSharedRef's counting and deletion, and cDelegate's binding, comparison and listener
 * lists. cTracked counts its own deletions through a pointer, so a test sees exactly when the last
 * handle lets an object go. Its virtual destructor lets a handle typed to the base delete a
 * derived object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/core/cDelegate.h"
#include "source/core/cSharedRef.h"

namespace {

struct cTracked {
  explicit cTracked(int* deletions) : mDeletions(deletions) {}
  virtual ~cTracked() { ++*mDeletions; }
  int* mDeletions;
};

struct cDerivedTracked : cTracked {
  using cTracked::cTracked;
};

}  // namespace

// Release empties that handle and lowers the count. The object is deleted once, through the base
// type, when the second handle releases it.
TEST(SharedRefTest, LastReleaseDeletesTheObject) {
  int deletions = 0;
  cSharedRef<cTracked> first(new cDerivedTracked(&deletions));
  cSharedRef<cTracked> second = first;
  EXPECT_EQ(first.UseCount(), 2);

  first.Release();
  EXPECT_EQ(deletions, 0);
  EXPECT_FALSE(first);
  EXPECT_EQ(second.UseCount(), 1);

  second.Release();
  EXPECT_EQ(deletions, 1);
  EXPECT_FALSE(second);
}

// Releasing an empty handle does nothing and its count stays 0. Reset moves the handle to a new
// object while a copy keeps the old one, so nothing is deleted until that copy is reassigned.
TEST(SharedRefTest, EmptyHandlesAndResets) {
  int deletions = 0;
  cSharedRef<cTracked> empty(nullptr);
  empty.Release();
  EXPECT_EQ(empty.UseCount(), 0);

  cSharedRef<cTracked> handle(new cTracked(&deletions));
  cSharedRef<cTracked> copy = handle;
  handle.Reset(new cTracked(&deletions));
  EXPECT_EQ(deletions, 0);
  EXPECT_EQ(copy.UseCount(), 1);
  EXPECT_EQ(handle.UseCount(), 1);

  copy = handle;  // the first object loses its last handle
  EXPECT_EQ(deletions, 1);
  const auto& sameHandle = copy;  // self-assignment, through a name compilers do not flag
  // Self-assignment must not free the object: the count is still 2 afterwards.
  copy = sameHandle;
  EXPECT_EQ(handle.UseCount(), 2);
  handle.Reset();
  copy.Release();
  EXPECT_EQ(deletions, 2);
}

namespace {

struct cListenerBase {
  virtual ~cListenerBase() = default;
  int mPadding = 0;
};

struct cCounter {
  void Add(int amount) { mTotal += amount; }
  void Subtract(int amount) { mTotal -= amount; }
  int mTotal = 0;
};

// Reached through its second base: the conversion adjusts the object address.
struct cListener : cListenerBase, cCounter {};

// A free function, used as the target of a non-member delegate.
int gFunctionTotal = 0;
void AddToFunctionTotal(int amount) { gFunctionTotal += amount; }

}  // namespace

// The adjusted delegate calls a cCounter member on a cListener. Target reports the cListener's own
// address, not the adjusted cCounter one.
TEST(DelegateTest, InvokeReachesTheBoundFunction) {
  cCounter counter;
  MakeDelegate(&counter, &cCounter::Add)->Invoke(5);
  EXPECT_EQ(counter.mTotal, 5);

  cListener listener;
  cDelegateRef<int> adjusted(new cAdjustedMemberDelegate<cCounter, cListener, int>(&cCounter::Add, &listener));
  adjusted->Invoke(7);
  EXPECT_EQ(listener.mTotal, 7);
  EXPECT_EQ(adjusted->Target(), &listener);

  MakeDelegate(&AddToFunctionTotal)->Invoke(3);
  EXPECT_EQ(gFunctionTotal, 3);
}

// Separately made delegates are equal when target and function match. Two empty handles are equal
// to each other, but an empty handle and a bound one are not.
TEST(DelegateTest, HandlesCompareByTargetAndFunction) {
  cCounter a, b;
  struct {
    cDelegateRef<int> left, right;
    bool equal;
  } cases[] = {
      {MakeDelegate(&a, &cCounter::Add), MakeDelegate(&a, &cCounter::Add), true},
      {MakeDelegate(&a, &cCounter::Add), MakeDelegate(&b, &cCounter::Add), false},
      {MakeDelegate(&a, &cCounter::Add), MakeDelegate(&a, &cCounter::Subtract), false},
      {MakeDelegate(&AddToFunctionTotal), MakeDelegate(&AddToFunctionTotal), true},
      {cDelegateRef<int>(), cDelegateRef<int>(), true},
      {cDelegateRef<int>(), MakeDelegate(&a, &cCounter::Add), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.left == c.right, c.equal);
}

// AddListener skips a delegate equal to one already held. RemoveListener matches by equality, so a
// freshly made delegate removes the stored one.
TEST(DelegateTest, ListenerListsHoldEachDelegateOnce) {
  cCounter a, b;
  std::vector<cDelegateRef<int>> listeners;
  AddListener(listeners, MakeDelegate(&a, &cCounter::Add));
  AddListener(listeners, MakeDelegate(&b, &cCounter::Add));
  AddListener(listeners, MakeDelegate(&a, &cCounter::Add));
  ASSERT_EQ(listeners.size(), 2u);

  RemoveListener(listeners, MakeDelegate(&a, &cCounter::Add));
  ASSERT_EQ(listeners.size(), 1u);
  EXPECT_EQ(listeners[0]->Target(), &b);
}
