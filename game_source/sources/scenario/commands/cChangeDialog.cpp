/*
 * Makes the first name's dialogue entry play the last name's entry through the dialogue manager;
 * with no manager or no names nothing changes.
 */
#include "sources/scenario/commands/cChangeDialog.h"

#include "sources/cDialogManager.h"

void cChangeDialog::Start() {
  cDialogManager* dialogs = GetDialogManager();
  if (dialogs == nullptr || GetNames().empty()) return;
  dialogs->SetAlias(GetNames().front(), GetNames().back());
}
