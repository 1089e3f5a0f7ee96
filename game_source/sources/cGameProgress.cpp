/*
 * Implements the player profile that holds the progress record. Activation loads the profile and
 * makes it the global current progress, and its destructor clears that pointer only if it still
 * points here. Reading falls back to a fresh record on empty or damaged data, and inventory counts
 * change with saturating addition and drop out at zero.
 */
#include "sources/cGameProgress.h"

#include <algorithm>
#include <limits>

#include "source/core/cStream.h"

cGameProgress* currentProgress = nullptr;

namespace {

// Counts saturate rather than wrap.
int32_t AddCounts(int32_t count, int32_t delta) {
  // Summing in 64 bits lets overflow clamp: INT32_MAX plus 1 stays INT32_MAX instead of wrapping
  // negative.
  const int64_t sum = int64_t{count} + delta;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

cGameProgress::~cGameProgress() {
  if (currentProgress == this) currentProgress = nullptr;
}

void cGameProgress::Activate() {
  cProfile::Activate();
  currentProgress = this;
}

bool cGameProgress::Write(cStream& stream) { return cProgressData::Write(stream); }

bool cGameProgress::Read(cStream& stream) {
  if (stream.Size() != 0 && cProgressData::Read(stream)) return true;
  // Assigning through the cProgressData base resets only the record, so the profile's player name
  // survives.
  static_cast<cProgressData&>(*this) = cProgressData();
  return stream.Size() == 0;
}

void cGameProgress::ChangeInventoryCount(const std::string& item, int32_t delta) {
  const auto entry = std::find_if(inventory.begin(), inventory.end(),
                                  [&item](const InventoryEntry& carried) { return carried.item == item; });
  if (entry == inventory.end()) {
    inventory.push_back({item, delta});
    return;
  }
  entry->count = AddCounts(entry->count, delta);
  if (entry->count == 0) inventory.erase(entry);
}

void cGameProgress::ResetForNewGame() {
  // The counter outlives the reset; for example, 3 becomes 4.
  const uint32_t started = gamesStarted;
  static_cast<cProgressData&>(*this) = cProgressData();
  gamesStarted = started + 1;
}

LocationRecord* cGameProgress::FindLocation(const std::string& name) {
  auto found = locations.find(name);
  return found != locations.end() ? &found->second : nullptr;
}

const LocationRecord* cGameProgress::FindLocation(const std::string& name) const {
  // Reuses the non-const lookup, which changes nothing.
  return const_cast<cGameProgress*>(this)->FindLocation(name);
}

// A player kept from an older list under a name no new player may take (a control character)
// still has a file.
bool cGameProgress::SaveIfNamed() {
  // An unnamed record counts as success without writing anything.
  if (GetName().empty()) return true;
  return FileNameFits(GetName()) && Save();
}
