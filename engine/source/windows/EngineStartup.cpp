/*
 * Starts the engine's singleton services in a fixed order and turns the run's end into one exit
 * code. Start-up stops early only when the window cannot be made; effect checks and sound are
 * prepared around that step so their threads overlap window and device creation.
 */
#include "source/windows/EngineStartup.h"

#include "platform/render/GlslCheck.h"
#include "source/core/Random.h"
#include "source/core/cConfig.h"
#include "source/core/cLog.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/input/cInputManager.h"
#include "source/openal/cSoundImpl.h"
#include "source/resource/cResourceManager.h"
#include "source/sound/cSoundManager.h"
#include "sources/win32/ProcessEntry.h"
#include "sources/win32/cWin32Application.h"

void PrepareEffectChecks(const cEngineSettings& settings) {
  if (settings.effectsAtStart) PrepareGlslCheck();
}

void PrepareSound(const cEngineSettings& settings) {
  if (settings.soundAtStart) cSoundImpl::Prepare();
}

void StartDesignDevice(cDirectXGraphics& graphics, const cEngineSettings& settings) {
  graphics.SetDesignRect(0, 0, settings.designWidth, settings.designHeight);
  graphics.SetStretch(true);
  // Only the size of the configured mode is replaced; its other settings reach CreateDevice.
  cVideoMode mode = graphics.GetConfiguredMode();
  mode.width = settings.designWidth;
  mode.height = settings.designHeight;
  graphics.CreateDevice(mode);
  graphics.CheckShaders(settings.vertexShaderVersion, settings.pixelShaderVersion);
}

bool StartEngineServices(const cStartupInfo& startupInfo, const cEngineSettings& settings) {
  cConfig* config = GetConfig();
  // Set before Load: the short name names the file that Load reads.
  config->Set("short_name", settings.shortName);
  config->Load();
  GetLog()->Open();
  SeedRandom();
  PrepareEffectChecks(settings);
  if (!GetApplication()->Create(startupInfo, settings.windowClass, settings.title)) return false;
  PrepareSound(settings);
  StartDesignDevice(*GetGraphics(), settings);
  GetInputManager()->Init(false);
  return true;
}

// The end of the main loop has told already of a configuration that its keeper could not save.
int FinishEngineRun(bool started) {
  using eKept = cWin32Application::eKept;
  cWin32Application* application = GetApplication();
  // Another instance counts as no failure: started false with one found leaves windowFailed false.
  const bool windowFailed = !started && !application->FoundAnotherInstance();
  const cWin32Application::cKeptAtEnd kept = application->KeepProgress();
  const bool configurationSaved = GetConfig()->Save();
  // Reported only if the keeper did not already count the configuration as not kept, so it is told
  // once.
  if (!configurationSaved && kept.configuration != eKept::kNotKept) {
    cWin32Application::ReportNotKept({.configuration = eKept::kNotKept});
  }
  return windowFailed || !kept.AllKept() || !configurationSaved ? cWin32Application::kFailedRunExitCode : 0;
}

void StartSoundAndSources() {
  // Its result is unused; the call makes the sound manager before any source is added.
  GetSoundManager();
  cResourceManager* resources = GetResourceManager();
  resources->AddSource("data");
  resources->AddSource(GetLocalizationFolder());
  resources->AddSource("splash");
}
