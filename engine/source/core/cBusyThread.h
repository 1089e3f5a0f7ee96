#pragma once
// Base of the one-step worker threads that build forms in the background; a cThread in all but name.

#include "source/core/cThread.h"

class cBusyThread : public cThread {};
