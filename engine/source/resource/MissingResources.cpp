/*
 * Logs missing resources and remembers each kind and name pair in a locked set, so repeats stay
 * silent until ForgetReportedResources clears it.
 */
#include "source/resource/MissingResources.h"

#include <mutex>
#include <set>

#include "source/core/cLog.h"

namespace {

// Locations are built on a loader thread while the main thread draws.
std::mutex& ReportedLock() {
  static std::mutex lock;
  return lock;
}

std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

}  // namespace

void LogResourceNotFoundFor(const char* sourceFile, const char* what, const char* kind, const std::string& name,
                            std::string_view requester) {
  std::string heldAs;
  // The kinds are joined as "a, b"; an empty list selects the shorter message.
  for (const std::string& other : GetResourceManager()->KindsHolding(name)) heldAs += (heldAs.empty() ? "" : ", ") + other;
  const std::string namedBy = requester.empty() ? std::string() : ", named by " + std::string(requester);
  if (heldAs.empty()) {
    LogAt(cLog::kError, sourceFile, 0, "%s %s not found as %s%s", what, name.c_str(), kind, namedBy.c_str());
  } else {
    LogAt(cLog::kError, sourceFile, 0, "%s %s not found as %s%s; a resource of that name is held as %s", what,
          name.c_str(), kind, namedBy.c_str(), heldAs.c_str());
  }
}

void ReportMissingResource(const char* sourceFile, const char* what, const char* kind, const std::string& name,
                           std::string_view requester) {
  if (name.empty()) return;
  {
    const std::lock_guard<std::mutex> guard(ReportedLock());
    // The key joins kind and name, so one name missing as two kinds is reported twice; a failed
    // insert means the pair was already reported.
    if (!Reported().insert(std::string(kind) + '\n' + name).second) return;
  }
  // Logged after the lock is dropped, so the resource manager is queried without holding it.
  LogResourceNotFoundFor(sourceFile, what, kind, name, requester);
}

void ForgetReportedResources() {
  const std::lock_guard<std::mutex> guard(ReportedLock());
  Reported().clear();
}
