/*
 * Decides the partner edition's extras by asking whether named textures exist. The start-up logo
 * records depend on "splash", "splash1" and "splash2", and a window's partner logo depends on
 * "logo_a" and "logo_na". Neither method keeps state between calls.
 */
#include "sources/KDXFeatures.h"

#include "source/core/cLog.h"
#include "source/directx/texture/cResourceITexture.h"
#include "source/impl/cGameObject.h"

namespace {

const char* const kLogFile = "sources\\KDXFeatures";

// Asks the texture names only: nothing is loaded.
bool TextureExists(const char* name) { return cResourceITexture::LookupResource(name) != nullptr; }

const char* FoundText(bool found) { return found ? "found" : "NOT found"; }

}  // namespace

void KDXFeatures::BuildLogoList(std::vector<LogoRecord>& list) const {
  // These are looked up before the "splash" branch but appended after it, so the "kdx_logo"
  // records always follow the first records.
  const bool splash1 = TextureExists("splash1");
  const bool splash2 = TextureExists("splash2");
  if (TextureExists("splash")) {
    list.push_back({"zembra_logo_splash", ""});
    list.push_back({"portal_logo", ""});
  } else {
    list.push_back({"zembra_logo", ""});
  }
  if (splash1) list.push_back({"kdx_logo", "splash1"});
  if (splash2) list.push_back({"kdx_logo", "splash2"});
}

void KDXFeatures::ApplyPartnerLogo(cGameObject* window) const {
  const bool logoA = TextureExists("logo_a");
  const bool logoNa = TextureExists("logo_na");
  LogAt(cLog::kInfo, kLogFile, 0, "KDX: texture logo_a %s", FoundText(logoA));
  LogAt(cLog::kInfo, kLogFile, 0, "KDX: texture logo_na %s", FoundText(logoNa));
  // Both log lines are written even when there is no window.
  if (window == nullptr) return;
  if (cGameObject* logo = window->FindChildRecursive("kdx_logo")) {
    // The logo is shown only when both textures exist, and it is enabled either way.
    logo->SetVisible(logoA && logoNa);
    logo->SetEnabled(true);
  }
  // The notice is shown whenever the element exists, whatever textures are present.
  if (cGameObject* notice = window->FindChildRecursive("kdx_copyright")) notice->SetVisible(true);
}
