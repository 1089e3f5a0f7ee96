/*
 * Resolves code addresses for the crash report through the dynamic loader. dladdr gives the module
 * and the nearest exported symbol, dl_iterate_phdr walks the loaded modules, and /proc/self/maps
 * tells whether an address may be executed. Symbol names are demangled by the C++ runtime and cut
 * down to their qualified name.
 */
#include "platform/crash/ModuleSymbols.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/system/ExecutableFile.h"

namespace {

// Cuts the parameter list and any qualifiers after it from a demangled function name.
std::string WithoutParameters(const std::string& name) {
  // Walks back from the last ')' to its matching '(': "ns::cA::f(int (*)(char)) const" gives
  // "ns::cA::f", and "cA::operator()(int)" gives "cA::operator()".
  size_t end = name.rfind(')');
  if (end == std::string::npos) return name;
  int depth = 0;
  for (size_t i = end + 1; i-- > 0;) {
    if (name[i] == ')') ++depth;
    if (name[i] == '(' && --depth == 0) return name.substr(0, i);
  }
  return name;
}

}  // namespace

std::string ReadableSymbol(const char* name) {
  int status = 0;
  // Only a valid mangled name gives status 0, so a plain C name such as "main" comes back
  // unchanged; the result is malloc'ed, hence free.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                        &std::free);
  if (status != 0 || !demangled) return name;
  return WithoutParameters(demangled.get());
}

bool LookupCodeAddress(uint64_t address, bool returnAddress, cCodeLocation& location) {
  Dl_info info{};
  // A return address is looked up one byte back, but the displacement below is taken from the
  // unadjusted address.
  if (dladdr(reinterpret_cast<void*>(address - (returnAddress ? 1 : 0)), &info) == 0 || info.dli_fname == nullptr) return false;
  location.modulePath = info.dli_fname;
  if (location.modulePath.empty() || info.dli_fbase == nullptr) return false;
  if (info.dli_sname != nullptr && info.dli_saddr != nullptr) {
    location.symbol = ReadableSymbol(info.dli_sname);
    location.symbolDisplacement = address - reinterpret_cast<uint64_t>(info.dli_saddr);
  }
  return true;
}

bool ListLoadedModules(size_t limit, const std::function<void(uint64_t base, const char* path)>& visit) {
  struct cListing {
    size_t limit;
    const std::function<void(uint64_t, const char*)>* visit;
    size_t count = 0;
    std::string executable = ExecutableFilePath();
  } listing{limit, &visit};
  dl_iterate_phdr(
      [](dl_phdr_info* module, size_t, void* argument) {
        cListing& listing = *static_cast<cListing*>(argument);
        // A nonzero return stops dl_iterate_phdr, so at most limit modules are visited; a limit of
        // 0 lists nothing and gives false.
        if (listing.count == listing.limit) return 1;
        // The executable itself is listed without a name.
        const char* path = module->dlpi_name && *module->dlpi_name ? module->dlpi_name : listing.executable.c_str();
        (*listing.visit)(module->dlpi_addr, path);
        ++listing.count;
        return 0;
      },
      &listing);
  return listing.count > 0;
}

bool IsExecutableCode(const void* address) {
  FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return false;
  uint64_t target = reinterpret_cast<uint64_t>(address);
  bool executable = false;
  unsigned long long low = 0, high = 0;
  char permissions[5] = {};
  char rest[4096];
  // Each maps line starts "low-high perms", where the third permission letter is 'x' for an
  // executable mapping; fgets skips the rest of the line.
  while (std::fscanf(maps, "%llx-%llx %4s", &low, &high, permissions) == 3) {
    if (target >= low && target < high) {
      executable = permissions[2] == 'x';
      break;
    }
    if (!std::fgets(rest, sizeof(rest), maps)) break;
  }
  std::fclose(maps);
  return executable;
}
