#pragma once
// The hidden-object page of the diary and the found-item effects.

#include "cDemoTree.h"

// data/meshes/ispy_page.gscene: the page's paper "back" and the line mark "strike", a flip-book
// of a red stroke across a clear quad ("reset" shows the clear frame, "complete" draws the stroke
// in 0.5 s); data/particles/ispy.psys and diary_enable.psys, each with a setting "play" (2 s)
// over the spark texture "ispy_spark".
void AddIspyDemoData(cDemoTree& tree);
