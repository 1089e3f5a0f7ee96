/*
 * Passes cursor requests to the Win32 application, skipping SetCursor once the application is no
 * longer alive.
 */
#include "source/impl/cApplicationCursorHost.h"

#include "sources/win32/cWin32Application.h"

HCURSOR cApplicationCursorHost::GetArrowCursor() { return GetApplication()->GetArrowCursor(); }

void cApplicationCursorHost::SetCursor(HCURSOR cursor) {
  if (cWin32Application::IsAlive()) GetApplication()->SetCursor(cursor);
}
