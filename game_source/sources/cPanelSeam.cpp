/*
 * Keeps the one panel pointer in an atomic, so the loading thread can set it while the main thread
 * reads it.
 */
#include "sources/cPanelSeam.h"

#include <atomic>

namespace {
std::atomic<cPanelSeam*> gPanel{nullptr};
}  // namespace

cPanelSeam::~cPanelSeam() { ClearPanelSeam(this); }

cPanelSeam* GetPanelSeam() { return gPanel.load(); }

void SetPanelSeam(cPanelSeam* panel) { gPanel.store(panel); }

void ClearPanelSeam(cPanelSeam* panel) {
  cPanelSeam* expected = panel;
  gPanel.compare_exchange_strong(expected, nullptr);
}
