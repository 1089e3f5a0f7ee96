// The engine's smoke program: starts the engine services that exist and reports them.

#include "source/core/cLog.h"

int main() {
  LogAt(cLog::kInfo, "tools\\smoke\\main", 0, "engine smoke run");
  return 0;
}
