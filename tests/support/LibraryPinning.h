#pragma once
// Every library a test process loads stays loaded until the process ends. SDL unloads the GL
// driver when its video part stops, and a driver that keeps memory until exit would then reach
// LeakSanitizer with frames it can no longer name, so tests/lsan.supp could not match them by
// module. This dlclose comes before the C library's in symbol lookup (it is defined in the test
// executable, or preloaded into a program under test): it pins the library, then forwards the
// call, so the library's users see an ordinary close.
// Include it in exactly one source file of a binary.

#include <dlfcn.h>
#include <link.h>

extern "C" int dlclose(void* handle) {
  using CloseFunction = int (*)(void*);
  static const auto close = reinterpret_cast<CloseFunction>(dlsym(RTLD_NEXT, "dlclose"));
  link_map* library = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &library) == 0 && library != nullptr) {
    dlopen(library->l_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return close(handle);
}
