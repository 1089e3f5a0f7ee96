#pragma once
// The game's player profile: the progress record (cProgressData) of one player, kept in the
// player's ".profile" file. The profile manager makes one per player; the one activated last is
// the game's current progress.

#include <cstdint>
#include <string>

#include "source/windows/cProfile.h"
#include "sources/cProgressData.h"

class cGameProgress : public cProfile, public cProgressData {
 public:
  cGameProgress() = default;
  // The current progress ends with its record.
  ~cGameProgress() override;

  // Loads the player's file, then becomes the current progress.
  void Activate() override;
  bool Write(cStream& stream) override;
  // An empty stream gives a new game's record; damaged data does too (and false), keeping the
  // player's name.
  bool Read(cStream& stream) override;

  // Adds delta to the first entry of the item, removing it when its count reaches 0; an item not
  // carried is appended with the delta as its count, whatever its sign.
  void ChangeInventoryCount(const std::string& item, int32_t delta);
  // A new game's record for the same player, with one more game started.
  void ResetForNewGame();

  // Writes the player's file (cProfile::Save); a record without a player name has no file and
  // is not written. False when the file could not be written (also for a name no file can have).
  bool SaveIfNamed();

  // The stored record of the location; null when it has none.
  LocationRecord* FindLocation(const std::string& name);
  const LocationRecord* FindLocation(const std::string& name) const;
};

// The progress of the current player; null while there is none. Every user checks it.
extern cGameProgress* currentProgress;
