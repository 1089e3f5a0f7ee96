/*
 * Forwards the input host's calls to the running application. Activation listeners go to its list,
 * the cursor is read from its window, and the last mouse position comes from its own record.
 */
#include "source/input/cApplicationInputHost.h"

#include "platform/input/CursorPosition.h"
#include "sources/win32/cWin32Application.h"

void cApplicationInputHost::AddActivationListener(const cDelegateRef<bool>& listener) {
  GetApplication()->AddActivationListener(listener);
}

void cApplicationInputHost::RemoveActivationListener(const cDelegateRef<bool>& listener) {
  // At exit the application may already be gone, so removal is skipped then.
  if (cWin32Application::IsAlive()) GetApplication()->RemoveActivationListener(listener);
}

cPoint cApplicationInputHost::GetCursorPosition() { return CursorClientPosition(GetApplication()->GetWindow()); }

cPoint cApplicationInputHost::GetLastMousePosition() { return GetApplication()->GetMousePosition(); }
