#pragma once
// Everything the game remembers of one player, with the defaults of a new game, and its stream
// form (the whole content of the player's ".profile" file). cGameProgress is the profile that
// holds it.
//
// Stream form, in order: currentLocation (string); inventory (uint32 count; item string, signed
// 32-bit count); locations (uint32 count; key string, LocationRecord); mapEntries (uint32 count,
// values); panelVisible, linesFound, pageObjects, pageOpen, collecting; ispyRemaining (string
// list); ispyPage, musicTrack; aims (uint32 values); aimTexts (wide strings); hintCharge (float);
// helpShown (bytes); cursorObjects (string list); gamesStarted; finished; ispyHelpShown;
// loopedSounds (string list). Strings are a byte count and bytes, wide strings a count of UTF-16
// units and the units, bools one byte; maps go in ascending byte order of their keys.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sources/LocationRecord.h"

class cStream;

struct cProgressData {
  struct InventoryEntry {
    std::string item;
    int32_t count = 0;
    bool operator==(const InventoryEntry& other) const = default;
  };

  // The top-level location the player is in.
  std::string currentLocation;
  // In the order first added.
  std::vector<InventoryEntry> inventory;
  std::map<std::string, LocationRecord> locations;
  // 1 active, 2 solved.
  std::map<std::string, uint32_t> aims;
  std::map<std::string, std::u16string> aimTexts;
  // Help arrows the player dismissed.
  std::map<std::string, bool> helpShown;
  // Dotted paths of the objects attached to the cursor.
  std::vector<std::string> cursorObjects;
  bool panelVisible = false;
  bool pageOpen = false;
  bool collecting = false;
  // 0 to 1.
  float hintCharge = 0.0f;
  std::string ispyPage;
  uint32_t pageObjects = 0;
  uint32_t linesFound = 0;
  std::vector<std::string> ispyRemaining;
  // Looping sounds to start again when a location opens.
  std::vector<std::string> loopedSounds;
  // Travel map entries in the order revealed.
  std::vector<uint32_t> mapEntries;
  std::string musicTrack;
  uint32_t gamesStarted = 0;
  bool finished = false;
  bool ispyHelpShown = false;

  // False when a write failed. Under ByteSwapOnWrite every count, length and 32-bit field is
  // swapped except the values of mapEntries and aims.
  bool Write(cStream& stream) const;
  // Reads a whole record, every count checked against the bytes left. False (logged) on damaged
  // data, with this record left as it was. A hint charge outside 0 to 1 is brought into it.
  bool Read(cStream& stream);

  bool operator==(const cProgressData& other) const = default;
};
