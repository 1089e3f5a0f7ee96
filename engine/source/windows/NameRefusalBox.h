#pragma once
// The OK box that tells the player why a name was refused, shared by every name entry.

#include "source/impl/cGameObject.h"
#include "source/windows/eNameRefusal.h"

// A taken name shows "name_conflict_title" / "name_conflict_text"; every other reason
// "name_refused_title" with a text of its own ("name_too_long_text", "name_characters_text",
// "name_file_text", "name_save_text", else "name_refused_text").
void ShowNameRefusal(eNameRefusal reason, const cObjectDelegateRef& onOk);
