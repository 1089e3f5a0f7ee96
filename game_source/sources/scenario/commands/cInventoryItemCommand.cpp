/*
 * Splits an item's name into item and count, then asks the owner to preload that item's model.
 */
#include "sources/scenario/commands/cInventoryItemCommand.h"

#include "source/core/cXmlNode.h"
#include "sources/ItemCount.h"
#include "sources/cLocationForm.h"

void cInventoryItemCommand::ParseItem(const cXmlNode& item) {
  const cItemCount parsed = SplitItemCount(GetXmlAttribute(item, "name", ""));
  mItemName = parsed.item;
  mCount = parsed.count;
  // Skipped when there is no owner; a later item replaces both fields.
  if (GetOwner() != nullptr) GetOwner()->PreloadItemModel(mItemName);
}
