/*
 * Defines the single hint context that hint passes fill and read.
 */
#include "sources/scenario/HintTarget.h"

HintContext hintContext;
