/*
 * Removes the item's count from the panel's inventory; without a panel nothing happens.
 */
#include "sources/scenario/commands/cDropInventory.h"

#include "sources/cGamePanel.h"

void cDropInventory::Start() {
  if (cGamePanel* panel = GetGamePanel()) panel->RemoveInventory(GetItemName(), GetCount());
}
