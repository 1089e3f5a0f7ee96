#pragma once
// The engine's services as a program on the engine starts them, in its order: the steps the game's
// entry and the engine's smoke program share. Each service is the process's own singleton.

#include <cstdint>
#include <string>

#include "sources/win32/cStartupInfo.h"

class cDirectXGraphics;

struct cEngineSettings {
  // Names the configuration file, the per-user folder and the log.
  std::string shortName;
  std::string windowClass;
  // The window's first title.
  std::string title;
  int32_t designWidth = 0;
  int32_t designHeight = 0;
  // The versions the shader effect kind needs.
  uint32_t vertexShaderVersion = 0;
  uint32_t pixelShaderVersion = 0;
  // The program makes shader effects as it starts (its first scene's): the effect checker's tables
  // are built on a thread of their own while the window and the device are made.
  bool effectsAtStart = false;
  // The program makes the sound manager as it starts: the sound device is opened once the window
  // is there, and its context is made on a thread of its own while the graphics device is made.
  bool soundAtStart = false;
};

// The configuration (the short name set, then the stored file loaded), the log, the random seed,
// the effect checker's preparation when the settings ask for it, and the application window.
// False when another instance runs or the window cannot be made: nothing more is started then.
// Otherwise the sound device when the settings ask for it early (PrepareSound), the graphics
// device (StartDesignDevice) and input (keyboard and mouse, no joysticks).
bool StartEngineServices(const cStartupInfo& startupInfo, const cEngineSettings& settings);
// Starts building the effect checker's tables when the settings ask for it.
void PrepareEffectChecks(const cEngineSettings& settings);
// Opens the sound device for the sound manager to come when the settings ask for it.
void PrepareSound(const cEngineSettings& settings);
// The design screen stretched over the back buffer, the device made in the configured mode at the
// design size, shader support checked.
void StartDesignDevice(cDirectXGraphics& graphics, const cEngineSettings& settings);
// The sound manager, then the resource sources "data", the localisation folder and "splash".
void StartSoundAndSources();
// The program's end, given what StartEngineServices answered: saves the configuration and gives the
// exit code, 0 or a failed run's when the window could not be made (another instance running is no
// failure), the end of the main loop could not keep the progress or the configuration, or the
// configuration could not be saved now (which the log then names).
int FinishEngineRun(bool started);
