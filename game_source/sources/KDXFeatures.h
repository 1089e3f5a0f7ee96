#pragma once
// The partner edition's additions, decided at run time from the textures the data holds, so one
// program serves every edition: "splash", "splash1" and "splash2" add start-up logos, and
// "logo_a" with "logo_na" show the partner logo on the windows that hold one ("kdx_logo", beside
// the partner notice "kdx_copyright"). Stateless; main thread.

#include <vector>

#include "source/core/cSingleton.h"
#include "source/windows/LogoRecord.h"

class cGameObject;

class KDXFeatures : public cSingletonService<KDXFeatures> {
 public:
  // Appends the edition's start-up logos in record order: "zembra_logo_splash" and "portal_logo"
  // with "splash" ("zembra_logo" without), then a "kdx_logo" for each of "splash1" and
  // "splash2" showing that texture. The loading screen shows the last record first.
  void BuildLogoList(std::vector<LogoRecord>& list) const;
  // Logs whether "logo_a" and "logo_na" exist; "kdx_logo" below the window is shown (and
  // enabled) only when both do, and "kdx_copyright" is shown.
  void ApplyPartnerLogo(cGameObject* window) const;
};

inline KDXFeatures* GetKDXFeatures() { return KDXFeatures::Instance(); }
