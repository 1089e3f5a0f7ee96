/*
 * Checks the archiver that packs byte streams by a named method: which methods it lists, how each
 * mode chooses between zlib and storing as-is, and that every packed result restores. Each test
 * feeds bytes through cMemoryStream helpers, calls GetArchiver() or a cZlibArchiver directly, and
 * compares the output bytes, the method name reported and the error text cDebugCapture gathers. A
 * zlib result starts with a four-byte size field ahead of the stream, so most damaged-blob cases
 * alter only that field.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "source/Archiver/cArchiver.h"
#include "source/Archiver/cZlibArchiver.h"
#include "source/core/cMemoryStream.h"
#include "support/ByteFixtures.h"
#include "support/ByteSwapScope.h"
#include "support/DebugCapture.h"

namespace {

// One compression's result: the method chosen, empty when the input was stored as-is, and the
// output bytes.
struct cPacked {
  std::string method;
  std::string bytes;
};

// A false return from Compress fails the calling test, but the bytes are still returned for
// further checks.
cPacked Compress(const std::string& input, int mode) {
  cMemoryStream in = MemoryStreamOf(input);
  cMemoryStream out;
  cPacked packed;
  EXPECT_TRUE(GetArchiver()->Compress(in, out, mode, packed.method));
  packed.bytes = BytesOf(out);
  return packed;
}

}  // namespace

TEST(ArchiverTest, ListsStoredFirstThenRegisteredMethods) {
  std::vector<std::string> methods{"kept"};
  GetArchiver()->ListMethods(methods);
  // ListMethods appends, so the caller's "kept" stays first; the empty name, for storing, comes
  // before the registered Zlib.
  EXPECT_EQ(methods, (std::vector<std::string>{"kept", "", "Zlib"}));
  EXPECT_EQ(GetArchiver()->DefaultMethod(), "Zlib");
}

TEST(ArchiverTest, ModesChooseTheMethodAndEveryResultRestores) {
  const std::string compressible(100000, 'a');
  const std::string incompressible = RandomBytes(4000);
  struct cCase {
    const char* name;
    std::string input;
    int mode;
    const char* method;
  };
  // The default mode keeps Zlib even where it grows the data, as with "xyz"; the smallest-result
  // mode stores whenever compression does not pay, empty input included; kStored and an unknown
  // mode such as 7 both store.
  const cCase cases[] = {
      {"default method on nothing", "", cArchiver::kDefaultMethod, "Zlib"},
      {"default method even when larger", "xyz", cArchiver::kDefaultMethod, "Zlib"},
      {"default method on compressible data", compressible, cArchiver::kDefaultMethod, "Zlib"},
      {"smallest keeps compression that pays", compressible, cArchiver::kSmallestResult, "Zlib"},
      {"smallest stores incompressible data", incompressible, cArchiver::kSmallestResult, ""},
      {"smallest stores nothing as nothing", "", cArchiver::kSmallestResult, ""},
      {"stored", compressible, cArchiver::kStored, ""},
      {"an unknown mode stores", compressible, 7, ""},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    const cPacked packed = Compress(c.input, c.mode);
    EXPECT_EQ(packed.method, c.method);
    // A stored result equals the input; a zlib result opens with the input size as a little-endian
    // 32-bit field, 100000 for the run of 'a'.
    if (packed.method.empty()) {
      EXPECT_EQ(packed.bytes, c.input);
    } else {
      EXPECT_EQ(packed.bytes.substr(0, 4), LittleEndian(static_cast<uint32_t>(c.input.size())));
    }
    cMemoryStream stored = MemoryStreamOf(packed.bytes);
    cMemoryStream restored;
    EXPECT_TRUE(GetArchiver()->Decompress(stored, restored, packed.method));
    EXPECT_EQ(BytesOf(restored), c.input);
  }
}

TEST(ArchiverTest, LargeIncompressibleDataDoesNotFitAndIsStored) {
  const std::string input = RandomBytes(4 << 20);
  cDebugCapture debugger;
  // Zlib fails on this input and logs it, yet Compress still succeeds by storing, so the method
  // comes back empty.
  const cPacked packed = Compress(input, cArchiver::kDefaultMethod);
  EXPECT_EQ(packed.method, "");
  EXPECT_EQ(packed.bytes, input);
  EXPECT_NE(debugger.Text().find("source\\Archiver\\cZlibArchiver(22): Error: zlib compression failed"),
            std::string::npos);
}

TEST(ArchiverTest, SizeFieldIsByteSwappedWhenPackingForBigEndian) {
  // Inside the scope the size field is big-endian: 3 for "abc" is written 00 00 00 03.
  cByteSwapScope swap;
  const cPacked packed = Compress("abc", cArchiver::kDefaultMethod);
  EXPECT_EQ(packed.bytes.substr(0, 4), std::string("\0\0\0\3", 4));
}

TEST(ArchiverTest, DamagedBlobsFailWithoutOutput) {
  const std::string stream = ZlibStream("abcdef");
  const char* const inflateFailed = "source\\Archiver\\cZlibArchiver(47): Error: zlib uncompression failed";
  struct cCase {
    const char* name;
    std::string blob;
    const char* log;  // "" when nothing is logged
  };
  // Only the empty blob fails silently; every other case logs the inflate failure. The size field
  // must equal the inflated length exactly, 6 for "abcdef", so 5 and 7 both fail.
  const cCase cases[] = {
      {"empty", "", ""},
      {"shorter than the size field", std::string("\6\0\0", 3), inflateFailed},
      {"size field too large for its stream", LittleEndian(6000000) + stream, inflateFailed},
      {"negative size field", LittleEndian(0xFFFFFFFFu) + stream, inflateFailed},
      {"size field above the limit", LittleEndian((1u << 30) + 1) + std::string(2 << 20, 'x'), inflateFailed},
      {"size field larger than the data", LittleEndian(7) + stream, inflateFailed},
      {"size field smaller than the data", LittleEndian(5) + stream, inflateFailed},
      {"size field 0 for a stream of one byte", LittleEndian(0) + ZlibStream("a"), inflateFailed},
      {"not a zlib stream", LittleEndian(6) + "garbage", inflateFailed},
      {"stream cut short", LittleEndian(6) + stream.substr(0, stream.size() - 3), inflateFailed},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cDebugCapture debugger;
    cMemoryStream blob = MemoryStreamOf(c.blob);
    // Starting from "old" shows DecompressInto empties its output on failure.
    cMemoryStream restored = MemoryStreamOf("old");
    EXPECT_FALSE(GetArchiver()->DecompressInto(blob, restored, "Zlib"));
    EXPECT_EQ(restored.Size(), 0u);
    if (*c.log == '\0') {
      EXPECT_EQ(debugger.Text(), "");
    } else {
      EXPECT_NE(debugger.Text().find(c.log), std::string::npos) << debugger.Text();
    }
    // Decompress, unlike DecompressInto, leaves a refused output as it was.
    cMemoryStream untouched = MemoryStreamOf("old");
    EXPECT_FALSE(GetArchiver()->Decompress(blob, untouched, "Zlib"));
    EXPECT_EQ(BytesOf(untouched), "old");
  }
}

TEST(ArchiverTest, UnknownMethodIsReportedByEachVariant) {
  cMemoryStream blob = MemoryStreamOf(LittleEndian(6) + ZlibStream("abcdef"));
  cDebugCapture debugger;
  cMemoryStream output = MemoryStreamOf("old");
  // Method names are matched case-sensitively: "zlib" is not "Zlib".
  EXPECT_FALSE(GetArchiver()->Decompress(blob, output, "zlib"));
  EXPECT_EQ(BytesOf(output), "old");
  EXPECT_EQ(debugger.Text(), "source\\Archiver\\cArchiver(70): Error: archiver method not found \n");

  debugger.Clear();
  EXPECT_FALSE(GetArchiver()->DecompressInto(blob, output, "Lzma"));
  EXPECT_EQ(output.Size(), 0u);
  EXPECT_EQ(debugger.Text(), "source\\Archiver\\cArchiver(93): Error: archiver method not found \n");
}

// Whatever the writer packs, the reader restores: input past the size limit is refused by both.
TEST(ZlibArchiverTest, WriterRefusesExactlyWhatTheReaderRefuses) {
  constexpr uint32_t kLimit = 100;
  cZlibArchiver method(kLimit);
  struct cCase {
    const char* name;
    std::string input;
    bool packs;
  };
  const cCase cases[] = {
      {"nothing", "", true},
      {"at the limit", std::string(kLimit, 'a'), true},
      {"incompressible at the limit", RandomBytes(kLimit), true},
      {"one byte past the limit", std::string(kLimit + 1, 'a'), false},
      {"far past the limit", std::string(5000, 'b'), false},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cDebugCapture debugger;
    cMemoryStream input = MemoryStreamOf(c.input);
    cMemoryStream packed = MemoryStreamOf("old");
    // On refusal Compress returns false, empties the output that held "old" and logs the size
    // against the limit, e.g. 101 bytes past the 100-byte limit.
    EXPECT_EQ(method.Compress(input, packed), c.packs);
    cMemoryStream restored;
    if (c.packs) {
      EXPECT_TRUE(method.Decompress(packed, restored));
      EXPECT_EQ(BytesOf(restored), c.input);
      EXPECT_EQ(debugger.Text(), "");
    } else {
      EXPECT_EQ(packed.Size(), 0u);
      EXPECT_NE(
          debugger.Text().find("source\\Archiver\\cZlibArchiver(22): Error: zlib compression refused: " +
                               std::to_string(c.input.size()) + " bytes pass the 100-byte limit"),
          std::string::npos)
          << debugger.Text();
    }
    // A blob made outside the writer restores exactly when the writer would have packed that
    // input, so both sides keep the one limit.
    cMemoryStream blob = MemoryStreamOf(ZlibBlob(c.input));
    EXPECT_EQ(method.Decompress(blob, restored), c.packs);
  }
}
