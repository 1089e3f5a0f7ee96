/*
 * Collects entry names from items. Derived commands then run an action either on each named object
 * or on each hoverable object left unnamed. The static actions set visibility, alpha or the
 * enabled flag. The fade helpers clear the location's busy tracking, then start a fade only for
 * objects not already headed to the wanted state.
 */
#include "sources/scenario/commands/cObjectListCommand.h"

#include <algorithm>

#include "source/core/cLog.h"
#include "source/core/cXmlNode.h"
#include "sources/cLocationForm.h"

void cObjectListCommand::ParseItem(const cXmlNode& item) { mNames.push_back(GetXmlAttribute(item, "name", "")); }

void cObjectListCommand::ForEachNamed(const char* sourceFile, const cObjectAction& action) const {
  cLocationForm* owner = GetOwner();
  for (const std::string& name : mNames) {
    cGameObject* object = owner->FindObject(name);
    if (object == nullptr) {
      // The location decides whether a missing name is logged; either way, the entry is skipped.
      if (owner->ShouldReportMissingObject(name)) {
        LogAt(cLog::kError, sourceFile, __LINE__, "Location '%s' error. Object '%s' not found\n",
              owner->GetName().c_str(), name.c_str());
      }
      continue;
    }
    action(*object);
  }
}

void cObjectListCommand::ForEachOther(const cObjectAction& action) const {
  // A copy: an action may change what the location lists.
  const std::vector<cGameObject*> hoverObjects = GetOwner()->GetHoverObjects();
  for (cGameObject* object : hoverObjects) {
    // Names are compared exactly, so duplicate entries change nothing.
    if (std::find(mNames.begin(), mNames.end(), object->GetName()) == mNames.end()) action(*object);
  }
}

void cObjectListCommand::Show(cGameObject& object) {
  object.SetVisible(true);
  const cColor& effective = object.GetEffectiveColor();
  // Keeps the effective red, green and blue and sets alpha to 1; for example, effective (0.5, 0.2,
  // 0.1, 0.3) becomes (0.5, 0.2, 0.1, 1).
  object.SetColor(effective.r, effective.g, effective.b, 1.0f);
}

void cObjectListCommand::ShowKeepingColour(cGameObject& object) { object.SetVisible(true); }

void cObjectListCommand::Hide(cGameObject& object) { object.SetVisible(false); }

void cObjectListCommand::Enable(cGameObject& object) { object.SetEnabled(true); }

void cObjectListCommand::Disable(cGameObject& object) { object.SetEnabled(false); }

// A fade the other way that still runs counts as where the object is going: it is replaced.
void cObjectListCommand::FadeTo(cGameObject& object, bool show) const {
  // EndsVisible counts a running fade's destination, so an object already fading the wanted way is
  // left alone.
  if (GetOwner()->EndsVisible(object) == show) return;
  GetOwner()->StartFade(&object, show);
}

void cObjectListCommand::FadeNamed(const char* sourceFile, bool show) const {
  // Clearing comes first, so afterwards the location tracks only fades this command starts.
  GetOwner()->ClearBusy();
  ForEachNamed(sourceFile, [this, show](cGameObject& object) { FadeTo(object, show); });
}

void cObjectListCommand::FadeOthers(bool show) const {
  GetOwner()->ClearBusy();
  ForEachOther([this, show](cGameObject& object) { FadeTo(object, show); });
}
