/*
 * Writes and reads cProgressData field by field, in the fixed order of its stream form, with local
 * helpers for the inventory and the travel map entries. Write chains every writer with &&, so the
 * first failed write stops the rest and the result is false. Read fills a fresh record and also
 * stops at the first failure. Only when everything was read does it clamp the hint charge and move
 * the record into this one, so a damaged stream leaves the current data untouched. Each count is
 * checked against the minimum entry sizes below, so a count that the remaining bytes cannot hold
 * is refused.
 */
#include "sources/cProgressData.h"

#include <cmath>

#include "source/core/StreamFunctions.h"
#include "sources/ProgressStreams.h"

namespace {

// The smallest stored form of one entry of each kind.
constexpr uint32_t kInventoryEntryBytes = 8;
// A 4-byte length prefix for an empty key plus the smallest record; the inventory's 8 above is
// likewise a 4-byte name length plus the 4-byte count.
constexpr uint32_t kLocationEntryBytes = 4 + LocationRecord::kMinBytes;
// A 4-byte key length plus the 4-byte value.
constexpr uint32_t kAimEntryBytes = 8;
// A 4-byte key length plus a one-byte bool.
constexpr uint32_t kHelpEntryBytes = 5;

// Count first, then name and count per entry; a negative count goes out as its unsigned bit
// pattern and is restored by the read's cast back.
bool WriteInventory(cStream& stream, const std::vector<cProgressData::InventoryEntry>& inventory) {
  bool written = WriteUInt32(static_cast<uint32_t>(inventory.size()), stream);
  for (const auto& entry : inventory) {
    // Once written is false, && skips the remaining writes, so a failure stops the output partway
    // through the list.
    written =
        written && WriteString(stream, entry.item) && WriteUInt32(static_cast<uint32_t>(entry.count), stream);
  }
  return written;
}

// Appends rather than replaces; Read passes a freshly made record, so entries are never doubled.
bool ReadInventory(cStream& stream, std::vector<cProgressData::InventoryEntry>& inventory) {
  uint32_t count = 0;
  // Refuses a count whose entries, at 8 bytes each at least, could not fit in the bytes left.
  if (!ReadCount(stream, kInventoryEntryBytes, "inventory", count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    cProgressData::InventoryEntry entry;
    uint32_t itemCount = 0;
    if (!ReadString(stream, entry.item) || !ReadUInt32(stream, itemCount)) return false;
    // Reverses the write's cast: 0xFFFFFFFF read back becomes -1.
    entry.count = static_cast<int32_t>(itemCount);
    inventory.push_back(std::move(entry));
  }
  return true;
}

// Values go out with WriteUnswappedUInt32, so they keep native byte order under ByteSwapOnWrite
// while the count is swapped like other counts.
bool WriteMapEntries(cStream& stream, const std::vector<uint32_t>& entries) {
  bool written = WriteUInt32(static_cast<uint32_t>(entries.size()), stream);
  for (uint32_t entry : entries) written = written && WriteUnswappedUInt32(stream, entry);
  return written;
}

bool ReadMapEntries(cStream& stream, std::vector<uint32_t>& entries) {
  uint32_t count = 0;
  if (!ReadCount(stream, 4, "map entry", count)) return false;
  // A failure partway leaves this vector partly filled, but it belongs to the record that Read
  // then discards.
  entries.resize(count);
  for (uint32_t& entry : entries) {
    if (!ReadUInt32(stream, entry)) return false;
  }
  return true;
}

// NaN and values outside the charge's range become the nearest valid charge.
float ValidCharge(float charge) {
  // Examples: NaN gives 0, -0.5 gives 0, 1.7 gives 1, and 0.4 stays 0.4.
  return std::isnan(charge) ? 0.0f : std::fmin(std::fmax(charge, 0.0f), 1.0f);
}

}  // namespace

// The field order must match Read and the stream form in the header exactly; reordering either
// side stops existing profiles from reading back.
bool cProgressData::Write(cStream& stream) const {
  return WriteString(stream, currentLocation) && WriteInventory(stream, inventory) &&
         WriteMap(stream, locations,
                  [](cStream& s, const LocationRecord& record) { return record.Write(s); }) &&
         WriteMapEntries(stream, mapEntries) && WriteBool(stream, panelVisible) &&
         WriteUInt32(linesFound, stream) && WriteUInt32(pageObjects, stream) && WriteBool(stream, pageOpen) &&
         WriteBool(stream, collecting) && WriteStringList(stream, ispyRemaining) &&
         WriteString(stream, ispyPage) && WriteString(stream, musicTrack) &&
         WriteMap(stream, aims, WriteUnswappedUInt32) && WriteWideStringMap(stream, aimTexts) &&
         WriteFloat(stream, hintCharge) && WriteMap(stream, helpShown, WriteBool) &&
         WriteStringList(stream, cursorObjects) && WriteUInt32(gamesStarted, stream) &&
         WriteBool(stream, finished) && WriteBool(stream, ispyHelpShown) &&
         WriteStringList(stream, loopedSounds);
}

// Reading into a local record and assigning it only on success keeps this record unchanged after
// any failure.
bool cProgressData::Read(cStream& stream) {
  cProgressData read;
  const bool complete = ReadString(stream, read.currentLocation) && ReadInventory(stream, read.inventory) &&
                        ReadMap(stream, kLocationEntryBytes, "location record", read.locations,
                                [](cStream& s, LocationRecord& record) { return record.Read(s); }) &&
                        ReadMapEntries(stream, read.mapEntries) && ReadBool(stream, read.panelVisible) &&
                        ReadUInt32(stream, read.linesFound) && ReadUInt32(stream, read.pageObjects) &&
                        ReadBool(stream, read.pageOpen) && ReadBool(stream, read.collecting) &&
                        ReadStringList(stream, read.ispyRemaining) && ReadString(stream, read.ispyPage) &&
                        ReadString(stream, read.musicTrack) &&
                        ReadMap(stream, kAimEntryBytes, "aim", read.aims, ReadUInt32) &&
                        ReadWideStringMap(stream, read.aimTexts) && ReadFloat(stream, read.hintCharge) &&
                        ReadMap(stream, kHelpEntryBytes, "help", read.helpShown, ReadBool) &&
                        ReadStringList(stream, read.cursorObjects) && ReadUInt32(stream, read.gamesStarted) &&
                        ReadBool(stream, read.finished) && ReadBool(stream, read.ispyHelpShown) &&
                        ReadStringList(stream, read.loopedSounds);
  if (!complete) return false;
  // Clamped after the whole read, since a stored float may hold any value.
  read.hintCharge = ValidCharge(read.hintCharge);
  *this = std::move(read);
  return true;
}
