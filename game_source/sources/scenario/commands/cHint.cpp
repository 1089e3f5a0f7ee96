/*
 * Plays a dialogue entry while the location takes no input, and keeps the command waiting until
 * the dialogue ends.
 */
#include "sources/scenario/commands/cHint.h"

#include "source/core/cXmlNode.h"
#include "sources/cDialogManager.h"
#include "sources/cGamePanel.h"
#include "sources/cLocationForm.h"
#include "sources/cPanelSeam.h"

// Each item overwrites the entry, so the last item wins.
void cHint::ParseItem(const cXmlNode& item) { mEntry = GetXmlAttribute(item, "name", ""); }

void cHint::Start() {
  cLocationForm* location = GetOwner();
  location->SetEnabled(false);
  if (cDialogManager* dialogs = GetDialogManager()) dialogs->Play(location->GetName(), mEntry);
  if (cPanelSeam* panel = GetPanelSeam()) panel->SetTooltip(u"");
}

int32_t cHint::Status() {
  // The location is re-enabled only here, once no dialogue is active.
  if (IsDialogueActive()) return kWaiting;
  GetOwner()->SetEnabled(true);
  return kDone;
}
