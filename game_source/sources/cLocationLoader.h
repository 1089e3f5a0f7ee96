#pragma once
// Builds a top-level location on a thread of its own, so that the main loop keeps drawing (the
// travel map, the page-turn window) meanwhile, and posts it below the page-turn window's
// "rt/target". It never opens the location.
//
// Threads. A loader is made, listed and deleted on the main thread. Its thread builds the object
// tree and parses the scenario. What the build does to the progress record, the panel, the sound
// player and the top-level globals (cLocationForm::FinishTopLevelBuild: the start-up run, the
// record's current location, locationToOpen) runs on the main thread when the scene attaches the
// form, so it never overlaps the main thread's deletion of the location it replaces. The cursor
// manager is main-thread only too: the constructor shows "hours" and the attachment "cursor".
// When its step has ended the thread posts its own release; a loader whose release never ran
// (the program quit while it built) is deleted by DeleteAll after the threads have stopped.

#include <cstdint>
#include <string>

#include "source/core/cThread.h"

class cGameObject;

class cLocationLoader : public cThread {
 public:
  static constexpr const char* kOpenSound = "journal_page";
  static constexpr const char* kBusyCursor = "hours";
  static constexpr const char* kNormalCursor = "cursor";

  // Main thread: locationLoading is set; with preloadMap the travel map is built when it is
  // missing and mapExpectsLocation set; the cursor shows "hours"; the thread starts. The loader
  // stays listed until its release.
  static cLocationLoader* Start(const std::string& name, bool preloadMap);
  // Main thread, once every thread has stopped: deletes the loaders still listed.
  static void DeleteAll();
  // Main thread: how many loaders are listed.
  static size_t LiveCount();

  // Main thread: joins the thread.
  ~cLocationLoader() override;

  // The build: the form (the parts of the build the loader thread may run), its open sound, the
  // post under the page-turn window. One step.
  bool Step() override;
  // Posts the loader's release, which deletes it on the main thread. Takes no lock afterwards.
  void OnExit() override;
  // Main thread, once the scene has attached the form: the rest of its build, locationLoading
  // cleared, the shared dialogs closed, the normal cursor.
  static void OnAttached(cGameObject* form);

  const std::string& GetName() const { return mName; }

 private:
  cLocationLoader(const std::string& name, bool preloadMap);
  // Main thread: deletes the listed loader of the ticket, when there still is one.
  static void Release(uint64_t ticket);

  std::string mName;
  // Where the location joins the scene.
  cGameObject* mParent = nullptr;
  // Names the loader to its release; never reused, so a late release cannot reach another.
  uint64_t mTicket;

  class cRelease;
};
