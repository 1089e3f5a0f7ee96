#pragma once
// The line a resource that data names, and no source holds, gets: level 2, naming the resource
// and who asked for it, once per kind and name until the game builds its next location. Play
// goes on with nothing drawn or heard for it.

#include <string>
#include <string_view>

#include "source/resource/cResourceRef.h"

// Logs at level 2 that no source holds the named thing ("Scene") as the kind, who named it when a
// requester is given, and under which kinds the name is held where it is (see
// LogResourceNotFound).
void LogResourceNotFoundFor(const char* sourceFile, const char* what, const char* kind, const std::string& name,
                            std::string_view requester);
// Logs that no source holds the named thing ("Texture") as the kind, unless that kind and name
// were reported since the last ForgetReportedResources. The requester says who named it
// ("mesh location1.door"). An empty name is no request and says nothing.
void ReportMissingResource(const char* sourceFile, const char* what, const char* kind, const std::string& name,
                           std::string_view requester);
// Lets every missing resource be reported once more: the game calls it when it builds a location.
void ForgetReportedResources();

// Points the reference at the named resource, reporting a name no source holds.
template <class Kind>
void AssignOrReport(cResourceRef<Kind>& reference, const std::string& name, const char* sourceFile, const char* what,
                    const char* kind, std::string_view requester) {
  reference.Assign(name);
  if (!reference) ReportMissingResource(sourceFile, what, kind, name, requester);
}
