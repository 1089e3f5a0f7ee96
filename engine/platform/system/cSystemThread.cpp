#include "platform/system/cSystemThread.h"

cSystemThread::cSystemThread(Routine routine, void* parameter) : mRoutine(routine), mParameter(parameter) {
  mCreated = pthread_create(&mThread, nullptr, &cSystemThread::Start, this) == 0;
}

cSystemThread::~cSystemThread() {
  if (!mCreated || mJoined) return;
  if (IsCurrent()) {
    pthread_detach(mThread);
    return;
  }
  Resume();
  Join();
}

void cSystemThread::Join() {
  if (!mCreated || mJoined || IsCurrent()) return;
  pthread_join(mThread, nullptr);
  mJoined = true;
}

bool cSystemThread::IsCurrent() const { return mCreated && pthread_equal(mThread, pthread_self()) != 0; }

// The routine may delete this object (its owner may be deleted on its own thread), so nothing
// here touches the object after the routine has been called.
void* cSystemThread::Start(void* self) {
  auto* thread = static_cast<cSystemThread*>(self);
  thread->mGate.Wait();
  thread->mRoutine(thread->mParameter);
  return nullptr;
}
