#pragma once
// Keeps at most one form of a kind (a window shown on demand, such as a main menu or a map) and
// builds it either at once on the calling thread (Build) or, when it is shown without one, on a
// builder thread that opens it once the scene has attached it (Show). A deleted form leaves the
// holder empty; a holder that goes marks its form for deletion. Main thread, except that Build
// may run on a loading thread before the holder is used on the main thread.

#include <memory>
#include <string>

#include "source/windows/cFormBuilderThread.h"

class cGameWindow;

class cFormHolder {
 public:
  // Makes the builder thread Show starts, not yet started; by default a cFormBuilderThread over
  // the holder's factory.
  using cBuilderMaker = std::unique_ptr<cFormBuilderThread> (*)(cFormFactory factory, cFormBuildRequest request);

  explicit cFormHolder(cFormFactory factory, const std::string& name = "", cGameObject* parent = nullptr,
                       cBuilderMaker makeBuilder = nullptr);
  // Ends a builder still running; unbinds the held form's "on_delete" and marks it for deletion.
  ~cFormHolder();
  cFormHolder(const cFormHolder&) = delete;
  cFormHolder& operator=(const cFormHolder&) = delete;

  // The name the factory gets and the parent it posts under (none: where the form belongs).
  void SetName(const std::string& name) { mName = name; }
  void SetParent(cGameObject* parent) { mParent = parent; }

  // Without a form and while none is being built: makes one now, on the calling thread.
  void Build();
  // Opens the held form; without one, and while none is being built, starts a builder thread
  // that hands the form over and opens it after the scene has attached it.
  void Show();

  // The build delegate's target: holds the form (the builder's job is done) and learns of its
  // deletion through its "on_delete".
  void SetForm(cGameObject* form);
  // The held form's "on_delete" handler.
  void OnClosed(cGameObject* form);

  cGameWindow* GetForm() const { return mForm; }
  bool IsBuilding() const { return mBuilding; }
  const std::string& GetName() const { return mName; }
  cGameObject* GetParent() const { return mParent; }
  const cFormBuilderThread* GetBuilder() const { return mBuilder.get(); }

 private:
  // Stops the builder thread and deletes it.
  void EndBuilder();

  bool mBuilding = false;
  cObjectDelegateRef mOnFormDeleted;
  cGameWindow* mForm = nullptr;
  cGameObject* mParent;
  std::string mName;
  cFormFactory mFactory;
  cBuilderMaker mMakeBuilder;
  std::unique_ptr<cFormBuilderThread> mBuilder;
};
