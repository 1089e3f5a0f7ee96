#pragma once
// What the progress record keeps of one location when the player leaves it: its scenario state
// and the scenario's own bytes, and the state of its objects under an unnamed root record.
//
// Stream form: state name (string); uint32 n and n bytes of scenario data; the root record.

#include <string>

#include "source/core/cMemoryStream.h"
#include "sources/ObjectRecord.h"

struct LocationRecord {
  // The bytes of the smallest record: an empty state name, no scenario bytes, an empty root.
  static constexpr uint32_t kMinBytes = 8 + ObjectRecord::kMinBytes;

  // "" when the location had no current state.
  std::string stateName;
  // What the current state's commands wrote for themselves.
  cMemoryStream scenario;
  // Empty name, both flags off, no animations; its children are the location's objects.
  ObjectRecord root;

  bool Write(cStream& stream) const;
  // Bounded by the bytes left; false (logged) on damaged data. The scenario bytes come back
  // positioned at their start.
  bool Read(cStream& stream);

  bool operator==(const LocationRecord& other) const;
};
