#pragma once
// Why the profile manager refused a name for a new or renamed player, so that the name entry can
// tell the player what to change.

enum class eNameRefusal {
  kNone,
  kEmpty,
  // Another player has the name, or a file name the same as its.
  kTaken,
  // Some file made from the name would not fit a file name.
  kTooLong,
  // Control characters: the name's file name would not read back as the name.
  kUnusableCharacters,
  // A file holds the name's place: progress of no player, or a file a delete set aside and that
  // cannot be removed.
  kFileInTheWay,
  // The list or the player's file could not be changed.
  kFileError,
  // Nothing to do it with: no profile factory, or no player of the old name.
  kUnavailable,
};
