#pragma once
// Runs work on a thread with a small stack and waits for it. A fixture nested some ten thousand
// levels deep overflows that stack when the code under test recurses once per level, where the
// main thread's 8 MB stack would need a fixture twenty times larger to show it.

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <functional>

inline void RunOnSmallStack(const std::function<void()>& work, size_t stackBytes = 256 * 1024) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackBytes), 0);
  auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  pthread_t thread;
  const int created = pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work));
  pthread_attr_destroy(&attributes);
  ASSERT_EQ(created, 0);
  pthread_join(thread, nullptr);
}
