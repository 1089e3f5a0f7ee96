/*
 * Tests the byte streams: the in-memory stream's seeking, reading, growing and sizing, the
 * read-only window over another stream, copying between streams, and the free functions that write
 * and read counted strings, lists, maps and floats. StreamOf builds a stream positioned at its
 * start. Content reads back every byte whatever the position, so each case compares whole
 * contents. A counting wrapper forwards to another stream and logs the size of each read, which
 * shows how a copy splits its reads. The writers' swap flag is global, so the fixture clears it
 * after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "source/core/StreamFunctions.h"
#include "source/core/cMemoryStream.h"
#include "source/core/cSubStream.h"
#include "support/DebugCapture.h"

namespace {

// Write leaves the position after the last byte, so the stream is rewound and every test starts
// reading at zero.
cMemoryStream StreamOf(const std::string& bytes) {
  cMemoryStream stream;
  stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  stream.Seek(0, cStream::kBegin);
  return stream;
}

std::string Content(cMemoryStream& stream) {
  // Built from Data() and Size() directly, so the result ignores the position and includes any
  // zeros SetSize added.
  return std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size());
}

// Forwards to another stream and records the size of every read; keeps the default CopyFrom.
class cCountingStream : public cStream {
 public:
  explicit cCountingStream(cStream& inner) : mInner(inner) {}
  uint32_t Size() override { return mInner.Size(); }
  bool SetSize(uint32_t size) override { return mInner.SetSize(size); }
  // Records what the inner stream actually delivered, not what was asked, so a short last read
  // shows up as a smaller entry.
  uint32_t Read(void* buffer, uint32_t count) override {
    const uint32_t read = mInner.Read(buffer, count);
    mReads.push_back(read);
    return read;
  }
  uint32_t Write(const void* buffer, uint32_t count) override { return mInner.Write(buffer, count); }
  uint32_t Seek(int32_t offset, int origin) override { return mInner.Seek(offset, origin); }

  // Public so a test can compare the full sequence of read sizes after a copy.
  std::vector<uint32_t> mReads;

 private:
  // Held by reference: the wrapped stream must outlive this wrapper.
  cStream& mInner;
};

}  // namespace

TEST(MemoryStreamTest, SeekMeasuresTheEndFromTheLastByteAndClamps) {
  struct Case {
    uint32_t size;
    uint32_t position;
    int32_t offset;
    int origin;
    uint32_t expected;
  };
  // kEnd counts from the last byte, so size 10 with offset 0 from the end lands on 9, not 10.
  // Every result is clamped to 0..size: 12 from the start becomes 10, and -20 from position 4
  // becomes 0. An empty stream stays at 0 for any seek.
  const Case cases[] = {
      {10, 0, 0, cStream::kEnd, 9},      {10, 0, 5, cStream::kEnd, 10},     {10, 4, -20, cStream::kCurrent, 0},
      {10, 4, 3, cStream::kCurrent, 7},  {10, 4, 12, cStream::kBegin, 10},  {10, 4, -1, cStream::kBegin, 0},
      {0, 0, 0, cStream::kEnd, 0},       {0, 0, -1, cStream::kEnd, 0},
  };
  for (const Case& c : cases) {
    cMemoryStream stream = StreamOf(std::string(c.size, 'x'));
    // Sets the starting position so the kCurrent cases have a base to add to.
    stream.Seek(static_cast<int32_t>(c.position), cStream::kBegin);
    EXPECT_EQ(stream.Seek(c.offset, c.origin), c.expected)
        << "size " << c.size << " at " << c.position << " seek " << c.offset << " from " << c.origin;
  }
}

TEST(MemoryStreamTest, ReadStopsAtTheEndAndWriteGrows) {
  cMemoryStream stream = StreamOf("0123456789");
  stream.Seek(8, cStream::kBegin);
  char buffer[5] = {};
  // Only bytes 8 and 9 remain, so a 5-byte read returns 2 and leaves the stream at its end.
  EXPECT_EQ(stream.Read(buffer, 5), 2u);
  EXPECT_TRUE(stream.Eof());
  stream.Seek(8, cStream::kBegin);
  // Writing from 8 overwrites the last two bytes and runs past them: 8 + 5 gives size 13.
  EXPECT_EQ(stream.Write("abcde", 5), 5u);
  EXPECT_EQ(stream.Size(), 13u);
  EXPECT_EQ(Content(stream), "01234567abcde");
}

TEST(MemoryStreamTest, CapacityGrowsByHalfAndOnlyReserveShrinksIt) {
  cMemoryStream stream;
  // An empty stream grows to exactly the requested size. After that, each growth takes the larger
  // of the request and the old capacity plus half.
  stream.SetSize(100);
  EXPECT_EQ(stream.Capacity(), 100u);
  stream.SetSize(120);  // 100 + 50 beats 120
  EXPECT_EQ(stream.Capacity(), 150u);
  stream.SetSize(400);  // 400 beats 150 + 75
  EXPECT_EQ(stream.Capacity(), 400u);

  stream.Seek(300, cStream::kBegin);
  // Shrinking to zero keeps the allocation and pulls the position back from 300 to the new end.
  stream.SetSize(0);
  EXPECT_EQ(stream.Capacity(), 400u);
  EXPECT_EQ(stream.Seek(0, cStream::kCurrent), 0u);

  stream.Write("keep", 4);
  // A reserve below the size cuts the content to the new capacity, here the first two bytes.
  stream.Reserve(2);
  EXPECT_EQ(Content(stream), "ke");
  // Reserving zero frees the buffer: Data() becomes null and the size drops to zero.
  stream.Reserve(0);
  EXPECT_EQ(stream.Capacity(), 0u);
  EXPECT_EQ(stream.Data(), nullptr);
  EXPECT_EQ(stream.Size(), 0u);
}

// Writers size a stream first and fill it afterwards, so SetSize must clear what it grows over,
// whether the capacity grows or bytes written before a shrink are still there.
TEST(MemoryStreamTest, SetSizeClearsWhatItGrowsOverAndBothSizingsKeepWhatIsBelow) {
  cMemoryStream stream = StreamOf("abcdef");
  stream.SetSize(2);
  // The shrink to 2 leaves "cdef" in memory within the capacity, yet growing to 4 must show zeros,
  // not the old bytes.
  stream.SetSize(4);
  EXPECT_EQ(Content(stream), std::string("ab\0\0", 4));
  // Growing past the capacity also zero-fills, from byte 2 through byte 39.
  stream.SetSize(40);
  EXPECT_EQ(Content(stream), std::string("ab") + std::string(38, '\0'));

  cMemoryStream filled = StreamOf("abcdef");
  filled.SetSize(2);
  filled.SetSizeForOverwrite(6);
  // Only the first two bytes are checked after SetSizeForOverwrite, because that call is not held
  // to clearing what it grows over.
  EXPECT_EQ(Content(filled).substr(0, 2), "ab");
  EXPECT_EQ(filled.Size(), 6u);
}

TEST(MemoryStreamTest, CopiesAndFromStreamHoldTheSameBytes) {
  cMemoryStream source = StreamOf("payload");
  source.Seek(3, cStream::kBegin);
  // The copy takes both the bytes and the position 3.
  cMemoryStream copy(source);
  EXPECT_EQ(Content(copy), "payload");
  EXPECT_EQ(copy.Position(), 3u);

  cSubStream window(source, 2, 4);
  // The window covers source bytes 2 to 5, "yloa". FromStream copies the whole window rather than
  // starting at the source's position 3, and the result is rewound.
  cMemoryStream whole = cMemoryStream::FromStream(window);
  EXPECT_EQ(Content(whole), "yloa");
  EXPECT_EQ(whole.Position(), 0u);
  // Assignment replaces the window's four bytes with all seven of the source.
  whole = source;
  EXPECT_EQ(Content(whole), "payload");
}

TEST(MemoryStreamTest, CopyFromOverwritesInPlaceAndCountsOnlyTheBytesRead) {
  struct Case {
    const char* target;
    uint32_t targetPosition;
    uint32_t count;
    const char* expected;
    uint32_t expectedPosition;
  };
  // The source "ABCD" stands at position 1.
  const Case cases[] = {
      {"", 0, cStream::kWholeStream, "ABCD", 4},  // whole source, from its start
      {"xy", 2, 2, "xyBC", 4},                    // at the end: appends
      {"0123456", 1, 2, "0BC3456", 3},            // in the middle: overwrites, size kept
      {"0123", 2, 10, "01BCD", 5},                // asks past the source: only what is left
      {"0123", 1, 0, "0123", 1},
  };
  // Each case builds a fresh source and target, so one copy's effect on the source position never
  // reaches the next case. Example: target "0123" at 2 asking for 10 gets only "BCD", the bytes
  // after source position 1. They overwrite "23" and append "D", giving size 5 and position 5. A
  // zero count copies nothing, so zero is not the whole-stream marker.
  for (const Case& c : cases) {
    cMemoryStream source = StreamOf("ABCD");
    source.Seek(1, cStream::kBegin);
    cMemoryStream target = StreamOf(c.target);
    target.Seek(static_cast<int32_t>(c.targetPosition), cStream::kBegin);
    // CopyFrom writes at the target's position and leaves it after the last byte written.
    target.CopyFrom(source, c.count);
    EXPECT_EQ(Content(target), c.expected) << c.target;
    EXPECT_EQ(target.Position(), c.expectedPosition) << c.target;
  }
}

TEST(MemoryStreamTest, CopyFromAShortSourceKeepsOnlyWhatArrived) {
  // A window that claims more than its source holds delivers fewer bytes than its size.
  cMemoryStream backing = StreamOf("abc");
  // The window reaches past "abc" from offset 1, so reading it yields only "bc" although its size
  // claims 10.
  cSubStream window(backing, 1, 10);
  cMemoryStream target = StreamOf("0123");
  target.Seek(4, cStream::kBegin);
  target.CopyFrom(window, cStream::kWholeStream);
  EXPECT_EQ(Content(target), "0123bc");
  // The position moves by the two bytes that arrived, 4 + 2, not by the window's claimed size.
  EXPECT_EQ(target.Position(), 6u);
}

TEST(SubStreamTest, WindowReadsItsRangeOnlyAndIsReadOnly) {
  cMemoryStream source;
  source.SetSize(300);
  // Byte i holds i mod 256, so a read's values reveal which source offset they came from.
  for (uint32_t i = 0; i < 300; ++i) source.Data()[i] = static_cast<uint8_t>(i);
  cSubStream window(source, 150, 100);
  EXPECT_EQ(window.Size(), 100u);
  // A window's end follows the memory stream's rule: size 100 puts kEnd at 99.
  EXPECT_EQ(window.Seek(0, cStream::kEnd), 99u);
  EXPECT_EQ(window.Seek(98, cStream::kBegin), 98u);
  uint8_t bytes[10] = {};
  EXPECT_EQ(window.Read(bytes, 10), 2u);
  // Window offset 98 maps to source offset 150 + 98 = 248.
  EXPECT_EQ(bytes[0], 248);
  EXPECT_EQ(bytes[1], 249);
  EXPECT_TRUE(window.Eof());
  EXPECT_EQ(window.Read(bytes, 10), 0u);
  // Writes and resizing are refused, and the source keeps its 300 bytes.
  EXPECT_EQ(window.Write(bytes, 10), 0u);
  EXPECT_FALSE(window.SetSize(0));
  EXPECT_EQ(source.Size(), 300u);
}

TEST(SubStreamTest, CopyWholeWindowRewindsAndMovesOneMebibyteAtATime) {
  const uint32_t mebibyte = 1u << 20;
  cMemoryStream backing;
  backing.SetSize(4 * mebibyte);
  // The added i >> 20 is the mebibyte index, so a chunk copied from the wrong mebibyte would not
  // match.
  for (uint32_t i = 0; i < backing.Size(); ++i) backing.Data()[i] = static_cast<uint8_t>(i * 7 + (i >> 20));
  cCountingStream countingBacking(backing);
  // The window starts half a mebibyte in and spans three. Its reads go through countingBacking, so
  // each chunk size is logged.
  cSubStream window(countingBacking, mebibyte / 2, 3 * mebibyte);
  // The window is left midway; copying the whole window must still start from its beginning.
  window.Seek(mebibyte, cStream::kBegin);

  cMemoryStream targetBytes;
  cCountingStream target(targetBytes);  // uses the default CopyFrom
  target.CopyFrom(window, cStream::kWholeStream);

  // Exactly three entries: the copy neither reads in smaller pieces nor ends with an empty read,
  // which the wrapper would have logged as 0.
  EXPECT_EQ(countingBacking.mReads, (std::vector<uint32_t>{mebibyte, mebibyte, mebibyte}));
  ASSERT_EQ(targetBytes.Size(), 3 * mebibyte);
  // The bytes must match the backing from the window's start offset, which proves the rewind.
  EXPECT_EQ(std::memcmp(targetBytes.Data(), backing.Data() + mebibyte / 2, 3 * mebibyte), 0);
}

TEST(StreamTest, DefaultCopyFromTakesWhatIsLeftAfterThePosition) {
  cMemoryStream source = StreamOf("0123456789");
  source.Seek(7, cStream::kBegin);
  cMemoryStream targetBytes;
  cCountingStream target(targetBytes);
  // From position 7 only "789" remains, so asking for 100 copies three bytes.
  target.CopyFrom(source, 100);
  EXPECT_EQ(Content(targetBytes), "789");
  // A zero count adds nothing to the target.
  target.CopyFrom(source, 0);
  EXPECT_EQ(targetBytes.Size(), 3u);
}

TEST(StreamTest, ReadAllReturnsTheWholeContentFromAnyPosition) {
  cMemoryStream stream = StreamOf("whole");
  stream.Seek(3, cStream::kBegin);
  // ReadAll ignores the current position 3 and returns all five bytes.
  const std::vector<uint8_t> bytes = stream.ReadAll();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "whole");
}

class StreamFunctionTest : public testing::Test {
 protected:
  // ByteSwapOnWrite is global state; resetting it keeps a failed swapped case from changing later
  // tests' output.
  void TearDown() override { ByteSwapOnWrite = false; }
};

TEST_F(StreamFunctionTest, WritersAreByteExactWithAndWithoutSwapping) {
  using Writer = void (*)(cStream&);
  struct Case {
    const char* what;
    Writer write;
    std::string plain;
    std::string swapped;
  };
  using namespace std::string_literals;
  // Counts are 4-byte values written low byte first, and swapping reverses them; string bytes are
  // never swapped. For example, "ab" gets count 2 as 02 00 00 00, or 00 00 00 02 when swapped.
  // Float 1.0 goes out as its IEEE bit pattern 0x3F800000 in the same byte order. A wide value
  // writes its count and then 16-bit units, each ordered like the counts.
  const Case cases[] = {
      {"empty string", [](cStream& s) { WriteString(s, ""); }, "\0\0\0\0"s, "\0\0\0\0"s},
      {"string ab", [](cStream& s) { WriteString(s, "ab"); }, "\x02\0\0\0ab"s, "\0\0\0\x02"
                                                                                    "ab"s},
      {"uint32", [](cStream& s) { WriteUInt32(0x11223344, s); }, "\x44\x33\x22\x11"s, "\x11\x22\x33\x44"s},
      {"float 1", [](cStream& s) { WriteFloat(s, 1.0f); }, "\0\0\x80\x3f"s, "\x3f\x80\0\0"s},
      {"string list", [](cStream& s) { WriteStringList(s, {"a", ""}); }, "\x02\0\0\0\x01\0\0\0a\0\0\0\0"s,
       "\0\0\0\x02\0\0\0\x01"
       "a\0\0\0\0"s},
      {"wide map",
       [](cStream& s) {
         WriteWideStringMap(s, {{"k", u"\u0102"}});
       },
       "\x01\0\0\0\x01\0\0\0k\x01\0\0\0\x02\x01"s, "\0\0\0\x01\0\0\0\x01k\0\0\0\x01\x02\x01"s},
  };
  for (const Case& c : cases) {
    for (const bool swap : {false, true}) {
      ByteSwapOnWrite = swap;
      cMemoryStream stream;
      c.write(stream);
      EXPECT_EQ(Content(stream), swap ? c.swapped : c.plain) << c.what << (swap ? " swapped" : "");
    }
  }
}

TEST_F(StreamFunctionTest, ReadersReadBackWhatTheWritersWrote) {
  cMemoryStream stream;
  WriteString(stream, "name");
  WriteStringList(stream, {"x", "", "yz"});
  WriteWideStringMap(stream, {{"k", u"w\u00e9"}});
  WriteFloat(stream, -2.5f);
  // Rewinds so the reads start with the first value written, in the same order.
  stream.Seek(0, cStream::kBegin);

  std::string text;
  ASSERT_TRUE(ReadString(stream, text));
  EXPECT_EQ(text, "name");
  std::vector<std::string> list;
  ASSERT_TRUE(ReadStringList(stream, list));
  EXPECT_EQ(list, (std::vector<std::string>{"x", "", "yz"}));
  std::map<std::string, std::u16string> map;
  ASSERT_TRUE(ReadWideStringMap(stream, map));
  EXPECT_EQ(map, (std::map<std::string, std::u16string>{{"k", u"w\u00e9"}}));
  float value = 0;
  ASSERT_TRUE(ReadFloat(stream, value));
  EXPECT_EQ(value, -2.5f);
  // Reading past the last value fails rather than yielding a partial float.
  EXPECT_FALSE(ReadFloat(stream, value));
  EXPECT_TRUE(stream.Eof());
}

TEST_F(StreamFunctionTest, DamagedCountsFailWithoutAllocatingFromThem) {
  using namespace std::string_literals;
  using Reader = bool (*)(cStream&);
  // Each reader but the map starts with non-empty output. It reports success if the call returned
  // true or left output behind, so a failing read must also clear what the output held.
  const Reader readers[] = {
      [](cStream& s) {
        std::string text = "old";
        const bool read = ReadString(s, text);
        return read || !text.empty();
      },
      [](cStream& s) {
        std::vector<std::string> list{"old"};
        const bool read = ReadStringList(s, list);
        return read || !list.empty();
      },
      [](cStream& s) {
        std::u16string text = u"old";
        const bool read = ReadWideString(s, text);
        return read || !text.empty();
      },
      [](cStream& s) {
        std::map<std::string, std::u16string> map;
        const bool read = ReadWideStringMap(s, map);
        return read || !map.empty();
      },
  };
  // The first count is the largest a 32-bit value allows while only two bytes follow, so a reader
  // must check a count against the bytes that remain before using it.
  const std::string damaged[] = {
      "\xff\xff\xff\xff"
      "ab"s,
      "\x03\0\0\0ab"s,  // one byte short
      "\x01\0"s,        // the count itself is cut off
  };
  for (const Reader& read : readers) {
    for (const std::string& bytes : damaged) {
      // The capture is recreated for each case, so each failure's "Error: Damaged" message is
      // checked on its own.
      cDebugCapture debugger;
      cMemoryStream stream = StreamOf(bytes);
      EXPECT_FALSE(read(stream));
      EXPECT_NE(debugger.Text().find("Error: Damaged"), std::string::npos) << debugger.Text();
    }
  }
  // A list whose count fits the bytes but whose strings do not.
  cMemoryStream list = StreamOf("\x02\0\0\0\x01\0\0\0a\x09\0\0\0"s);
  std::vector<std::string> strings;
  // The first string "a" reads fine, but the second claims 9 bytes with none left. The list must
  // come back empty, not holding "a".
  EXPECT_FALSE(ReadStringList(list, strings));
  EXPECT_TRUE(strings.empty());
}
