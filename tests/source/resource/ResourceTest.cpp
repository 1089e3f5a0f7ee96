/*
 * Tests reference-counted resources and their descriptors. cCountingResource records loads,
 * unloads and violations as AddRef and Release move its count. cResourceRef handles hold
 * references, taken either from a pointer or by looking up a registered name. One test deletes the
 * singletons while a handle is still alive. cResourceDescriptor supplies a resource's bytes from a
 * held stream or from a file path. Tests that write files first create a cTempFolder, then build
 * paths from GetCurrentFolder(), where cTempFolder::WriteFile puts its files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "source/resource/CountingResource.h"
#include "source/core/cMemoryStream.h"
#include "source/resource/cResourceRef.h"
#include "sources/win32/FileFunctions.h"
#include "support/ByteFixtures.h"
#include "support/TempFolder.h"

namespace {

using cCountingRef = cResourceRef<cCountingResource>;

}  // namespace

// Each case replays AddRef and Release from a string and compares the count each call returns. For
// example "+--" gives 1, 0, 0: the second Release at count 0 stays at 0 and does not unload again,
// so unloads is 1. A failed load (loadResult false) still counts the reference, and the last
// release still unloads.
TEST(ResourceTest, ReferenceCountLoadsOnFirstAndUnloadsOnLast) {
  struct cCase {
    const char* name;
    bool loadResult;
    const char* steps;  // '+' AddRef, '-' Release
    std::vector<int> counts;
    int loads;
    int unloads;
  };
  const cCase cases[] = {
      {"two references load once", true, "++", {1, 2}, 1, 0},
      {"two releases unload once", true, "++--", {1, 2, 1, 0}, 1, 1},
      {"release at 0 does nothing", true, "-", {0}, 0, 0},
      {"release below 0 stays at 0", true, "+--", {1, 0, 0}, 1, 1},
      {"loaded again after the last release", true, "+-+", {1, 0, 1}, 2, 1},
      {"failed load still counts", false, "+", {1}, 1, 0},
      {"failed load unloads at the last release", false, "++--", {1, 2, 1, 0}, 1, 1},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh resource per case, so loads and unloads start at 0.
    cCountingResource resource("r", cResourceDescriptor());
    resource.loadResult = c.loadResult;
    std::vector<int> counts;
    for (const char* step = c.steps; *step != '\0'; ++step) {
      // AddRef and Release both return the count after the call.
      counts.push_back(*step == '+' ? resource.AddRef() : resource.Release());
    }
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(resource.loads, c.loads);
    EXPECT_EQ(resource.unloads, c.unloads);
    EXPECT_EQ(resource.violations, 0);
  }
}

// Releasing a null resource returns -1 instead of a count.
TEST(ResourceTest, ReleaseResourceIgnoresNull) { EXPECT_EQ(ReleaseResource(nullptr), -1); }

// Every case starts with the handle holding "held", which loads it once, and then assigns another
// name. An empty, unknown or null name empties the handle and releases "held", which unloads it.
// Assigning "held" again keeps its single reference without reloading or unloading. Assigning
// "other" moves the reference: "held" unloads and "other" reaches count 1.
TEST(ResourceTest, HandleAssignmentByName) {
  struct cCase {
    const char* name;
    const char* assigned;  // null: the C string null
    bool found;
    int unloadsOfHeld;
  };
  const cCase cases[] = {
      {"empty name empties the handle", "", false, 1},
      {"unknown name empties the handle", "missing", false, 1},
      {"null name empties the handle", nullptr, false, 1},
      {"the name already held stays loaded", "held", true, 0},
      {"another name moves the handle", "other", true, 1},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cCountingResource held("held", cResourceDescriptor());
    cCountingResource other("other", cResourceDescriptor());
    // Registration makes both names findable by Assign.
    cRegistration heldRegistration(held);
    cRegistration otherRegistration(other);
    cCountingRef handle;
    handle.Assign("held");
    ASSERT_EQ(handle.Get(), &held);

    handle.Assign(c.assigned);

    EXPECT_EQ(static_cast<bool>(handle), c.found);
    // Loads stay at 1 in every case, so assigning the name already held never loads again.
    EXPECT_EQ(held.loads, 1);
    EXPECT_EQ(held.unloads, c.unloadsOfHeld);
    const int expectedCount = handle.Get() == &held ? 1 : 0;
    EXPECT_EQ(held.RefCount(), expectedCount);
    if (handle.Get() == &other) {
      EXPECT_EQ(other.RefCount(), 1);
    }
    handle = nullptr;
  }
}

// Copy construction and copy assignment each add a reference, so three handles give count 3.
// Self-assignment must neither drop the only reference nor count it twice. When the scope ends,
// all three handles release, and the single load is matched by a single unload.
TEST(ResourceTest, HandleCopiesCountAndTheLastOneUnloads) {
  cCountingResource resource("r", cResourceDescriptor());
  {
    cCountingRef first(&resource);
    cCountingRef second(first);
    cCountingRef third;
    third = second;
    EXPECT_EQ(resource.RefCount(), 3);
    const cCountingRef& sameRef = third;  // self-assignment, through a name compilers do not flag
    third = sameRef;
    EXPECT_EQ(resource.RefCount(), 3);
  }
  EXPECT_EQ(resource.RefCount(), 0);
  EXPECT_EQ(resource.loads, 1);
  EXPECT_EQ(resource.unloads, 1);
}

// Two resources share one name, and the second registration replaces the first in the name map.
// Unregistering the first still erases the name, even though the map pointed at the second, so a
// later lookup finds nothing. The first resource is never loaded.
TEST(ResourceTest, NameMapKeepsTheLastRegisteredAndUnregisterErasesTheName) {
  cCountingResource first("same", cResourceDescriptor());
  cCountingResource second("same", cResourceDescriptor());
  first.Register();
  second.Register();
  cCountingRef handle;
  handle.Assign("same");
  EXPECT_EQ(handle.Get(), &second);
  handle = nullptr;

  first.Unregister();
  handle.Assign("same");
  EXPECT_FALSE(handle);
  EXPECT_EQ(first.loads, 0);
}

TEST(ResourceTest, HandleDestroyedAfterTheManagerLeavesTheResourceAlone) {
  // This runs in a death-test child process. The singletons are deleted while a handle still
  // refers to the resource, and deleting the handle afterwards must leave the count at 1 with no
  // unload. std::_Exit ends the child without static destructors or atexit handlers, so exit code
  // 7 alone reports success.
  EXPECT_EXIT(
      {
        cCountingResource resource("r", cResourceDescriptor());
        auto* handle = new cCountingRef(&resource);
        cSingletonList::Process().DeleteSingletons();
        delete handle;
        const bool untouched = resource.RefCount() == 1 && resource.unloads == 0;
        std::_Exit(untouched ? 7 : 1);
      },
      testing::ExitedWithCode(7), "");
}

// A held stream is copied from its start and wins over a path. Without one, the file at the path
// is read. A missing file, or neither source, fails. An unknown method, or bytes that fail to
// decode as "Zlib", fail and leave nothing. Every case checks that the "stale" contents were
// replaced, and on success the position is back at 0.
TEST(ResourceTest, DescriptorGetData) {
  cTempFolder folder;
  // The file holds four bytes with a zero byte inside, so the whole content must come through, not
  // just the part before the zero.
  cTempFolder::WriteFile("file.bin", std::string("ab\0c", 4));
  const std::string filePath = GetCurrentFolder() + "\\file.bin";
  struct cCase {
    const char* name;
    const char* streamBytes;  // null: no stream held
    std::string path;
    std::string method;
    bool result;
    std::string bytes;
  };
  const cCase cases[] = {
      {"held stream is copied", "xyz", "", "", true, "xyz"},
      {"held stream wins over the path", "xyz", filePath, "", true, "xyz"},
      {"file at the path", nullptr, filePath, "", true, std::string("ab\0c", 4)},
      {"missing file", nullptr, GetCurrentFolder() + "\\missing.bin", "", false, ""},
      {"neither stream nor path", nullptr, "", "", false, ""},
      {"unknown method leaves nothing", "xyz", "", "Unknown", false, ""},
      {"damaged blob leaves nothing", "\x01\x01\x01\x01garbage", "", "Zlib", false, ""},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cResourceDescriptor descriptor(c.path, c.method);
    if (c.streamBytes != nullptr) {
      cMemoryStream* held = new cMemoryStream(MemoryStreamOf(c.streamBytes));
      // The position is moved to 1, yet "xyz" is expected whole, so GetData copies from the
      // stream's start rather than from its position.
      held->Seek(1, cStream::kBegin);
      descriptor.SetStream(held);
    }
    cMemoryStream data = MemoryStreamOf("stale");
    EXPECT_EQ(descriptor.GetData(data), c.result);
    EXPECT_EQ(BytesOf(data), c.bytes);
    if (c.result) {
      EXPECT_EQ(data.Position(), 0u);
    }
  }
}

// A path descriptor holds no stream until GetStream opens the file, and repeated calls return that
// same stream. A copy shares it, and ReleaseStream on the original leaves the copy's stream
// usable. A missing file still gives a non-null stream, which reads 0 bytes and has size 0. With
// neither source GetStream returns null, while a stream set later gives the size (3 for "abc").
TEST(ResourceTest, DescriptorStreamAndSize) {
  cTempFolder folder;
  cTempFolder::WriteFile("file.bin", "12345");
  cResourceDescriptor file(GetCurrentFolder() + "\\file.bin");
  EXPECT_EQ(file.Size(), 5u);
  EXPECT_FALSE(file.HasStream());
  cStream* stream = file.GetStream();
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(file.GetStream(), stream);
  char bytes[8] = {};
  // The buffer is 8 bytes, so Read returns only the 5 the file has.
  EXPECT_EQ(stream->Read(bytes, sizeof bytes), 5u);

  cResourceDescriptor copy(file);
  EXPECT_EQ(copy.GetStream(), stream);
  file.ReleaseStream();
  EXPECT_EQ(copy.GetStream(), stream);

  cResourceDescriptor missing(GetCurrentFolder() + "\\missing.bin");
  EXPECT_EQ(missing.Size(), 0u);
  cStream* failed = missing.GetStream();
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->Read(bytes, sizeof bytes), 0u);
  EXPECT_EQ(missing.GetStream(), failed);

  cResourceDescriptor none;
  EXPECT_EQ(none.GetStream(), nullptr);
  EXPECT_EQ(none.Size(), 0u);
  none.SetStream(new cMemoryStream(MemoryStreamOf("abc")));
  EXPECT_EQ(none.Size(), 3u);
  none.SetStream(nullptr);
  EXPECT_FALSE(none.HasStream());
}

// WriteData copies the descriptor's bytes without loading the resource (loads stays 0). For a
// missing file it appends nothing, so the output stays at the 12 bytes of "packed bytes", which is
// also the size Describe reports.
TEST(ResourceTest, WriteDataAndDescribeUseTheDescriptor) {
  cTempFolder folder;
  cTempFolder::WriteFile("file.bin", "packed bytes");
  cCountingResource present("present", cResourceDescriptor(GetCurrentFolder() + "\\file.bin"));
  cCountingResource missing("missing", cResourceDescriptor(GetCurrentFolder() + "\\missing.bin"));

  cMemoryStream output;
  present.WriteData(output);
  EXPECT_EQ(BytesOf(output), "packed bytes");
  missing.WriteData(output);
  EXPECT_EQ(BytesOf(output), "packed bytes");
  EXPECT_EQ(present.loads, 0);

  cResourceInfo info;
  present.Describe(info);
  EXPECT_EQ(info.name, "present");
  EXPECT_EQ(info.size, 12u);
}
