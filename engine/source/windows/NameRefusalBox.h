#pragma once
// The OK boxes that tell the player why a change to the players was not made: a refused name,
// shared by every name entry, and files that could not be changed, shared by every change.

#include "source/impl/cGameObject.h"
#include "source/windows/eNameRefusal.h"

// A taken name shows "name_conflict_title" / "name_conflict_text"; files that could not be
// changed the box of ShowFilesNotChanged; every other reason "name_refused_title" with a text of
// its own ("name_too_long_text", "name_characters_text", "name_file_text", else
// "name_refused_text").
void ShowNameRefusal(eNameRefusal reason, const cObjectDelegateRef& onOk);

// "files_not_changed_title" / "name_save_text": the list or a player's file could not be changed
// (a full disk, a read-only folder), so a new player, a rename or a delete was not made. The name
// is not at fault; the same change may go through later.
void ShowFilesNotChanged(const cObjectDelegateRef& onOk);
