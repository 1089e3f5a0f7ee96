#pragma once
// A thread that builds one form (a window shown on demand) off the main thread and hands it to
// its receiver on the main thread once the scene has attached it.
//
// The form factory runs on the builder thread: it makes the form and hands it (or the object it
// was built into) to the scene's post queue itself. The builder then posts a hand-over behind it,
// so at the scene's next update the form is attached first and the hand-over runs next: the
// build delegate gets the form and, when asked, the form opens. The builder's owner deletes it on
// the main thread, at the latest once the delegate has run; deleting stops and joins the thread,
// and a hand-over that finds its builder gone marks the form for deletion instead, so nothing is
// left behind when the owner or the scene goes first.
//
// A game names its own builders by deriving and passing its factory:
//   class cMenuBuilderThread : public cFormBuilderThread {
//    public:
//     explicit cMenuBuilderThread(cFormBuildRequest request)
//         : cFormBuilderThread(&MakeMenuForm, std::move(request)) {}
//   };

#include <atomic>
#include <cstdint>
#include <string>

#include "source/core/cThread.h"
#include "source/impl/cGameObject.h"

class cGameWindow;

// Makes a form on the calling thread and hands it to the scene's post queue: under the parent, or
// where the form belongs when there is none. Null when it cannot be made.
using cFormFactory = cGameWindow* (*)(const std::string& name, cGameObject* parent);

struct cFormBuildRequest {
  // Given to the factory.
  std::string name;
  cGameObject* parent = nullptr;
  // Invoked on the main thread with the attached form (null when none could be made).
  cObjectDelegateRef buildDelegate;
  bool openAfterBuild = false;
};

class cFormBuilderThread : public cThread {
 public:
  // Main thread. Suspended until Start.
  cFormBuilderThread(cFormFactory factory, cFormBuildRequest request);
  // Main thread: stops and joins the thread; a hand-over still queued then finds no builder.
  ~cFormBuilderThread() override;

  void Start() { Resume(); }
  // One step: the form is made and the hand-over posted.
  bool Step() override;

  // Any thread: whether the step has posted the hand-over.
  bool IsPosted() const { return mPosted.load(); }
  // Whether the hand-over has reached this builder.
  bool IsHandedOver() const { return mHandedOver; }

 private:
  // Main thread, from the scene's update: hands the form to the builder of that ticket, or marks
  // it for deletion when that builder is gone.
  static void HandOver(uint64_t ticket, cGameWindow* form);

  cFormFactory mFactory;
  cFormBuildRequest mRequest;
  // Names this builder to its hand-over; never reused, so a late hand-over cannot reach another.
  uint64_t mTicket;
  std::atomic<bool> mPosted{false};
  bool mHandedOver = false;

  // The delegate the builder posts: it carries the ticket and the form, never the builder.
  class cHandOver;
};
